#!/usr/bin/python3
"""Regenerates every picture, sprite sheet, particle file and sound of the game into assets/.

Run with Debian's python3 (it has Pillow); sounds need sox and lame. The output is
deterministic: running it twice leaves the files byte for byte the same. Files it does not
make (layouts, language files, other scripts' pictures) are left alone.

    /usr/bin/python3 tools/assets/make_assets.py [--out DIR] [--only PART ...]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import banners  # noqa: E402
import fonts  # noqa: E402
import gems  # noqa: E402
import menu_art  # noqa: E402
import results_art  # noqa: E402
import round_art  # noqa: E402
import sounds  # noqa: E402
from output_folder import output_folder  # noqa: E402

PARTS = {
    "gems": gems.make,
    "round": round_art.make,
    "banners": banners.make,
    "fonts": fonts.make,
    "menu": menu_art.make,
    "results": results_art.make,
    "sounds": sounds.make,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=output_folder, default=os.path.join(root, "assets"),
                        help="output folder (default: assets/)")
    parser.add_argument("--only", nargs="+", choices=sorted(PARTS), help="make only these parts")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in args.only or PARTS:
        print(f"make_assets: {name}")
        PARTS[name](args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
