"""The argparse type of the art and layout scripts' output folder.

It is checked before anything is drawn: a path that is a file, or whose nearest existing
folder cannot be written, is a usage error (exit code 2) instead of a traceback half-way.
Nothing is created here, so --help leaves no folder behind.
"""

import argparse
import os


def output_folder(text):
    if os.path.exists(text) and not os.path.isdir(text):
        raise argparse.ArgumentTypeError(f"{text} is a file, not a folder")
    existing = os.path.abspath(text)
    while not os.path.exists(existing):
        existing = os.path.dirname(existing)
    if not os.path.isdir(existing):
        raise argparse.ArgumentTypeError(f"{text} cannot be made: {existing} is a file")
    if not os.access(existing, os.W_OK | os.X_OK):
        raise argparse.ArgumentTypeError(f"{text} cannot be written: {existing} is not writable")
    return text
