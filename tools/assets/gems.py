"""The board's diamonds: one picture per colour, each colour with its own silhouette so the
board stays readable without telling the colours apart, plus the grey picture a failed tap
flashes."""

import os

import draw

# Pixels of one diamond picture. The board is 7 cells across a 640-pixel-wide screen, so a
# cell is at most about 90 pixels; the picture includes its soft shadow.
GEM_SIZE = 88

# File, palette colour and silhouette of each colour, in the board's colour order
# (0 red, 1 yellow, 2 blue, 3 green, 4 purple).
DIAMONDS = [
    ("HongSe.png", "red", "circle"),
    ("HuangSe.png", "yellow", "star"),
    ("LanSe.png", "blue", "rhombus"),
    ("LuiSe.png", "green", "square"),
    ("ZiSe.png", "purple", "triangle"),
]

# The grey flash covers whatever colour was tapped, so it takes a silhouette of its own.
GREY = ("HuiSe.png", "grey", "hexagon")


def make(out_dir):
    for name, color, shape in DIAMONDS:
        draw.save(draw.gem(GEM_SIZE, color, shape), os.path.join(out_dir, name))
    name, color, shape = GREY
    draw.save(draw.gem(GEM_SIZE, color, shape, dull=True), os.path.join(out_dir, name))
