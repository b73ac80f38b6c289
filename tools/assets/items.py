"""The six power-up items as symbols: used for the board icons of the round and for the item
cards of the selection page, so an item looks the same in both places."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw

# Item kinds in their type order: magic bomb, quick hint, time rewind, magic spread,
# magnetic black hole, crystal square.
KINDS = ["bomb", "hint", "rewind", "spread", "blackhole", "crystal"]


def _rewind(s):
    img = draw.icon("clock", s)
    arrow = draw.canvas(s, s)
    d = ImageDraw.Draw(arrow)
    w = max(3, s // 10)
    d.arc([s * 0.04, s * 0.06, s * 0.96, s * 0.98], 150, 350, fill=(255, 150, 30, 255), width=w)
    tip = (s * 0.1, s * 0.6)
    d.polygon([(tip[0] - s * 0.1, tip[1] - s * 0.1), (tip[0] + s * 0.12, tip[1] - s * 0.08),
               (tip[0] + s * 0.0, tip[1] + s * 0.12)], fill=(255, 150, 30, 255))
    arrow = draw.outlined(arrow.getchannel("A"), arrow, (140, 60, 0), max(1, s // 40))
    return Image.alpha_composite(img, arrow)


def _spread(s):
    """A paint splash in the five board colours."""
    img = draw.canvas(s, s)
    colours = ["red", "yellow", "green", "blue", "purple"]
    for i, name in enumerate(colours):
        a = math.radians(-90 + 72 * i)
        cx, cy = s / 2 + s * 0.22 * math.cos(a), s / 2 + s * 0.22 * math.sin(a)
        r = s * 0.2
        blob = draw.ellipse_mask((s, s), (cx - r, cy - r, cx + r, cy + r))
        light, base, dark = draw.tones(name)
        body = draw.radial_gradient((s, s), [light, base, dark], center=(cx / s - 0.05, cy / s - 0.05), radius=0.3)
        img = Image.alpha_composite(img, draw.outlined(blob, body, draw.darken(dark, 0.3), max(1, s // 40)))
    core = draw.ellipse_mask((s, s), (s * 0.36, s * 0.36, s * 0.64, s * 0.64))
    img = Image.alpha_composite(img, draw.fill(core, draw.radial_gradient((s, s), [draw.WHITE, (255, 236, 190)])))
    img = Image.alpha_composite(img, draw.gloss(img.getchannel("A"), 0.4, 0.5))
    return draw.with_shadow(img, (0, s // 30 + 1), s / 30)


def swirl(s, arms=3, colors=((40, 0, 70), (150, 60, 230), (250, 210, 255))):
    """A spiral disc: the black hole."""
    img = draw.fill(draw.ellipse_mask((s, s), (s * 0.04, s * 0.04, s * 0.96, s * 0.96)),
                    draw.radial_gradient((s, s), [(0, 0, 0), colors[0], colors[1], (0, 0, 0, 0)], radius=0.48))
    d = ImageDraw.Draw(img)
    for arm in range(arms):
        pts = []
        for i in range(60):
            t = i / 59
            a = 2 * math.pi * arm / arms + t * 3.2
            r = s * 0.46 * t
            pts.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
        d.line(pts, fill=draw.rgba(colors[2], 220), width=max(2, s // 16), joint="curve")
    img = img.filter(ImageFilter.GaussianBlur(max(1, s / 60)))
    core = draw.ellipse_mask((s, s), (s * 0.36, s * 0.36, s * 0.64, s * 0.64))
    img = Image.alpha_composite(img, draw.fill(core, draw.radial_gradient((s, s), [(0, 0, 0), (20, 0, 40)], radius=0.14)))
    return draw.with_glow(img, colors[1], s / 14, 0.9)


def _blackhole(s):
    return swirl(s)


def _crystal(s):
    """A crystal cube of nine coloured tiles seen from the front."""
    img = draw.canvas(s, s)
    m = s * 0.1
    cell = (s - 2 * m) / 3
    colours = ["red", "yellow", "blue", "green", "purple", "yellow", "blue", "red", "green"]
    body = draw.rounded_mask((s, s), s * 0.12, (m - 2, m - 2, s - m + 2, s - m + 2))
    img = Image.alpha_composite(img, draw.outlined(body, (70, 40, 120), (40, 16, 80), max(1, s // 30)))
    for i, name in enumerate(colours):
        x, y = m + (i % 3) * cell, m + (i // 3) * cell
        tile = draw.rounded_mask((s, s), cell * 0.2, (x + 2, y + 2, x + cell - 2, y + cell - 2))
        light, base, dark = draw.tones(name)
        img = Image.alpha_composite(img, draw.fill(tile, draw.linear_gradient((s, s), [light, base, dark])))
    img = Image.alpha_composite(img, draw.gloss(body, 0.55, 0.5))
    img = draw.paste_centered(img, draw.sparkle(max(8, s // 3)), (s * 0.3, s * 0.26))
    return draw.with_shadow(img, (0, s // 30 + 1), s / 30)


def symbol(kind, size):
    """The item's picture alone (transparent background)."""
    s = int(size)
    if kind == "bomb":
        return draw.icon("bomb", s)
    if kind == "hint":
        return draw.icon("bulb", s)
    if kind == "rewind":
        return _rewind(s)
    if kind == "spread":
        return _spread(s)
    if kind == "blackhole":
        return _blackhole(s)
    if kind == "crystal":
        return _crystal(s)
    raise ValueError("unknown item kind " + kind)


def token(kind, size, ring="gold"):
    """The item as a round token with a metal ring: how it sits on a diamond of the board."""
    s = int(size)
    light, base, dark = draw.tones(ring)
    outer = draw.ellipse_mask((s, s), (s * 0.04, s * 0.04, s * 0.96, s * 0.96))
    img = draw.fill(outer, draw.linear_gradient((s, s), [light, base, dark]))
    inner = draw.ellipse_mask((s, s), (s * 0.12, s * 0.12, s * 0.88, s * 0.88))
    img = Image.alpha_composite(img, draw.fill(inner, draw.radial_gradient((s, s), [(255, 250, 236), (255, 214, 150)],
                                                                           center=(0.45, 0.4), radius=0.45)))
    img = draw.outlined(outer, img, draw.darken(dark, 0.3), max(1, s // 30))
    img = draw.paste_centered(img, symbol(kind, int(s * 0.66)), (s / 2, s / 2))
    img = Image.alpha_composite(img, draw.gloss(inner, 0.35, 0.45))
    return draw.with_shadow(img, (0, max(1, s // 24)), max(1, s / 24))


def card(kind, size):
    """The item on a soft square card: the icons of the selection page."""
    s = int(size)
    img = draw.panel(s, s, ((255, 250, 236), (255, 222, 170)), radius=s * 0.2, border=(200, 130, 60))
    return draw.paste_centered(img, symbol(kind, int(s * 0.7)), (s / 2, s * 0.46))
