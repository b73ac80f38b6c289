"""Pictures whose file names the dictionary gives: the ready, go and time-over banners of a
round and the new-record badge of the results screen, each in a Chinese and an English
version. banner-names.txt tells the language sources which file each key names."""

import math
import os

from PIL import Image, ImageDraw

import draw

# dictionary key, file stem, Chinese text, English text, size, style
BANNERS = [
    ("图片准备", "ZhunBei", "准备", "Ready", (340, 140), "ribbon"),
    ("图片开始", "KaiShi", "开始!", "Go!", (300, 220), "burst"),
    ("图片时间结束", "ShiJianJieShu", "时间到!", "Time's Up!", (500, 170), "ribbon_red"),
    ("新纪录", "XinJiLu", "新纪录", "New Record!", (320, 110), "seal"),
]

LIST_FILE = "banner-names.txt"


def _ribbon(w, h, colors, border):
    img = draw.canvas(w, h)
    tail = h * 0.22
    body_top, body_bottom = h * 0.22, h * 0.78
    for side in (0, 1):
        x0 = 0 if side == 0 else w - w * 0.16
        x1 = w * 0.16 if side == 0 else w
        notch = x0 + (w * 0.05 if side == 0 else w * 0.11)
        pts = [(x0, body_top + tail), (x1, body_top + tail), (x1, body_bottom + tail * 0.5),
               (x0, body_bottom + tail * 0.5), (notch, (body_top + body_bottom) / 2 + tail * 0.7)]
        mask = draw.polygon_mask((w, h), pts)
        img = Image.alpha_composite(img, draw.outlined(mask, draw.darken(colors[1], 0.25), border, 3))
    band = draw.rounded_mask((w, h), h * 0.08, (w * 0.1, body_top, w * 0.9, body_bottom))
    body = draw.linear_gradient((w, h), [(0.0, colors[0]), (0.45, colors[1]), (0.8, colors[2]), (1.0, colors[2])])
    img = Image.alpha_composite(img, draw.outlined(band, body, border, 4))
    img = Image.alpha_composite(img, draw.gloss(band, 0.5, 0.5))
    return img


def _burst(w, h, color):
    img = draw.canvas(w, h)
    s = min(w, h)
    rays = draw.canvas(w, h)
    d = ImageDraw.Draw(rays)
    for k in range(16):
        a = 2 * math.pi * k / 16
        r = s * (0.5 if k % 2 == 0 else 0.38)
        d.polygon([(w / 2, h / 2), (w / 2 + r * math.cos(a - 0.1), h / 2 + r * math.sin(a - 0.1)),
                   (w / 2 + r * math.cos(a + 0.1), h / 2 + r * math.sin(a + 0.1))], fill=draw.rgba(color, 200))
    rays = draw.multiply_alpha(rays, draw.radial_gradient((w, h), [(255, 255, 255), (255, 255, 255), (0, 0, 0)],
                                                          radius=0.5).getchannel("R"))
    img = Image.alpha_composite(img, rays)
    return img


def _seal(w, h):
    # The words take the whole badge (it is shown small): no stars beside them.
    return draw.panel(w, h, ((255, 120, 110), (230, 40, 50), (170, 20, 40)), radius=h * 0.45,
                      border=(120, 10, 20))


def banner(text, size, style):
    w, h = size
    if style == "ribbon":
        img = _ribbon(w, h, ((160, 230, 255), (50, 150, 240), (20, 80, 190)), (16, 40, 110))
        text_colors, outline = ((255, 255, 255), (255, 240, 170)), (20, 50, 130)
    elif style == "ribbon_red":
        img = _ribbon(w, h, ((255, 170, 120), (240, 80, 50), (180, 30, 30)), (100, 16, 16))
        text_colors, outline = ((255, 255, 230), (255, 220, 90)), (110, 20, 10)
    elif style == "burst":
        img = _burst(w, h, (255, 220, 80))
        text_colors, outline = ((255, 255, 200), (255, 160, 20)), (140, 50, 0)
    else:
        img = _seal(w, h)
        text_colors, outline = ((255, 255, 255), (255, 236, 140)), (110, 10, 20)
    max_w = w * (0.86 if style == "seal" else 0.74)
    max_h = h * (0.62 if style == "ribbon_red" or style == "ribbon" else 0.7)
    # A thin outline on the small seal: a thick one closes the letters' gaps into a dark box.
    outline_width = max(2, h // 40) if style == "seal" else max(3, h // 22)
    label = draw.fit_text(text, max_w, max_h, int(h * 0.56), colors=text_colors, outline=outline,
                          outline_width=outline_width, latin_bold=not any(ord(c) > 127 for c in text))
    y = h * 0.5
    img = draw.paste_centered(img, label, (w / 2, y))
    return draw.with_glow(img, (255, 240, 180), 5, 0.6) if style == "burst" else img


def make(out_dir):
    lines = ["# Pictures named by dictionary words: key, then the file for each language.",
             "# key\tChinese file\tEnglish file"]
    for key, stem, chinese, english, size, style in BANNERS:
        ch, en = f"{stem}_CH.png", f"{stem}_EN.png"
        draw.save(banner(chinese, size, style), os.path.join(out_dir, ch))
        draw.save(banner(english, size, style), os.path.join(out_dir, en))
        lines.append(f"{key}\t{ch}\t{en}")
    with open(os.path.join(out_dir, LIST_FILE), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
