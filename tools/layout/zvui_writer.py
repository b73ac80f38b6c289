"""Writes .zvui layout files from screen descriptions made of the element helpers below.

A screen is described once in base units: the 320 x 480 point screen of the game's phone
profile, with the pictures drawn at twice that density (a 640-pixel picture is 320 points).
`write_variants` turns one description into the files the devices read:

  Name.zvui       device type 0, 320 x 480: phones of class 0 (one pixel per point, so the
                  pictures are shown at half scale)
  Name-hd.zvui    device type 1 (retina pictures), 320 x 480: phones of class 1
  Name-5hd.zvui   device type 1, 320 x 568: the taller phones of class 2; top-level elements
                  keep their distance to the edge they are docked to (top, bottom or centre)
  Name-ipad.zvui  device type 0, 768 x 1024: tablets; everything is scaled by 1024 / 480 and
                  centred across, pictures at one pixel per point

A file's device type decides how the UI layer reads it: type 1 files are shown as written on
retina phones; type 0 files are shown as written on devices that are not high-resolution.

Positions nested inside a sprite, button or label are in the parent's own units (its picture
in points on phones, in pixels on tablets), as the UI layer places them.
"""

import copy
import os
from xml.sax.saxutils import quoteattr

BASE_W, BASE_H = 320.0, 480.0
IPAD_W, IPAD_H = 768.0, 1024.0
IPAD_SCALE = IPAD_H / BASE_H
IPAD_OFFSET_X = (IPAD_W - BASE_W * IPAD_SCALE) / 2
TALL_H = 568.0


def sprite(tag, image, x, y, anchor=(0.5, 0.5), scale=(1.0, 1.0), z=0, visible=True,
           color=(255, 255, 255), opacity=255, rect=(0.0, 0.0, 1.0, 1.0), kind=0, dock="c",
           children=()):
    return dict(type=1, tag=tag, image=image, x=x, y=y, anchor=anchor, scale=_pair(scale), z=z,
                visible=visible, color=color, opacity=opacity, rect=rect, kind=kind, dock=dock,
                children=list(children))


def button(tag, image, x, y, selected=None, disabled=None, anchor=(0.5, 0.5), scale=(1.0, 1.0),
           z=0, visible=True, enabled=True, offset=(0, 0, 0, 0), dock="c", children=(),
           selected_color=(200, 200, 200)):
    return dict(type=2, tag=tag, image=image, x=x, y=y, anchor=anchor, scale=_pair(scale), z=z,
                visible=visible, color=(255, 255, 255), opacity=255, selected=selected,
                disabled=disabled, enabled=enabled, offset=offset, dock=dock,
                selected_color=selected_color, children=list(children))


def label(tag, text, x, y, size, color=(255, 255, 255), anchor=(0.5, 0.5), z=1, visible=True,
          shadow=(1, -1), shadow_color=(60, 30, 10), shadow_alpha=0.6, font="", dock="c",
          children=()):
    return dict(type=3, tag=tag, text=text, x=x, y=y, size=size, color=color, anchor=anchor, z=z,
                visible=visible, shadow=shadow, shadow_color=shadow_color,
                shadow_alpha=shadow_alpha, font=font, scale=(1.0, 1.0), opacity=255, dock=dock,
                children=list(children))


def layer(tag, x=0.0, y=0.0, z=0, visible=True, dock="c", children=()):
    return dict(type=8, tag=tag, x=x, y=y, z=z, visible=visible, dock=dock,
                children=list(children))


def _pair(value):
    return (value, value) if isinstance(value, (int, float)) else tuple(value)


# ------------------------------------------------------------------ variants

def _dock_shift(dock, extra_height):
    return {"t": extra_height, "c": extra_height / 2, "b": 0.0}[dock]


def _transform(element, variant, nested, at_root=True, screen_scale=IPAD_SCALE):
    """A copy of the element (and subtree) for one variant. nested: inside a sprite, button
    or label (positions in the parent's picture units); at_root: directly under the Device."""
    e = copy.copy(element)
    if variant == "tall" and at_root:
        e["y"] = element["y"] + _dock_shift(element.get("dock", "c"), TALL_H - BASE_H)
    elif variant == "onepixel":
        # pictures at one pixel per point: nested units double, the screen scales by k
        k = screen_scale
        if nested:
            e["x"], e["y"] = element["x"] * 2, element["y"] * 2
        else:
            e["x"] = element["x"] * k
            e["y"] = element["y"] * k
        if element["type"] == 3:
            e["size"] = element["size"] * (2 if nested else k)
            e["shadow"] = tuple(v * (2 if nested else k) for v in element["shadow"])
        elif element["type"] in (1, 2) and not nested:
            e["scale"] = tuple(v * k / 2 for v in element["scale"])
        if element["type"] == 2:
            e["offset"] = tuple(v * 2 for v in element["offset"])
    child_nested = nested or element["type"] in (1, 2, 3)
    e["children"] = [_transform(c, variant, child_nested, False, screen_scale)
                     for c in element["children"]]
    return e


def _shift_top_level(elements, dx):
    for e in elements:
        e["x"] += dx


# ------------------------------------------------------------------ XML

