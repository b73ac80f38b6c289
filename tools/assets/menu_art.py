"""Pictures of the menu and its pop-ups: the background, page dots, top-bar sparkle and the
level-icon shine sheet, the item-selection cards and buttons, currency icons, shop icons,
contest medals and photo frame, and the settings switches."""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

import draw
import gems
import items
import sheets

SCREEN = (640, 960)

# Item card file for each item type, in type order.
ITEM_CARDS = ["DJ-ShenMiZhaDan.png", "DJ-KuaiSuTiShi.png", "DJ-ShiJianDaoLiu.png",
              "DJ-SeCaiFeiJian.png", "DJ-MoLiCiChang.png", "DJ-ChaoJiFangKuai.png"]
CARD = 112


def background():
    """Warm sunset gradient with soft light spots and a faint pattern of diamond silhouettes."""
    w, h = SCREEN
    img = draw.linear_gradient((w, h), [(255, 214, 150), (250, 150, 110), (196, 90, 130), (110, 60, 140)])
    glow = draw.radial_gradient((w, h), [(255, 250, 220, 150), (255, 240, 200, 0)], center=(0.5, 0.18), radius=0.7)
    img = Image.alpha_composite(img, glow)
    rng = random.Random(7)
    spots = draw.canvas(w, h)
    d = ImageDraw.Draw(spots)
    for _ in range(26):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(12, 60)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 240, rng.randint(18, 46)))
    img = Image.alpha_composite(img, spots.filter(ImageFilter.GaussianBlur(6)))
    pattern = draw.canvas(w, h)
    shapes = [shape for _, _, shape in gems.DIAMONDS]
    step = 80
    for row in range(h // step + 2):
        for col in range(w // step + 2):
            shape = shapes[(row * 3 + col) % len(shapes)]
            x = col * step + (step / 2 if row % 2 else 0) - step / 2
            y = row * step - step / 2
            pts = [(x + px, y + py) for px, py in draw.gem_outline(shape, 34)]
            ImageDraw.Draw(pattern).polygon(pts, fill=(255, 255, 255, 22))
    img = Image.alpha_composite(img, pattern)
    vignette = draw.radial_gradient((w, h), [(0, 0, 0, 0), (0, 0, 0, 0), (60, 20, 40, 90)], radius=0.75)
    return Image.alpha_composite(img, vignette)


def page_dot():
    """White so the menu can tint and fade it."""
    s = 22
    mask = draw.ellipse_mask((s, s), (2, 2, s - 2, s - 2))
    img = draw.fill(mask, draw.radial_gradient((s, s), [(255, 255, 255), (230, 230, 236)], center=(0.4, 0.35)))
    img = draw.outlined(mask, img, (150, 150, 160, 200), 1)
    return draw.with_shadow(img, (0, 1), 1.2, opacity=0.35)


def level_shine_frames():
    """A glint that sweeps across the level icon in five frames (lower-left anchored)."""
    s = 72
    frames = {}
    for i in range(5):
        img = draw.canvas(s, s)
        p = (i + 0.5) / 5
        band = draw.canvas(s, s)
        cx = -s * 0.3 + p * s * 1.6
        ImageDraw.Draw(band).polygon([(cx - 10, 0), (cx + 6, 0), (cx - s * 0.4 + 6, s), (cx - s * 0.4 - 10, s)],
                                     fill=(255, 255, 255, 150))
        band = band.filter(ImageFilter.GaussianBlur(3))
        round_mask = draw.ellipse_mask((s, s), (4, 4, s - 4, s - 4))
        img = Image.alpha_composite(img, draw.multiply_alpha(band, round_mask))
        img = draw.paste_centered(img, draw.sparkle(int(s * (0.2 + 0.25 * math.sin(math.pi * p)))),
                                  (s * 0.72, s * 0.26))
        frames[f"DengJi{i + 1}.png"] = img
    return frames


def toggle(on):
    w, h = 128, 60
    color = "green" if on else "grey"
    img = draw.panel(w, h, draw.tones(color)[:2], radius=h * 0.45, border=draw.darken(draw.tones(color)[2], 0.2))
    knob = draw.badge(int(h * 0.84), "cream")
    x = w - h * 0.5 - 4 if on else h * 0.5 + 4
    label = draw.text_image("ON" if on else "OFF", 20, latin_bold=True, outline=draw.darken(draw.tones(color)[2], 0.3))
    img = draw.paste_centered(img, label, (w * 0.36 if on else w * 0.64, h * 0.45))
    return draw.paste_centered(img, knob, (x, h * 0.47))


def _star_points(cx, cy, r, turn=0.0):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + turn + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.382
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def flag_china(w, h):
    """Red field, a large yellow star and four small ones turned towards it."""
    s = draw.SUPERSAMPLE
    img = Image.new("RGBA", (w * s, h * s), (222, 41, 16, 255))
    d = ImageDraw.Draw(img)
    unit = h * s / 20
    yellow = (255, 222, 0, 255)
    d.polygon(_star_points(5 * unit, 5 * unit, 3 * unit), fill=yellow)
    for x, y in ((10, 2), (12, 4), (12, 7), (10, 9)):
        turn = math.atan2(5 - y, 5 - x) + math.pi / 2
        d.polygon(_star_points(x * unit, y * unit, unit, turn), fill=yellow)
    return img.resize((w, h), Image.LANCZOS)


def flag_union(w, h):
    """Blue field with the white and red crosses and diagonals of the British flag."""
    s = draw.SUPERSAMPLE
    W, H = w * s, h * s
    img = Image.new("RGBA", (W, H), (1, 33, 105, 255))
    d = ImageDraw.Draw(img)
    white, red = (255, 255, 255, 255), (200, 16, 46, 255)
    d.line((0, 0, W, H), fill=white, width=int(H / 5))
    d.line((0, H, W, 0), fill=white, width=int(H / 5))
    d.line((0, 0, W, H), fill=red, width=int(H / 15))
    d.line((0, H, W, 0), fill=red, width=int(H / 15))
    d.rectangle((W / 2 - H / 6, 0, W / 2 + H / 6, H), fill=white)
    d.rectangle((0, H / 2 - H / 6, W, H / 2 + H / 6), fill=white)
    d.rectangle((W / 2 - H / 10, 0, W / 2 + H / 10, H), fill=red)
    d.rectangle((0, H / 2 - H / 10, W, H / 2 + H / 10), fill=red)
    return img.resize((w, h), Image.LANCZOS)


def language_button(text, flag):
    """The settings' language button: the flag of the language a press switches to, and its name."""
    w, h = 172, 64
    img = draw.button(w, h, "blue")
    fw, fh = 48, 32
    x0, y0 = 14, int(h * 0.45 - fh / 2)
    picture = draw.canvas(w, h)
    picture.paste(flag(fw, fh), (x0, y0))
    mask = draw.rounded_mask((w, h), 3, (x0, y0, x0 + fw, y0 + fh))
    img = Image.alpha_composite(img, draw.outlined(mask, picture, (255, 255, 255), 2))
    label = draw.fit_text(text, w - 80, h * 0.62, 30, outline=(16, 50, 150))
    return draw.paste_centered(img, label, (w * 0.64, h * 0.45))


def item_face(chosen):
    w, h = 150, 58
    img = draw.button(w, h, "green" if chosen else "orange")
    mark = draw.icon("check" if chosen else "plus", int(h * 0.62), color="cream" if chosen else "yellow")
    return draw.paste_centered(img, mark, (w / 2, h * 0.45))


def locked_card():
    img = draw.panel(CARD, CARD, ((214, 206, 200), (160, 150, 150)), radius=CARD * 0.2, border=(100, 90, 90))
    return draw.paste_centered(img, draw.icon("lock", int(CARD * 0.56)), (CARD / 2, CARD * 0.46))


def shop_icon(kind):
    s = 100
    img = draw.canvas(s, s)
    if kind == "diamonds":
        for x, y, sz in ((0.32, 0.6, 0.5), (0.68, 0.6, 0.5), (0.5, 0.42, 0.6)):
            img = draw.paste_centered(img, draw.icon("diamond", int(s * sz)), (s * x, s * y))
    elif kind == "gold":
        for k in range(4):
            img = draw.paste_centered(img, draw.icon("coin", int(s * 0.46)), (s * (0.3 + 0.13 * (k % 2)), s * (0.72 - 0.13 * k)))
        img = draw.paste_centered(img, draw.icon("coin", int(s * 0.5)), (s * 0.68, s * 0.64))
    elif kind == "hearts":
        img = draw.paste_centered(img, draw.icon("heart", int(s * 0.5), color="pink"), (s * 0.3, s * 0.62))
        img = draw.paste_centered(img, draw.icon("heart", int(s * 0.7)), (s * 0.58, s * 0.48))
    elif kind == "slots":
        box = draw.panel(int(s * 0.8), int(s * 0.64), draw.tones("brown")[:2], radius=8, border=(80, 40, 10))
        img = draw.paste_centered(img, box, (s / 2, s * 0.6))
        img = draw.paste_centered(img, items.symbol("crystal", int(s * 0.4)), (s * 0.42, s * 0.56))
        img = draw.paste_centered(img, draw.icon("plus", int(s * 0.36)), (s * 0.72, s * 0.36))
    return img


def money_icon():
    s = 48
    mask = draw.ellipse_mask((s, s), (3, 3, s - 3, s - 3))
    img = draw.shape_icon(mask, "green", s)
    mark = draw.text_image("¥", 30, colors=((255, 255, 255), (230, 255, 220)), outline=(10, 90, 30), outline_width=2,
                           shadow=False, latin_bold=True)
    return draw.with_shadow(draw.paste_centered(img, mark, (s / 2, s / 2)), (0, 1), 1.5)


def medal(metal, place):
    w, h = 68, 84
    img = draw.canvas(w, h)
    for side, color in ((-1, "red"), (1, "blue")):
        pts = [(w / 2 + side * 4, 0), (w / 2 + side * 22, 0), (w / 2 + side * 12, h * 0.45), (w / 2 - side * 4, h * 0.45)]
        ribbon = draw.polygon_mask((w, h), pts)
        img = Image.alpha_composite(img, draw.outlined(ribbon, draw.tones(color)[1], draw.tones(color)[2], 1))
    disc = draw.badge(int(w * 0.92), metal, str(place))
    return draw.paste_centered(img, disc, (w / 2, h - w * 0.46))


def photo_frame():
    s = 96
    img = draw.panel(s, s, ((255, 244, 220), (250, 210, 150)), radius=16, border=(170, 100, 40))
    inner = draw.rounded_mask((s, s), 10, (12, 10, s - 12, s - 18))
    img = Image.alpha_composite(img, draw.fill(inner, draw.linear_gradient((s, s), [(200, 226, 250), (150, 190, 236)])))
    head = draw.ellipse_mask((s, s), (s * 0.36, s * 0.2, s * 0.64, s * 0.48))
    body = draw.ellipse_mask((s, s), (s * 0.22, s * 0.5, s * 0.78, s * 1.05))
    for part in (head, body):
        img = Image.alpha_composite(img, draw.multiply_alpha(draw.fill(part, (255, 255, 255, 230)), inner))
    return img


def make(out_dir):
    pictures = {
        "DiTu.png": background(),
        "Dian.png": page_dot(),
        "ShanGuangXing.png": draw.sparkle(40, (255, 250, 210)),
        "WeiJieSuo.png": locked_card(),
        "KaiQiBan.png": item_face(False),
        "XuanZhongBan.png": item_face(True),
        "JinBi.png": draw.icon("coin", 44),
        "ZuanShi.png": draw.icon("diamond", 44),
        "CZ-ZuanShi.png": shop_icon("diamonds"),
        "CZ-JinBi.png": shop_icon("gold"),
        "CZ-ShengMing.png": shop_icon("hearts"),
        "CZ-DaoJuShangXianTu.png": shop_icon("slots"),
        "QianTuBiao.png": money_icon(),
        "JinPai.png": medal("gold", 1),
        "YinPai.png": medal("silver", 2),
        "TongPai.png": medal("bronze", 3),
        "XiangKuan.png": photo_frame(),
        "YesShenZhi.png": toggle(True),
        "NoSheZhi.png": toggle(False),
        "ZhongWenSheZhi.png": language_button("中文", flag_china),
        "YinWenSheZhi.png": language_button("English", flag_union),
    }
    for name, kind in zip(ITEM_CARDS, items.KINDS):
        pictures[name] = items.card(kind, CARD)
    for name, img in pictures.items():
        draw.save(img, os.path.join(out_dir, name))
    sheets.write_sheet(out_dir, "levelStar_effect.plist", level_shine_frames())
