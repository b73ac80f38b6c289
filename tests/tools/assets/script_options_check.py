#!/usr/bin/python3
"""The art and layout scripts' command lines: --help prints to stdout, exits 0 and makes nothing;
a bad output folder or part is one argparse error on stderr with exit code 2, before anything is
drawn. Each case runs in a scratch folder, which must stay as it was. Exits 1 on a problem."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
LAYOUT_ART = os.path.join(ROOT, "tools/assets/layout_art.py")
MAKE_ASSETS = os.path.join(ROOT, "tools/assets/make_assets.py")
MAKE_LAYOUTS = os.path.join(ROOT, "tools/layout/make_layouts.py")

# script, arguments, exit code, text on stdout (code 0) or stderr (otherwise)
CASES = [
    (LAYOUT_ART, ["--help"], 0, "out_dir"),
    (MAKE_ASSETS, ["--help"], 0, "--only"),
    (MAKE_LAYOUTS, ["--help"], 0, "out_dir"),
    (MAKE_ASSETS, ["--out", "a_file"], 2, "argument --out: a_file is a file, not a folder"),
    (MAKE_ASSETS, ["--only", "nope"], 2, "invalid choice: 'nope'"),
    (LAYOUT_ART, ["a_file"], 2, "a_file is a file, not a folder"),
    (LAYOUT_ART, ["a_file/inside"], 2, "cannot be made"),
    (MAKE_LAYOUTS, ["a_file/inside"], 2, "cannot be made"),
    (LAYOUT_ART, ["one", "two"], 2, "unrecognized arguments: two"),
]


def main():
    problems = 0
    for script, args, code, text in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            open(os.path.join(scratch, "a_file"), "w").close()
            run = subprocess.run([sys.executable, "-B", script] + args, cwd=scratch,
                                 capture_output=True, text=True, timeout=120)
            shown, other = (run.stdout, run.stderr) if code == 0 else (run.stderr, run.stdout)
            left = sorted(os.listdir(scratch))
            name = f"{os.path.basename(script)} {' '.join(args)}"
            if run.returncode != code or text not in shown or other or left != ["a_file"]:
                print(f"script_options_check: {name}: exit {run.returncode}, stdout {run.stdout!r}, "
                      f"stderr {run.stderr!r}, folder holds {left}")
                problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
