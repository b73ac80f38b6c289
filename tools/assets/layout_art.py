"""Pictures of the game's own layouts (panels, bars, buttons, frames), all named "UI_*.png".

Drawn at the phone art density (two pixels per layout point) with the shared helpers of
draw.py, so they match the rest of the art. Run: python3 tools/assets/layout_art.py [out_dir]
(default assets/).
"""

import argparse
import os
import sys

from PIL import Image, ImageChops, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draw  # noqa: E402

CREAM = ((255, 244, 214), (252, 214, 150))
SKY = ((214, 240, 255), (150, 200, 245))
DARK = ((92, 56, 120), (58, 30, 84))


def symbol_button(size, color, symbol):
    """A round glossy button with a white symbol drawn from simple shapes."""
    img = draw.button(size, size, color, radius=size * 0.5)
    s = size * draw.SUPERSAMPLE
    mask = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(mask)
    c, r, w = s / 2, s * 0.22, max(4, s // 12)
    if symbol == "close":
        d.line((c - r, c - r * 1.1, c + r, c + r * 0.9), fill=255, width=w)
        d.line((c - r, c + r * 0.9, c + r, c - r * 1.1), fill=255, width=w)
    elif symbol == "pause":
        d.rectangle((c - r * 0.8, c - r * 1.1, c - r * 0.25, c + r * 0.9), fill=255)
        d.rectangle((c + r * 0.25, c - r * 1.1, c + r * 0.8, c + r * 0.9), fill=255)
    elif symbol == "play":
        d.polygon(((c - r * 0.6, c - r * 1.1), (c - r * 0.6, c + r * 0.9), (c + r * 0.95, c - r * 0.1)),
                  fill=255)
    elif symbol == "down":
        d.line((c - r, c - r * 0.45, c, c + r * 0.55, c + r, c - r * 0.45), fill=255, width=w,
               joint="curve")
    elif symbol == "help":
        d.arc((c - r * 0.8, c - r * 1.5, c + r * 0.8, c + r * 0.1), 180, 90, fill=255, width=w)
        d.line((c, c + r * 0.1, c, c + r * 0.45), fill=255, width=w)
        d.ellipse((c - w * 0.7, c + r * 0.75, c + w * 0.7, c + r * 0.75 + w * 1.4), fill=255)
    elif symbol == "mail":
        d.rectangle((c - r * 1.2, c - r * 0.9, c + r * 1.2, c + r * 0.7), outline=255, width=w)
        d.line((c - r * 1.2, c - r * 0.9, c, c + r * 0.1, c + r * 1.2, c - r * 0.9), fill=255,
               width=w)
    elif symbol == "share":
        for px, py in ((c - r, c), (c + r, c - r * 0.8), (c + r, c + r * 0.8)):
            d.ellipse((px - w, py - w, px + w, py + w), fill=255)
        d.line((c + r, c - r * 0.8, c - r, c, c + r, c + r * 0.8), fill=255, width=w // 2)
    elif symbol == "plus":
        d.line((c - r, c - r * 0.1, c + r, c - r * 0.1), fill=255, width=w)
        d.line((c, c - r * 1.1, c, c + r * 0.9), fill=255, width=w)
    elif symbol == "gear":
        glyph = draw.icon("gear", size * 0.62)
        return draw.paste_centered(img, glyph, (size / 2, size * 0.46))
    glyph = draw.fill(mask.resize((size, size), Image.LANCZOS), (255, 255, 255, 255))
    return Image.alpha_composite(img, draw.with_shadow(glyph, (0, 1), 1.5, opacity=0.35)
                                 .crop((0, 0, size, size)))


def bar(width, height, colors, border=(120, 60, 20)):
    return draw.panel(width, height, colors, radius=height * 0.5, border=border,
                      border_width=max(2, height // 8), shadow=False)


def lamp(size, on):
    colors = ((255, 250, 170), (255, 190, 20)) if on else ((150, 140, 170), (90, 80, 110))
    return draw.panel(size, size, colors, radius=size * 0.5, border=(110, 60, 20),
                      border_width=max(2, size // 10), shadow=False)


def rays(size, count=16):
    s = size * draw.SUPERSAMPLE
    mask = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(mask)
    for i in range(count):
        a0 = 360.0 / count * i
        d.pieslice((0, 0, s, s), a0, a0 + 360.0 / count / 2, fill=110)
    fade = draw.radial_gradient((s, s), [(255, 255, 255), (0, 0, 0)]).convert("L")
    mask = ImageChops.multiply(mask, fade)
    return draw.fill(mask.resize((size, size), Image.LANCZOS), (255, 236, 140, 255))


def board_back(width, height, cell=88):
    """The frame behind the 7 x 8 grid of cells of `cell` pixels: the border encloses the whole
    grid with a few pixels to spare, and the pale tiles of every other cell stay inside it."""
    img = draw.panel(width, height, ((70, 40, 96), (40, 20, 64)), radius=20,
                     border=(230, 170, 80), border_width=6, shadow=False, shine=False)
    overlay = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(overlay)
    x0, y0 = (width - 7 * cell) // 2, (height - 8 * cell) // 2
    for r in range(8):
        for c in range(7):
            if (r + c) % 2 == 0:
                d.rectangle((x0 + c * cell, y0 + r * cell, x0 + (c + 1) * cell - 1,
                             y0 + (r + 1) * cell - 1), fill=(255, 255, 255, 22))
    overlay.putalpha(ImageChops.multiply(overlay.getchannel("A"), img.getchannel("A")))
    return Image.alpha_composite(img, overlay)


def heart_slot(size):
    """The empty heart drawn behind a heart icon that refills."""
    heart = draw.icon("heart", size)
    gray = heart.convert("LA").convert("RGBA")
    alpha = gray.getchannel("A").point(lambda v: v * 0.55)
    gray.putalpha(alpha)
    return gray


PICTURES = {
    "UI_TopBar.png": lambda: draw.panel(640, 96, DARK, radius=22, border=(240, 190, 90)),
    "UI_Counter.png": lambda: bar(220, 50, ((90, 50, 20), (60, 30, 10)), border=(250, 200, 110)),
    "UI_Panel.png": lambda: draw.panel(600, 820, CREAM, radius=44),
    "UI_PanelWide.png": lambda: draw.panel(600, 560, CREAM, radius=44),
    "UI_PanelSmall.png": lambda: draw.panel(560, 360, CREAM, radius=40),
    # the nickname frame: the menu scales it by the screen, so it is drawn small
    "UI_NickPanel.png": lambda: draw.panel(330, 212, CREAM, radius=26),
    "UI_Ribbon.png": lambda: draw.button(420, 84, "red", radius=30),
    "UI_ListFrame.png": lambda: draw.panel(560, 520, SKY, radius=26, border=(70, 120, 180),
                                           shine=False, shadow=False),
    "UI_ListHeader.png": lambda: draw.panel(560, 56, ((120, 180, 240), (70, 130, 210)),
                                            radius=20, border=(40, 80, 150), shadow=False),
    "UI_Row.png": lambda: draw.panel(540, 104, ((255, 255, 255), (232, 242, 255)), radius=20,
                                     border=(150, 180, 220), shadow=False),
    "UI_Card.png": lambda: draw.panel(172, 204, ((255, 255, 255), (255, 236, 200)), radius=22,
                                      border=(210, 150, 80), shadow=False),
    "UI_InfoStrip.png": lambda: draw.panel(540, 60, ((255, 250, 220), (255, 230, 160)),
                                           radius=18, border=(200, 140, 60), shadow=False),
    "UI_ButtonGreen.png": lambda: draw.button(260, 88, "green", radius=40),
    "UI_ButtonOrange.png": lambda: draw.button(260, 88, "orange", radius=40),
    "UI_ButtonBlue.png": lambda: draw.button(200, 72, "blue", radius=32),
    "UI_ButtonGrey.png": lambda: draw.button(200, 72, "grey", radius=32),
    "UI_Close.png": lambda: symbol_button(72, "red", "close"),
    "UI_Pause.png": lambda: symbol_button(76, "orange", "pause"),
    "UI_Resume.png": lambda: symbol_button(76, "green", "play"),
    "UI_ScrollDown.png": lambda: symbol_button(40, "blue", "down"),
    "UI_Help.png": lambda: symbol_button(76, "blue", "help"),
    "UI_Settings.png": lambda: symbol_button(76, "teal", "gear"),
    "UI_Mail.png": lambda: symbol_button(76, "pink", "mail"),
    "UI_Share.png": lambda: symbol_button(76, "green", "share"),
    "UI_Plus.png": lambda: symbol_button(48, "green", "plus"),
    "UI_HeartSlot.png": lambda: heart_slot(48),
    "UI_Heart.png": lambda: draw.icon("heart", 48),
    "UI_LevelStar.png": lambda: draw.icon("star", 72),
    "UI_ExpBack.png": lambda: bar(200, 30, ((70, 40, 20), (50, 26, 10)), border=(250, 200, 110)),
    "UI_ExpFill.png": lambda: bar(190, 20, ((170, 250, 120), (60, 190, 60)), border=None),
    "UI_TimeBack.png": lambda: bar(520, 40, ((70, 40, 20), (50, 26, 10)), border=(250, 200, 110)),
    "UI_TimeFill.png": lambda: bar(508, 28, ((255, 240, 140), (250, 150, 30)), border=None),
    "UI_LampOn.png": lambda: lamp(40, True),
    "UI_LampOff.png": lambda: lamp(40, False),
    # the grid is 616 x 704 pixels (7 x 8 cells of 44 points); 10 pixels of frame around it
    "UI_Board.png": lambda: board_back(636, 724),
    "UI_ScoreBox.png": lambda: bar(260, 64, ((90, 50, 20), (60, 30, 10)), border=(250, 200, 110)),
    "UI_InputBox.png": lambda: draw.panel(440, 76, ((255, 255, 255), (240, 240, 240)), radius=20,
                                          border=(160, 120, 80), shadow=False),
    "UI_VolumeBack.png": lambda: bar(360, 28, ((90, 70, 60), (60, 40, 30))),
    "UI_VolumeFill.png": lambda: bar(360, 28, ((170, 250, 120), (60, 190, 60)), border=None),
    "UI_Knob.png": lambda: draw.button(48, 48, "orange", radius=24),
    "UI_Rays.png": lambda: rays(560),
    "UI_Shade.png": lambda: Image.new("RGBA", (64, 64), (20, 8, 30, 150)),
    "UI_Check.png": lambda: draw.icon("check", 40),
    "UI_AppIcon.png": lambda: draw.panel(96, 96, ((255, 220, 120), (250, 140, 60)), radius=22,
                                         border=(170, 80, 20), shadow=False),
}


def make(out_dir):
    for name, paint in PICTURES.items():
        draw.save(paint(), os.path.join(out_dir, name))


if __name__ == "__main__":
    from output_folder import output_folder
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", nargs="?", type=output_folder,
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"),
                        help="output folder (default: assets/)")
    target = parser.parse_args().out_dir
    os.makedirs(target, exist_ok=True)
    make(target)