class _Writer:
    def __init__(self, fixed_images):
        self.images = list(fixed_images)
        self.lines = []

    def image_index(self, name):
        if name not in self.images:
            self.images.append(name)
        return self.images.index(name)

    def element(self, e, depth):
        pad = "  " * depth
        out = self.lines
        out.append(f'{pad}<Element type="{e["type"]}">')
        out.append(f"{pad}  <property>")
        p = pad + "    "
        out.append(f'{p}<position x="{_n(e["x"])}" y="{_n(e["y"])}"/>')
        if e["type"] != 8:
            ax, ay = e["anchor"]
            sx, sy = e["scale"]
            r, g, b = e["color"]
            out.append(f'{p}<absPosition x="{_n(e["x"])}" y="{_n(e["y"])}"/>')
            out.append(f'{p}<anchorPosition x="{_n(ax)}" y="{_n(ay)}"/>')
            out.append(f'{p}<scale scaleX="{_n(sx)}" scaleY="{_n(sy)}"/>')
            out.append(f'{p}<color R="{r}" G="{g}" B="{b}" A="{_n(e["opacity"] / 255.0)}"/>')
            out.append(f'{p}<rotation rot="0"/>')
            out.append(f'{p}<flip flipx="false" flipy="false"/>')
        out.append(f'{p}<Visiable Visiable="{"true" if e["visible"] else "false"}"/>')
        out.append(f'{p}<tag tag="{e["tag"]}"/>')
        out.append(f'{p}<Zorder z="{e["z"]}"/>')
        if e["type"] == 1:
            x, y, w, h = e["rect"]
            out.append(f'{p}<textureRate ID="{self.image_index(e["image"])}" texX="{_n(x)}" '
                       f'texY="{_n(y)}" texW="{_n(w)}" texH="{_n(h)}"/>')
            if e["kind"]:
                out.append(f'{p}<SpriteType Type="{e["kind"]}"/>')
        elif e["type"] == 2:
            out.append(f'{p}<NormalSp ID="{self.image_index(e["image"])}" texXRate="0" '
                       f'texYRate="0" texWRate="1" texHRate="1"/>')
            selected = e["selected"] or e["image"]
            r, g, b = e["selected_color"] if not e["selected"] else (255, 255, 255)
            out.append(f'{p}<SelectedSp ID="{self.image_index(selected)}" texXRate="0" '
                       f'texYRate="0" texWRate="1" texHRate="1" r="{r}" g="{g}" b="{b}" '
                       f'scale="1"/>')
            if e["disabled"]:
                out.append(f'{p}<DisabledSp ID="{self.image_index(e["disabled"])}" texXRate="0" '
                           f'texYRate="0" texWRate="1" texHRate="1"/>')
            out.append(f'{p}<btnEnable enable="{"true" if e["enabled"] else "false"}"/>')
            left, right, top, bottom = e["offset"]
            out.append(f'{p}<offset left="{_n(left)}" right="{_n(right)}" top="{_n(top)}" '
                       f'bottom="{_n(bottom)}"/>')
        elif e["type"] == 3:
            dx, dy = e["shadow"]
            r, g, b = e["shadow_color"]
            out.append(f'{p}<Font Label={quoteattr(e["text"])} Font={quoteattr(e["font"])} '
                       f'FontSize="{_n(e["size"])}"/>')
            out.append(f'{p}<Shadow offsetX="{_n(dx)}" offsetY="{_n(dy)}" r="{r}" g="{g}" '
                       f'b="{b}" a="{_n(e["shadow_alpha"])}"/>')
        out.append(f"{pad}  </property>")
        for child in e["children"]:
            self.element(child, depth + 1)
        out.append(f"{pad}</Element>")


def _n(value):
    text = f"{float(value):.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _document(elements, device_type, width, height, fixed_images):
    writer = _Writer(fixed_images)
    for e in elements:
        writer.element(e, 2)
    head = ['<?xml version="1.0" encoding="utf-8"?>', "<ZVUI>", "  <Resource>", "    <Images>"]
    head += [f"      <Image>{name}</Image>" for name in writer.images]
    head += ["    </Images>", "    <Frames/>", "    <Fonts/>", "  </Resource>",
             f'  <Device type="{device_type}" width="{int(width)}" height="{int(height)}">']
    return "\n".join(head + writer.lines + ["  </Device>", "</ZVUI>", ""])


def write_variants(out_dir, name, elements, fixed_images=()):
    """Writes the four variants of one layout; returns their paths."""
    base = name[:-len(".zvui")]
    low = [_transform(e, "onepixel", False, True, 1.0) for e in elements]
    tall = [_transform(e, "tall", False) for e in elements]
    ipad = [_transform(e, "onepixel", False, True, IPAD_SCALE) for e in elements]
    _shift_top_level(ipad, IPAD_OFFSET_X)
    files = {
        f"{base}.zvui": _document(low, 0, BASE_W, BASE_H, fixed_images),
        f"{base}-hd.zvui": _document(elements, 1, BASE_W, BASE_H, fixed_images),
        f"{base}-5hd.zvui": _document(tall, 1, BASE_W, TALL_H, fixed_images),
        f"{base}-ipad.zvui": _document(ipad, 0, IPAD_W, IPAD_H, fixed_images),
    }
    paths = []
    for file_name, text in files.items():
        path = os.path.join(out_dir, file_name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        paths.append(path)
    return paths
