"""Checks the committed assets against what the game loads: every named file exists, sheets
and particle files parse and point at real textures, the image fonts match their readers'
layouts, the diamonds can be told apart by shape and colour, and the sounds are playable
MP3 files of a fitting length.

Run from the repository root: /usr/bin/python3 tests/tools/assets/check_assets.py
"""

import colorsys
import os
import plistlib
import re
import sys
import unittest

from PIL import Image, ImageChops

ROOT = os.getcwd()
ASSETS = os.path.join(ROOT, "assets")
# The list of named files lives beside the repository; LUMERATH_ASSET_NAMES may point elsewhere.
NAME_LIST = os.environ.get("LUMERATH_ASSET_NAMES", os.path.join(ROOT, "..", "shared", "asset-names.md"))

# Numbered families and the numbers the game asks for.
FAMILIES = {
    "Sound_%dEliminate.mp3": range(1, 8),
    "BianHuo%d.png": range(1, 3),
    "XiaHuo%d.png": range(1, 3),
    "CaiYun%d.png": range(1, 5),
    "DaBao%d.png": range(1, 4),
    "XiaoBao%d.png": range(1, 5),
    "TiShi%d.png": range(1, 5),
    "DengJi%d.png": range(1, 6),
    "XinXiang%d.png": range(1, 13),
}
# Written at run time (downloads, photos) or made by the layout scripts, not by the pipeline.
NOT_OURS = re.compile(r"^(Icon%d\.png|head.*\.jpg|headTmp\.jpg|.*\.zvui)$")

SOUNDS = ["Sound_BlackHole1.mp3", "Sound_BlackHole2.mp3", "Sound_Buyitem.mp3", "Sound_Click.mp3",
          "Sound_Crystal.mp3", "Sound_GameEndCount.mp3", "Sound_GameEndExp.mp3", "Sound_GameEndLvup.mp3",
          "Sound_GameEndNewScore.mp3", "Sound_GameTimer.mp3", "Sound_GemGenrate.mp3", "Sound_GetBonus.mp3",
          "Sound_GetLife.mp3", "Sound_MagicBomb.mp3", "Sound_MagicSpread1.mp3", "Sound_MagicSpread2.mp3",
          "Sound_SupermodeEffect.mp3", "Sound_SupermodeEliminate.mp3", "Sound_TimeMachine.mp3",
          "Sound_YanhuaNew.mp3", "Voice_Go.mp3", "Voice_Ready.mp3"]
PICTURES = ["BaoChuDaoJu.png", "CZ-DaoJuShangXianTu.png", "CZ-JinBi.png", "CZ-ShengMing.png", "CZ-ZuanShi.png",
            "DJ-ChaoJiFangKuai.png", "DJ-KuaiSuTiShi.png", "DJ-MoLiCiChang.png", "DJ-SeCaiFeiJian.png",
            "DJ-ShenMiZhaDan.png", "DJ-ShiJianDaoLiu.png", "DazuRO_Font.png", "DiTu.png", "Dian.png",
            "FangXingQuYu.png", "HeiDong.png", "HongSe.png", "HuangSe.png", "HuiSe.png", "JinBi.png", "JinPai.png",
            "KaiQiBan.png", "LanSe.png", "LuiSe.png", "NoSheZhi.png", "QianTuBiao.png", "ShanGuangXing.png",
            "ShanXing.png", "ShuZi.png", "ShuZi1.png", "TX-CaiPing.png", "TX-HeiDong.png", "TX-MoFang.png",
            "TX-ShiJian.png", "TX-ZhaDan.png", "TongPai.png", "WeiJieSuo.png", "XiangKuan.png", "XuanZhongBan.png",
            "YesShenZhi.png", "YinPai.png", "YinWenSheZhi.png", "ZhongWenSheZhi.png", "ZiSe.png", "ZuanShi.png",
            "dd1.png", "dd2.png", "dd3.png", "lightning.png"]


def expand(name):
    return [name % n for n in FAMILIES[name]] if name in FAMILIES else [name]


def family_names(*names):
    return [n for name in names for n in expand(name)]


# Frames each sheet must hold because the game looks them up or animates them.
SHEET_FRAMES = {
    "ZN_GP_Effect.plist": family_names("XiaoBao%d.png", "DaBao%d.png", "TiShi%d.png", "BianHuo%d.png",
                                       "XiaHuo%d.png", "CaiYun%d.png") +
    ["TX-ZhaDan.png", "TX-ShiJian.png", "TX-CaiPing.png", "TX-HeiDong.png", "TX-MoFang.png",
     "BaoChuDaoJu.png", "FangXingQuYu.png", "HeiDong.png", "lightning.png"],
    "ZN_GE_actor.plist": family_names("XinXiang%d.png") + ["dd1.png", "dd2.png", "dd3.png"],
    "levelStar_effect.plist": family_names("DengJi%d.png"),
}
PARTICLE_FILES = ["ExplodingRing.plist"]

