#!/usr/bin/python3
"""Compares two folders of screenshots (PNG) picture by picture.

    compare_screenshots.py A B

One line per picture both folders hold: identical, or the largest and the mean difference of a
colour channel (0 to 255) and the share of pixels that differ. Exit code 0 in any case; 1 when
the folders hold no picture in common or a picture cannot be read.
"""
import os
import sys

from PIL import Image, ImageChops


def main():
    a, b = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(a) if n.endswith(".png") and os.path.exists(os.path.join(b, n)))
    if not names:
        print("compare_screenshots: no picture in both %s and %s" % (a, b))
        return 1
    identical = 0
    for name in names:
        try:
            first = Image.open(os.path.join(a, name)).convert("RGB")
            second = Image.open(os.path.join(b, name)).convert("RGB")
        except OSError as error:
            print("%s: cannot be read: %s" % (name, error))
            return 1
        if first.size != second.size:
            print("%s: %dx%d against %dx%d" % ((name,) + first.size + second.size))
            continue
        difference = ImageChops.difference(first, second)
        if difference.getbbox() is None:
            identical += 1
            print("%s: identical" % name)
            continue
        values = difference.tobytes()
        differing = sum(1 for i in range(0, len(values), 3) if values[i] or values[i + 1] or values[i + 2])
        print("%s: largest %d, mean %.3f, %.2f%% of pixels differ"
              % (name, max(values), sum(values) / len(values), 100.0 * differing / (first.size[0] * first.size[1])))
    print("compare_screenshots: %d of %d pictures identical" % (identical, len(names)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
