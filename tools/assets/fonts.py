"""Image fonts: the "DazuRO_Font.png" atlas laid out to the glyph table its reader uses, and
the two number strips of the character-map labels (16 equal cells from '*' to '9')."""

import os

from PIL import Image, ImageDraw

import draw

# The atlas reader's table, row by row: character, width, height (atlas pixels). Rows start
# at x = 2 with a gap of 2; each row starts 2 below the tallest character of the row above.
DAZURO_ROWS = [
    [("0", 56, 53), ("1", 28, 53), ("2", 54, 53), ("3", 54, 53), ("4", 56, 53), ("5", 54, 53),
     ("6", 56, 53), ("7", 56, 53), ("8", 56, 53)],
    [("9", 56, 53), ("A", 69, 74), ("B", 61, 74), ("C", 61, 76), ("D", 67, 74), ("E", 55, 74),
     ("F", 55, 74), ("G", 67, 74)],
    [("H", 67, 74), ("I", 33, 74), ("J", 37, 76), ("K", 63, 74), ("L", 53, 74), ("M", 73, 74),
     ("N", 67, 74), ("O", 71, 76)],
    [("P", 63, 74), ("Q", 71, 76), ("R", 61, 74), ("S", 45, 76), ("T", 57, 74), ("U", 63, 74),
     ("V", 63, 74)],
    [("W", 81, 74), ("X", 59, 74), ("Y", 63, 74), ("Z", 53, 74), ("a", 58, 57), ("b", 58, 75),
     ("c", 46, 59), ("d", 58, 75)],
    [("e", 52, 59), ("f", 42, 75), ("g", 56, 65), ("h", 56, 75), ("i", 30, 73), ("j", 36, 81),
     ("k", 58, 75), ("l", 32, 73), ("m", 72, 57), ("n", 54, 57)],
    [("o", 54, 57), ("p", 58, 65), ("q", 58, 67), ("r", 42, 57), ("s", 40, 61), ("t", 44, 69),
     ("u", 56, 57), ("v", 54, 57), ("w", 72, 57)],
    [("x", 52, 57), ("y", 56, 65), ("z", 50, 57)],
]
GAP = 2

STRIP_CHARS = "*+,-./0123456789"


def dazuro_rects():
    """Character -> (x, y, w, h) in the atlas, from the row table."""
    rects = {}
    y = GAP
    for row in DAZURO_ROWS:
        x = GAP
        for ch, w, h in row:
            rects[ch] = (x, y, w, h)
            x += w + GAP
        y += max(h for _, _, h in row) + GAP
    return rects


def _glyph_mask(ch, width, height, pad):
    """The character's ink stretched to fill width x height less pad, as an L mask.

    The table's boxes were measured on a rounder, wider face than ours, so the ink may be
    stretched a little either way; beyond that it keeps its proportions and is centred."""
    probe_font = draw.font(240, latin_bold=True)
    probe = Image.new("L", (400, 400), 0)
    ImageDraw.Draw(probe).text((80, 40), ch, font=probe_font, fill=255)
    ink = probe.crop(probe.getbbox())
    box_w, box_h = width - 2 * pad, height - 2 * pad
    sx, sy = box_w / ink.width, box_h / ink.height
    sx, sy = min(sx, sy * 1.4), min(sy, sx * 1.4)
    ink = ink.resize((max(1, round(ink.width * sx)), max(1, round(ink.height * sy))), Image.LANCZOS)
    mask = Image.new("L", (width, height), 0)
    mask.paste(ink, ((width - ink.width) // 2, (height - ink.height) // 2))
    return mask


def _styled_glyph(mask, colors, outline, outline_width):
    w, h = mask.size
    body = draw.linear_gradient((w, h), list(colors))
    inner = draw.shrink_mask(mask, outline_width)
    img = draw.fill(mask, outline)
    img = Image.alpha_composite(img, draw.fill(inner, body))
    return Image.alpha_composite(img, draw.gloss(inner, 0.35, 0.45))


def dazuro_atlas():
    rects = dazuro_rects()
    width = max(x + w for x, _, w, _ in rects.values()) + GAP
    height = max(y + h for _, y, _, h in rects.values()) + GAP
    atlas = draw.canvas((width + 3) // 4 * 4, (height + 3) // 4 * 4)
    colors = [(255, 255, 214), (255, 214, 60), (250, 140, 20)]
    for ch, (x, y, w, h) in rects.items():
        mask = _glyph_mask(ch, w, h, 1)
        atlas.paste(_styled_glyph(mask, colors, (96, 40, 10, 255), 4), (x, y))
    return atlas


def number_strip(cell_w, cell_h, colors, outline, outline_width):
    """16 cells of cell_w x cell_h, characters '*' to '9' on one baseline."""
    strip = draw.canvas(cell_w * len(STRIP_CHARS), cell_h)
    f = draw.font(int(cell_h * 0.8), latin_bold=True)
    box = ImageDraw.Draw(Image.new("L", (1, 1))).textbbox((0, 0), "0123456789", font=f, anchor="ls")
    digit_height = box[3] - box[1]
    baseline = (cell_h + digit_height) // 2
    room = cell_w - 2 * outline_width - 4  # the outline must not reach the neighbours
    for i, ch in enumerate(STRIP_CHARS):
        wide = Image.new("L", (cell_w * 3, cell_h), 0)
        ImageDraw.Draw(wide).text((cell_w * 1.5, baseline), ch, font=f, fill=255, anchor="ms")
        left, _, right, _ = wide.getbbox()
        ink = wide.crop((left, 0, right, cell_h))
        if ink.width > room:
            ink = ink.resize((room, cell_h), Image.LANCZOS)
        mask = Image.new("L", (cell_w, cell_h), 0)
        mask.paste(ink, ((cell_w - ink.width) // 2, 0))
        glyph = draw.outlined(mask, draw.linear_gradient((cell_w, cell_h), list(colors)), outline, outline_width)
        strip.paste(glyph, (i * cell_w, 0))
    return strip


def make(out_dir):
    draw.save(dazuro_atlas(), os.path.join(out_dir, "DazuRO_Font.png"))
    # The results screen's large score: warm gold.
    draw.save(number_strip(48, 64, [(255, 255, 210), (255, 206, 40), (240, 120, 10)], (110, 44, 6), 4),
              os.path.join(out_dir, "ShuZi1.png"))
    # The contest ranking's scores: smaller, creamy white on the list rows.
    draw.save(number_strip(26, 34, [(255, 255, 255), (255, 236, 180)], (120, 60, 20), 2),
              os.path.join(out_dir, "ShuZi.png"))