# The image font's reader: rows of character, width, height; rows start at x = 2 with a gap
# of 2, each row 2 below the tallest character of the row above.
DAZURO_TABLE = """
0 56 53, 1 28 53, 2 54 53, 3 54 53, 4 56 53, 5 54 53, 6 56 53, 7 56 53, 8 56 53
9 56 53, A 69 74, B 61 74, C 61 76, D 67 74, E 55 74, F 55 74, G 67 74
H 67 74, I 33 74, J 37 76, K 63 74, L 53 74, M 73 74, N 67 74, O 71 76
P 63 74, Q 71 76, R 61 74, S 45 76, T 57 74, U 63 74, V 63 74
W 81 74, X 59 74, Y 63 74, Z 53 74, a 58 57, b 58 75, c 46 59, d 58 75
e 52 59, f 42 75, g 56 65, h 56 75, i 30 73, j 36 81, k 58 75, l 32 73, m 72 57, n 54 57
o 54 57, p 58 65, q 58 67, r 42 57, s 40 61, t 44 69, u 56 57, v 54 57, w 72 57
x 52 57, y 56 65, z 50 57
"""

MP3_BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]


def asset(name):
    return os.path.join(ASSETS, name)


def parse_rect(text):
    numbers = [int(v) for v in re.findall(r"-?\d+", text)]
    return tuple(numbers)


def dazuro_rects():
    rects = {}
    y = 2
    for line in DAZURO_TABLE.strip().splitlines():
        x, tallest = 2, 0
        for entry in line.split(","):
            ch, w, h = entry.split()
            rects[ch] = (x, y, int(w), int(h))
            x += int(w) + 2
            tallest = max(tallest, int(h))
        y += tallest + 2
    return rects


def alpha_box(img, box):
    return img.getchannel("A").crop(box).getbbox()


def mp3_info(path):
    """(sample rate, bitrate kbps, duration s) of a constant-bitrate MPEG-1 layer III file."""
    with open(path, "rb") as f:
        data = f.read()
    start = 0
    if data[:3] == b"ID3":
        size = (data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]
        start = 10 + size
    header = data[start:start + 4]
    if len(header) < 4 or header[0] != 0xFF or (header[1] & 0xE0) != 0xE0:
        return None
    version = (header[1] >> 3) & 3
    layer = (header[1] >> 1) & 3
    if version != 3 or layer != 1:
        return None
    bitrate = MP3_BITRATES[header[2] >> 4]
    rate = [44100, 48000, 32000, 0][(header[2] >> 2) & 3]
    return rate, bitrate, (len(data) - start) * 8 / (bitrate * 1000)


class NamedFiles(unittest.TestCase):
    def test_every_named_file_exists(self):
        missing = [n for n in family_names(*SOUNDS, *PICTURES, *FAMILIES, *SHEET_FRAMES, *PARTICLE_FILES)
                   if not os.path.isfile(asset(n))]
        self.assertEqual(missing, [])

    def test_name_list_has_no_name_we_do_not_make(self):
        if not os.path.isfile(NAME_LIST):
            self.skipTest("no asset-names.md beside the repository")
        with open(NAME_LIST, encoding="utf-8") as f:
            listed = set(re.findall(r"^- `([^`]+)`", f.read(), re.M))
        known = set(SOUNDS) | set(PICTURES) | set(FAMILIES) | set(SHEET_FRAMES) | set(PARTICLE_FILES)
        known |= {n for name in FAMILIES for n in expand(name)}
        unknown = sorted(n for n in listed if n not in known and not NOT_OURS.match(n))
        self.assertEqual(unknown, [])

    def test_pictures_are_drawn_and_fit_the_screen(self):
        for name in family_names(*PICTURES, *FAMILIES):
            if not name.endswith(".png"):
                continue
            with self.subTest(name=name), Image.open(asset(name)) as img:
                self.assertEqual(img.format, "PNG")
                self.assertLessEqual(max(img.size), 1024)
                self.assertIsNotNone(img.convert("RGBA").getchannel("A").getbbox(), "fully transparent")

    def test_banner_list_names_existing_pictures_for_both_languages(self):
        with open(asset("banner-names.txt"), encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        keys = {}
        for row in rows:
            self.assertEqual(len(row), 3, row)
            keys[row[0]] = row[1:]
            for name in row[1:]:
                self.assertTrue(os.path.isfile(asset(name)), name)
            self.assertNotEqual(row[1], row[2])
        for key in ("图片准备", "图片开始", "图片时间结束"):
            self.assertIn(key, keys)


class Sheets(unittest.TestCase):
    def load(self, name):
        with open(asset(name), "rb") as f:
            return plistlib.load(f)

    def test_sheets_hold_every_needed_frame_inside_their_texture(self):
        for sheet, needed in SHEET_FRAMES.items():
            with self.subTest(sheet=sheet):
                doc = self.load(sheet)
                meta = doc["metadata"]
                self.assertEqual(meta["format"], 2)
                texture = Image.open(asset(meta["textureFileName"])).convert("RGBA")
                self.assertEqual(parse_rect(meta["size"]), texture.size)
                frames = doc["frames"]
                self.assertEqual(sorted(set(needed) - set(frames)), [])
                boxes = []
                for name, entry in frames.items():
                    x, y, w, h = parse_rect(entry["frame"])
                    self.assertTrue(0 <= x and 0 <= y and x + w <= texture.width and y + h <= texture.height, name)
                    self.assertEqual(parse_rect(entry["sourceSize"]), (w, h), name)
                    self.assertEqual(parse_rect(entry["offset"]), (0, 0), name)
                    self.assertIs(entry["rotated"], False, name)
                    self.assertIsNotNone(alpha_box(texture, (x, y, x + w, y + h)), name + " is empty")
                    boxes.append((name, x, y, x + w, y + h))
                for i, a in enumerate(boxes):
                    for b in boxes[i + 1:]:
                        overlap = a[1] < b[3] and b[1] < a[3] and a[2] < b[4] and b[2] < a[4]
                        self.assertFalse(overlap, f"{a[0]} overlaps {b[0]}")

    def test_sheet_frames_match_the_single_pictures(self):
        # A sprite made from a file name and one made from the sheet's frame must look alike.
        for sheet in SHEET_FRAMES:
            doc = self.load(sheet)
            texture = Image.open(asset(doc["metadata"]["textureFileName"])).convert("RGBA")
            for name, entry in doc["frames"].items():
                if not os.path.isfile(asset(name)):
                    continue
                with self.subTest(frame=name):
                    x, y, w, h = parse_rect(entry["frame"])
                    single = Image.open(asset(name)).convert("RGBA")
                    self.assertIsNone(ImageChops.difference(texture.crop((x, y, x + w, y + h)), single).getbbox())

    def test_particle_files_are_complete(self):
        needed_numbers = ["maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed",
                          "speedVariance", "gravityx", "gravityy", "radialAcceleration", "tangentialAcceleration",
                          "particleLifespan", "particleLifespanVariance", "startParticleSize",
                          "finishParticleSize", "startColorRed", "startColorGreen", "startColorBlue",
                          "startColorAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
                          "finishColorAlpha", "sourcePositionVariancex", "sourcePositionVariancey",
                          "blendFuncSource", "blendFuncDestination"]
        gl_blend = {0, 1, 768, 769, 770, 771, 772, 773, 774, 775}
        for name in PARTICLE_FILES:
            with self.subTest(file=name):
                doc = self.load(name)
                for key in needed_numbers:
                    self.assertIn(key, doc)
                    self.assertIsInstance(doc[key], (int, float), key)
                    self.assertNotIsInstance(doc[key], bool, key)
                self.assertEqual(doc["emitterType"], 0)
                self.assertGreater(doc["maxParticles"], 0)
                self.assertGreater(doc["particleLifespan"], 0)
                self.assertIn(doc["blendFuncSource"], gl_blend)
                self.assertIn(doc["blendFuncDestination"], gl_blend)
                for key in needed_numbers:
                    if key.startswith(("startColor", "finishColor")):
                        self.assertTrue(0.0 <= doc[key] <= 1.0, key)
                self.assertTrue(os.path.isfile(asset(doc["textureFileName"])))


class ImageFonts(unittest.TestCase):
    def test_atlas_glyphs_fill_their_table_boxes_and_nothing_else(self):
        atlas = Image.open(asset("DazuRO_Font.png")).convert("RGBA")
        rects = dazuro_rects()
        self.assertEqual(rects["0"], (2, 2, 56, 53))
        self.assertEqual(rects["9"], (2, 57, 56, 53))
        self.assertEqual(rects["A"], (60, 57, 69, 74))
        self.assertEqual(rects["z"], (114, 522, 50, 57))
        ink_outside = atlas.getchannel("A").copy()
        for ch, (x, y, w, h) in rects.items():
            with self.subTest(char=ch):
                self.assertLessEqual(x + w, atlas.width)
                self.assertLessEqual(y + h, atlas.height)
                box = alpha_box(atlas, (x, y, x + w, y + h))
                self.assertIsNotNone(box)
                # the glyph is drawn to its box's size, not lost in a corner of it
                self.assertGreaterEqual(box[2] - box[0], w * 0.6)
                self.assertGreaterEqual(box[3] - box[1], h * 0.75)
            ink_outside.paste(0, (x, y, x + w, y + h))
        self.assertIsNone(ink_outside.point(lambda v: 255 if v > 8 else 0).getbbox(), "ink between glyphs")

    def test_number_strips_have_sixteen_separate_glyphs(self):
        for name in ("ShuZi.png", "ShuZi1.png"):
            with self.subTest(strip=name):
                strip = Image.open(asset(name)).convert("RGBA")
                self.assertEqual(strip.width % 16, 0)
                cell = strip.width // 16
                alpha = strip.getchannel("A").point(lambda v: 255 if v > 16 else 0)  # visible ink
                widths = []
                for i in range(16):
                    box = alpha.crop((i * cell, 0, (i + 1) * cell, strip.height)).getbbox()
                    self.assertIsNotNone(box, f"glyph {i} is empty")
                    self.assertGreater(box[0], 0, f"glyph {i} touches its left neighbour")
                    self.assertLess(box[2], cell, f"glyph {i} touches its right neighbour")
                    widths.append(box[2] - box[0])
                # '*' '+' ',' '-' '.' '/' then the digits: the comma and point are the narrow ones
                self.assertLess(widths[2], min(widths[6:]))
                self.assertLess(widths[4], min(widths[6:]))


class Diamonds(unittest.TestCase):
    COLOURS = [("HongSe.png", 0), ("HuangSe.png", 50), ("LanSe.png", 220), ("LuiSe.png", 120), ("ZiSe.png", 280)]

    def silhouette(self, name):
        return Image.open(asset(name)).convert("RGBA").getchannel("A").point(lambda v: 255 if v > 128 else 0)

    def test_each_colour_has_its_own_shape(self):
        # The grey flash stands in for any colour, so only the five colours must differ.
        masks = {n: self.silhouette(n) for n in [n for n, _ in self.COLOURS] + ["HuiSe.png"]}
        sizes = {m.size for m in masks.values()}
        self.assertEqual(len(sizes), 1, "diamond pictures differ in size")
        names = [n for n, _ in self.COLOURS]
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                both = ImageChops.multiply(masks[a], masks[b]).histogram()[255]
                either = ImageChops.lighter(masks[a], masks[b]).histogram()[255]
                with self.subTest(pair=(a, b)):
                    self.assertLess(both / either, 0.85, "silhouettes too alike")

    def test_each_colour_reads_as_its_colour(self):
        for name, hue in self.COLOURS + [("HuiSe.png", None)]:
            with self.subTest(name=name):
                img = Image.open(asset(name)).convert("RGBA")
                r = g = b = n = 0
                for pr, pg, pb, pa in img.getdata():
                    if pa > 200:
                        r, g, b, n = r + pr, g + pg, b + pb, n + 1
                h, s, _ = colorsys.rgb_to_hsv(r / n / 255, g / n / 255, b / n / 255)
                if hue is None:
                    self.assertLess(s, 0.15)
                    continue
                self.assertGreater(s, 0.35)
                distance = min(abs(h * 360 - hue), 360 - abs(h * 360 - hue))
                self.assertLess(distance, 30)


class Sounds(unittest.TestCase):
    def test_sounds_are_mp3_of_fitting_length(self):
        for name in family_names(*SOUNDS, "Sound_%dEliminate.mp3"):
            with self.subTest(sound=name):
                info = mp3_info(asset(name))
                self.assertIsNotNone(info, "not an MPEG-1 layer III file")
                rate, bitrate, seconds = info
                self.assertEqual(rate, 44100)
                self.assertGreater(seconds, 0.03)
                # only the countdown spans the round's last ten seconds; effects stay short
                if name == "Sound_GameTimer.mp3":
                    self.assertGreater(seconds, 9.5)
                    self.assertLess(seconds, 11.0)
                else:
                    self.assertLess(seconds, 3.0)

    def test_chain_steps_sound_different(self):
        contents = set()
        for n in FAMILIES["Sound_%dEliminate.mp3"]:
            with open(asset(f"Sound_{n}Eliminate.mp3"), "rb") as f:
                contents.add(f.read())
        self.assertEqual(len(contents), len(FAMILIES["Sound_%dEliminate.mp3"]))


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=1).result
    sys.exit(0 if result.wasSuccessful() else 1)
