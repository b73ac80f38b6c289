"""The game's ten layouts, written to assets/ with their device variants.

Run: python3 tools/layout/make_layouts.py [out_dir]   (default assets/)

Every screen is described in the 320 x 480 base units of zvui_writer.py. Tags named by the
screens' code come from the game's design; every other element (panels, ribbons, icons that
only decorate) carries tag -1. Labels show the Chinese dictionary word of their key, so a
layout looks right before the screen fills it; the screen writes the current language's word.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
from zvui_writer import button, label, layer, sprite, write_variants  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
INK = (92, 48, 18)
WHITE = (255, 255, 255)
GOLD = (255, 226, 120)
BROWN = (120, 64, 24)


def _load_words():
    words = {}
    path = os.path.join(ROOT, "assets", "language", "LanguageInfoCH.txt")
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = re.match(r"^\s*([^#\[=][^=]*?)\s*=\s*(.*?)\s*$", line)
            if match:
                words[match.group(1)] = match.group(2)
    return words


WORDS = _load_words()


def word(key):
    """The Chinese word of a dictionary key (the key itself when the file lacks it)."""
    return WORDS.get(key, key)


def _sheet_rect(sheet_png, plist, frame):
    """Texture rectangle (fractions) of one frame of a sprite sheet."""
    from PIL import Image
    width, height = Image.open(os.path.join(ROOT, "assets", sheet_png)).size
    text = open(os.path.join(ROOT, "assets", plist), encoding="utf-8").read()
    at = text.index(f"<key>{frame}</key>")
    x, y, w, h = map(int, re.search(r"\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}", text[at:]).groups())
    return (x / width, y / height, w / width, h / height)


# The ribbons stay below the top bar's lower border (its picture ends 46.5 points below the
# window's top on every screen) rather than covering it.
def title(text_key, y=412, tag=19, dock="c"):
    return [sprite(-1, "UI_Ribbon.png", 160, y, z=2, dock=dock),
            label(tag, word(text_key), 160, y + 3, 17, WHITE, z=3, shadow_color=(120, 10, 20),
                  dock=dock)]


def pill_button(tag, image, x, y, texts, size=15, scale=1.0, dock="c", z=2, disabled=None):
    """A wide button with its label(s) laid over it as separate top-level labels; the first
    text tag is the label, any second one a dark copy just below it that reads as depth."""
    elements = [button(tag, image, x, y, scale=scale, z=z, dock=dock, disabled=disabled)]
    for i, (text_tag, text) in enumerate(texts):
        if i == 0:
            elements.append(label(text_tag, text, x, y + 1, size, WHITE, z=z + 2,
                                  shadow_color=(20, 60, 10), dock=dock))
        else:
            elements.append(label(text_tag, text, x + 0.5, y - 0.5, size, (30, 80, 20), z=z + 1,
                                  shadow=(0, 0), dock=dock))
    return elements


def lives_row(y=382):
    """The five hearts (refilling from the bottom), the countdown and the buy-lives button."""
    elements = []
    for i, tag in enumerate((4, 8, 11, 13, 15)):
        x = 42 + i * 26
        elements.append(sprite(-1, "UI_HeartSlot.png", x, y - 12, anchor=(0.5, 0), z=2))
        elements.append(sprite(tag, "UI_Heart.png", x, y - 12, anchor=(0.5, 0), z=3,
                               visible=i < 3))
    elements.append(label(17, "05:20", 176, y, 13, (200, 90, 20), anchor=(0, 0.5), z=3,
                          shadow=(0, 0)))
    elements.append(button(10, "UI_Plus.png", 280, y, z=3))
    return elements


def page_panel():
    return [sprite(-1, "UI_Panel.png", 160, 226, scale=(1.1, 0.98), z=0)]


# ------------------------------------------------------------------ top bar

def top_bar():
    y = 456
    e = [sprite(-1, "UI_TopBar.png", 160, y, dock="t")]
    e.append(sprite(49, "UI_LevelStar.png", 20, y, scale=0.95, z=2, dock="t"))
    e.append(label(33, "12", 20, y - 1, 12, WHITE, z=3, shadow_color=BROWN, dock="t"))
    e.append(sprite(-1, "UI_ExpBack.png", 80, y, scale=(0.76, 0.8), z=1, dock="t"))
    e.append(sprite(50, "UI_ExpFill.png", 80 - 36.1, y, anchor=(0, 0.5), scale=(0.76, 0.8),
                    rect=(0, 0, 0.45, 1), z=2, dock="t"))
    e.append(label(51, "45%", 80, y, 9, WHITE, z=3, shadow_color=(20, 60, 10), dock="t"))
    for icon_tag, image, x, shadow_tag, text_tag, text, button_tag in (
            (5, "ZuanShi.png", 132, 3, 7, "1,280", 2), (46, "JinBi.png", 232, 9, 48, "36K", 43)):
        e.append(sprite(-1, "UI_Counter.png", x + 38, y, scale=(0.66, 0.8), z=1, dock="t"))
        e.append(sprite(icon_tag, image, x, y, z=3, dock="t"))
        e.append(label(shadow_tag, text, x + 38.5, y - 0.5, 12, (40, 20, 8), z=2, shadow=(0, 0),
                       dock="t"))
        e.append(label(text_tag, text, x + 38, y, 12, WHITE, z=3, shadow=(0, 0), dock="t"))
        e.append(button(button_tag, "UI_Plus.png", x + 76, y, scale=0.8, z=3, dock="t"))
    return e


# ------------------------------------------------------------------ item selection page

def item_page():
    e = page_panel() + title("道具选择界面题头") + lives_row()
    # list frame (1) with its cost footer (7) at the bottom; the list rises from the footer
    e.append(sprite(1, "UI_ListFrame.png", 160, 237, scale=(0.94, 0.92), z=1))
    e.append(sprite(7, "UI_ListHeader.png", 160, 131, scale=(0.94, 1.0), z=2))
    e.append(label(24, word("当前选中道具花费"), 40, 131, 11, WHITE, anchor=(0, 0.5), z=3,
                   shadow_color=(20, 40, 90)))
    e.append(sprite(-1, "JinBi.png", 178, 131, scale=0.7, z=3))
    e.append(label(2, "300", 190, 131, 12, GOLD, anchor=(0, 0.5), z=3, shadow_color=INK))
    e.append(sprite(-1, "ZuanShi.png", 238, 131, scale=0.7, z=3))
    e.append(label(6, "2", 250, 131, 12, (200, 240, 255), anchor=(0, 0.5), z=3,
                   shadow_color=(20, 40, 90)))
    # one row of three item cards; the page copies it for every row
    cards = []
    columns = ((63, 64, 65, 66, 18, 9, 21, 0), (29, 30, 31, 32, 16, 33, 44, 1),
               (38, 39, 40, 41, 34, 42, 45, 2))
    icons = ("DJ-ShenMiZhaDan.png", "DJ-KuaiSuTiShi.png", "DJ-ShiJianDaoLiu.png")
    names = ("道具1", "道具2", "道具3")
    for (name, currency, price, marker, btn, icon, mark, c) in columns:
        x = 160 + (c - 1) * 86
        chosen = c == 0
        cards += [
            # 70 + column: the card, the box its item's name stays inside
            sprite(70 + c, "UI_Card.png", x, 262, scale=(0.94, 0.9), z=1),
            sprite(marker, "ShanGuangXing.png", x + 20, 286, z=4, visible=chosen),
            sprite(icon, icons[c], x, 272, scale=0.72, z=2),
            sprite(mark, "UI_Check.png", x - 22, 290, scale=0.6, z=4, visible=chosen),
            label(name, word(names[c]), x, 243, 10, BROWN, z=3, shadow=(0, 0)),
            sprite(currency, "JinBi.png" if c != 1 else "ZuanShi.png", x - 16, 228, scale=0.6,
                   z=3),
            label(price, "300" if c != 1 else "2", x - 6, 228, 10, BROWN, anchor=(0, 0.5), z=3,
                  shadow=(0, 0)),
            button(btn, "XuanZhongBan.png" if chosen else "KaiQiBan.png", x + 22, 302,
                   scale=0.5, z=5),
        ]
    cards.append(sprite(92, "UI_InfoStrip.png", 160, 197, scale=(0.94, 0.8), z=1))
    cards.append(label(20, word("道具1作用说明"), 160, 197, 10, BROWN, z=2, shadow=(0, 0)))
    e.append(layer(14, 0, 0, z=3, children=cards))
    # carried items and the start row
    e.append(label(25, word("可携带道具显示") + " ", 40, 94, 12, BROWN, anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    e.append(label(23, "1/3", 128, 94, 12, BROWN, anchor=(0, 0.5), z=2, shadow=(0, 0)))
    e.append(button(26, "UI_Plus.png", 168, 94, z=2))
    e += pill_button(52, "UI_ButtonGreen.png", 160, 56, [(22, word("游戏开始按钮")),
                                                        (27, word("游戏开始按钮"))], size=17)
    e.append(button(56, "UI_Settings.png", 42, 56, z=2))
    e.append(button(59, "UI_Help.png", 278, 56, z=2))
    return e


# ------------------------------------------------------------------ contest page

def contest_page():
    e = page_panel() + title("限时比赛题头") + lives_row()
    e.append(label(26, word("奖励赛游戏标题"), 36, 360, 12, BROWN, anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    e.append(label(27, word("游戏剩余时间"), 132, 360, 11, BROWN, anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    e.append(label(29, "3天12小时", 206, 360, 12, (200, 40, 40), anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    e.append(label(33, word("比赛奖励"), 36, 338, 12, BROWN, anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    for i, (medal, tag, amount) in enumerate((("JinPai.png", 34, "500"),
                                              ("YinPai.png", 35, "300"),
                                              ("TongPai.png", 36, "100"))):
        x = 120 + i * 64
        e.append(sprite(-1, medal, x, 338, scale=0.4, z=2))
        e.append(sprite(-1, "ZuanShi.png", x + 16, 338, scale=0.55, z=2))
        e.append(label(tag, amount, x + 26, 338, 11, BROWN, anchor=(0, 0.5), z=2, shadow=(0, 0)))
    # list: header (5) on top, frame (1), own row (12) below
    e.append(sprite(1, "UI_ListFrame.png", 160, 226, scale=(0.94, 0.8), z=1))
    e.append(sprite(5, "UI_ListHeader.png", 160, 314, scale=(0.94, 0.8), z=2))
    e.append(sprite(12, "UI_Row.png", 160, 130, scale=(0.94, 0.85), z=2))
    # the place has room for "10K+" at its size before the photo
    e.append(label(6, "128", 50, 130, 13, (200, 40, 40), z=3, shadow=(0, 0)))
    e.append(button(7, "XiangKuan.png", 86, 130, scale=0.68, z=3))
    e.append(label(21, "玩家昵称", 112, 137, 11, BROWN, anchor=(0, 0.5), z=3, shadow=(0, 0)))
    e.append(label(9, "12,345", 112, 122, 11, (200, 90, 20), anchor=(0, 0.5), z=3,
                   shadow=(0, 0)))
    # an empty ranking says so in the middle of the list
    e.append(label(41, word("暂无成绩"), 160, 236, 12, (40, 70, 110), z=3, shadow=(0, 0),
                   visible=False))
    # the medal and the place sit inside the row's rounded left end
    rows = [sprite(-1, "UI_Row.png", 160, 281, scale=(0.94, 0.8), z=0),
            sprite(2, "JinPai.png", 50, 281, scale=0.42, z=1),
            label(28, "4", 50, 281, 13, BROWN, z=1, shadow=(0, 0), visible=False),
            sprite(20, "XiangKuan.png", 80, 281, scale=0.38, z=1),
            label(22, "第一名玩家", 102, 281, 11, BROWN, anchor=(0, 0.5), z=1, shadow=(0, 0)),
            label(25, "98,765", 280, 281, 12, (200, 90, 20), anchor=(1, 0.5), z=1,
                  shadow=(0, 0))]
    e.append(layer(0, 0, 0, z=3, children=rows))
    e += pill_button(52, "UI_ButtonGreen.png", 160, 62, [(24, word("继续挑战按钮")),
                                                        (39, word("继续挑战按钮"))], size=17)
    e.append(button(56, "UI_Share.png", 42, 62, z=2))
    e.append(button(59, "UI_Mail.png", 278, 62, z=2))
    return e


# ------------------------------------------------------------------ apps page

def apps_page():
    e = page_panel() + title("推荐界面题头")
    e.append(label(20, word("推荐界面说明"), 160, 384, 11, BROWN, z=2,
                   shadow=(0, 0)))
    e.append(sprite(1, "UI_ListFrame.png", 160, 230, scale=(0.94, 1.08), z=1))
    row = sprite(0, "UI_Row.png", 160, 328, scale=(0.94, 1.0), z=3, children=[
        sprite(10, "UI_AppIcon.png", 30, 26, scale=0.45, z=1),
        label(11, "钻石消消乐", 58, 39, 13, BROWN, anchor=(0, 0.5), z=1, shadow=(0, 0)),
        # the description takes up to two lines under the name
        label(12, "经典三消，轻松上手", 58, 17, 9, (130, 100, 80), anchor=(0, 0.5), z=1,
              shadow=(0, 0)),
        button(13, "UI_ButtonOrange.png", 228, 26, scale=0.5, z=2),
        label(15, word("下载按钮"), 228, 27, 12, WHITE, z=3, shadow_color=(150, 60, 10)),
    ])
    e.append(row)
    e += pill_button(52, "UI_ButtonGreen.png", 160, 62, [(24, word("刷新列表按钮"))], size=16)
    return e


# ------------------------------------------------------------------ shop

def contact_line(y):
    # 63: an unseen strip over the panel's inner area, the box the line's texts stay inside
    # (the numbers and the words have other lengths in other languages). The group starts
    # mid-line so that the longer English words and its number fit at the line's size.
    e = [sprite(63, "UI_InfoStrip.png", 160, y - 9, scale=(0.978, 1.6), z=1, opacity=0),
         label(60, word("客服"), 36, y, 10, BROWN, anchor=(0, 0.5), z=2, shadow=(0, 0)),
         label(37, "400-800-1234", 84, y, 10, (200, 90, 20), anchor=(0, 0.5), z=2,
               shadow=(0, 0)),
         label(61, word("玩家"), 160, y, 10, BROWN, anchor=(0, 0.5), z=2, shadow=(0, 0)),
         label(7, "123456789", 206, y, 10, (200, 90, 20), anchor=(0, 0.5), z=2, shadow=(0, 0)),
         label(62, word("官方网站") + " www.lumerath.example", 160, y - 18, 10, BROWN, z=2,
               shadow=(0, 0))]
    return e


def shop():
    e = [sprite(-1, "UI_Panel.png", 160, 238, scale=(1.1, 0.96), z=0)]
    e += title("购买金币", y=410)
    e.append(button(3, "UI_Close.png", 288, 410, z=4))
    # The list shows in the lower 532/672 of its area (tag 1), so the area is an unseen copy
    # of the frame reaching up behind the title, and the rows fill the frame that shows.
    e.append(sprite(-1, "UI_ListFrame.png", 160, 262, scale=(0.94, 1.0), z=1))
    e.append(sprite(1, "UI_ListFrame.png", 160, 295, scale=(0.94, 1.215), z=0, opacity=0))
    row = sprite(0, "UI_Row.png", 160, 360, scale=(0.9, 1.0), z=3, children=[
        sprite(10, "CZ-JinBi.png", 30, 26, scale=0.42, z=1),
        label(11, "x 5000", 56, 26, 13, BROWN, anchor=(0, 0.5), z=1, shadow=(0, 0)),
        sprite(2, "CZ-ZuanShi.png", 142, 26, scale=0.26, z=1),
        label(16, "10", 156, 26, 13, BROWN, anchor=(0, 0.5), z=1, shadow=(0, 0)),
        button(12, "UI_ButtonOrange.png", 226, 26, scale=0.5, z=2,
               disabled="UI_ButtonGrey.png"),
        label(15, word("购买按钮"), 226, 27, 12, WHITE, z=3, shadow_color=(150, 60, 10)),
    ])
    e.append(row)
    e += contact_line(112)
    return e


# ------------------------------------------------------------------ settings

def settings():
    e = [sprite(-1, "UI_Panel.png", 160, 238, scale=(1.1, 0.96), z=0)]
    e += title("系统设置界面题头", y=410)
    e.append(button(3, "UI_Close.png", 288, 410, z=4))
    rows = ((17, "音效选项", 366), (18, "语言选项", 312), (20, "通知选项", 258))
    for tag, key, y in rows:
        e.append(sprite(-1, "UI_InfoStrip.png", 160, y, scale=(1.0, 0.8), z=1))
        e.append(label(tag, word(key), 36, y, 13, BROWN, anchor=(0, 0.5), z=2, shadow=(0, 0)))
    e.append(sprite(-1, "UI_VolumeBack.png", 104, 366, anchor=(0, 0.5), scale=(0.9, 0.6), z=2))
    e.append(sprite(4, "UI_VolumeFill.png", 104, 366, anchor=(0, 0.5), scale=(0.9, 0.6),
                    rect=(0, 0, 0.7, 1), z=3))
    e.append(button(5, "UI_Knob.png", 104 + 0.7 * 162, 366, z=4))
    e.append(button(6, "ZhongWenSheZhi.png", 232, 312, scale=0.8, z=2))
    e.append(button(10, "YesShenZhi.png", 232, 258, scale=0.8, z=2))
    e.append(sprite(-1, "UI_InfoStrip.png", 160, 200, scale=(1.0, 0.8), z=1))
    e.append(label(21, word("当前版本") + " ", 36, 200, 12, BROWN, anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    e.append(label(8, "1.0.0", 100, 200, 12, (200, 90, 20), anchor=(0, 0.5), z=2,
                   shadow=(0, 0)))
    # wide enough for "Check for updates" at a size that reads on every screen
    e += pill_button(13, "UI_ButtonBlue.png", 230, 200, [(16, word("检测新版本")),
                                                        (0, word("检测新版本"))], size=10,
                     scale=(1.08, 0.66), disabled="UI_ButtonGrey.png")
    e += contact_line(112)
    return e


# ------------------------------------------------------------------ help (and inbox)

HELP_LINES = tuple(f"游戏帮助内容{i}" for i in range(1, 6))


def help_popup():
    e = [sprite(-1, "UI_Panel.png", 160, 238, scale=(1.1, 0.96), z=0)]
    e += title("游戏帮助界面题头", y=410)
    e.append(button(3, "UI_Close.png", 288, 410, z=4))
    e.append(sprite(1, "UI_ListFrame.png", 160, 236, scale=(0.94, 1.2), z=1))
    for i, key in enumerate(HELP_LINES):
        e.append(label(20 + i, word(key), 36, 360 - i * 28, 11, (40, 70, 110), anchor=(0, 0.5), z=2,
                       shadow=(0, 0)))
    # template of one mail row for the inbox face; hidden while the help text shows
    row = sprite(0, "UI_Row.png", 160, 190, z=3, visible=False, children=[
        sprite(10, "ZuanShi.png", 30, 26, z=1),
        label(11, word("邮件奖励名次").replace("%d", "1"), 56, 34, 12, BROWN, anchor=(0, 0.5), z=1, shadow=(0, 0)),
        label(12, "x 500", 56, 16, 10, (200, 90, 20), anchor=(0, 0.5), z=1, shadow=(0, 0)),
        button(13, "UI_ButtonOrange.png", 226, 26, scale=0.5, z=2),
        label(15, word("确定按钮"), 226, 27, 12, WHITE, z=3, shadow_color=(150, 60, 10)),
    ])
    e.append(row)
    # the confirm text has its own tag: 20 to 24 are the rule lines
    e += pill_button(52, "UI_ButtonGreen.png", 160, 70, [(25, word("确定按钮"))], size=16)
    return e


# ------------------------------------------------------------------ round

def round_screen():
    e = [sprite(-1, "UI_ScoreBox.png", 96, 454, z=1, dock="t"),
         sprite(-1, "UI_LevelStar.png", 46, 454, scale=0.6, z=2, dock="t"),
         label(11, "12580", 104, 454, 17, GOLD, z=3, shadow_color=(60, 20, 0), dock="t"),
         button(8, "UI_Pause.png", 286, 454, z=3, dock="t"),
         sprite(-1, "UI_TimeBack.png", 150, 424, z=1, dock="t"),
         sprite(13, "UI_TimeFill.png", 150 - 127, 424, anchor=(0, 0.5), rect=(0, 0, 0.75, 1), z=2,
                dock="t"),
         sprite(-1, "UI_LampOff.png", 0, 0, visible=False)]
    e.append(label(29, "45", 300, 424, 15, WHITE, z=3, shadow_color=INK, dock="t"))
    for i, tag in enumerate((3, 4, 5, 6, 7, 34, 35)):
        x = 100 + i * 20
        e.append(sprite(-1, "UI_LampOff.png", x, 398, z=1, dock="t"))
        e.append(sprite(tag, "UI_LampOn.png", x, 398, z=2, visible=i < 3, dock="t"))
    # On the taller phones the board keeps to the middle of the space below the lamps rather
    # than to the bottom edge, so no wide empty band opens between the lamps and the board.
    e.append(sprite(-1, "UI_Board.png", 160, 200, z=0, dock="c"))
    e.append(layer(14, 0, 0, z=1, dock="c"))
    colours = ("HongSe.png", "HuangSe.png", "LanSe.png", "LuiSe.png", "ZiSe.png")
    for row in range(2):
        for col in range(7):
            tag = 15 + row * 7 + col
            e.append(sprite(tag, colours[(col * 3 + row * 2) % 5], 28 + col * 44, 46 + (7 - row) * 44,
                            z=2, dock="c"))
    panel = sprite(9, "UI_PanelSmall.png", 160, 240, z=10, visible=False, children=[
        label(41, word("游戏暂停标题"), 140, 150, 17, BROWN, z=2, shadow=(0, 0)),
    ])
    for i, (btn, text_tag, shadow_tag, key, image) in enumerate((
            (10, 32, 38, "继续游戏按钮", "UI_ButtonGreen.png"),
            (33, 36, 39, "重新开始按钮", "UI_ButtonOrange.png"),
            (37, 40, 42, "主菜单按钮", "UI_ButtonBlue.png"))):
        y = 112 - i * 36
        panel["children"].append(button(btn, image, 140, y, scale=(0.8, 0.62), z=1))
        panel["children"].append(label(shadow_tag, word(key), 140.5, y - 0.5, 13, (40, 40, 40),
                                       z=2, shadow=(0, 0)))
        panel["children"].append(label(text_tag, word(key), 140, y + 0.5, 13, WHITE, z=3,
                                       shadow=(0, 0)))
    e.append(panel)
    return e


# ------------------------------------------------------------------ round results

def results():
    actor = lambda frame: _sheet_rect("ZN_GE_actor.png", "ZN_GE_actor.plist", frame)  # noqa
    e = [sprite(0, "UI_Panel.png", 160, 236, scale=(1.1, 0.96), z=0),
         sprite(3, "UI_Rays.png", 160, 372, scale=0.5, z=1, opacity=200),
         sprite(4, "UI_LevelStar.png", 78, 382, scale=0.7, z=2),
         sprite(5, "UI_LevelStar.png", 242, 382, scale=0.7, z=2),
         sprite(6, "ZN_GE_actor.png", 160, 376, rect=actor("XinXiang1.png"), scale=0.9, z=3)]
    e.append(sprite(10, "ShuZi1.png", 160, 304, rect=(6 / 16, 0, 10 / 16, 1), scale=0.55, z=3))
    # the image at index 6 is the new-record badge; the data manager swaps it by language
    # large enough that "New Record!" reads on a phone
    e.append(sprite(8, "XinJiLu_CH.png", 250, 334, scale=0.56, z=5))
    e.append(sprite(9, "ShanGuangXing.png", 290, 350, z=6))
    e.append(label(11, word("历史最高"), 156, 268, 12, BROWN, anchor=(1, 0.5), z=3,
                   shadow=(0, 0)))
    e.append(label(12, "23,456", 164, 268, 12, (200, 90, 20), anchor=(0, 0.5), z=3,
                   shadow=(0, 0)))
    e.append(sprite(-1, "UI_InfoStrip.png", 160, 232, scale=(1.0, 0.9), z=2))
    e.append(layer(13, 0, 0, z=3, children=[
        sprite(-1, "UI_LevelStar.png", 58, 232, scale=0.42, z=1),
        label(20, "+ 120", 74, 232, 13, (60, 150, 40), anchor=(0, 0.5), z=1, shadow=(0, 0)),
        sprite(-1, "JinBi.png", 178, 232, scale=0.75, z=1),
        label(15, "+ 350", 194, 232, 13, (200, 120, 0), anchor=(0, 0.5), z=1, shadow=(0, 0))]))
    # a level-up shows its line (26) with the diamond reward of the new level beside it
    e.append(label(26, word("升级提示"), 116, 198, 14, (200, 40, 40), z=3, shadow=(0, 0)))
    e.append(layer(18, 0, 0, z=3, children=[
        sprite(-1, "ZuanShi.png", 196, 198, scale=0.75, z=1),
        label(19, "+ 5", 212, 198, 13, (40, 110, 200), anchor=(0, 0.5), z=1, shadow=(0, 0))]))
    e.append(sprite(7, "ZN_GE_actor.png", 84, 158, rect=actor("dd1.png"), scale=0.8, z=3))
    e.append(label(21, word("等级对分数加成显示"), 176, 158, 12, BROWN, z=3, shadow=(0, 0)))
    e.append(label(22, "10%", 244, 158, 13, (200, 40, 40), z=3, shadow=(0, 0)))
    e += pill_button(52, "UI_ButtonGreen.png", 108, 78, [(16, word("再玩一次按钮")),
                                                        (24, word("再玩一次按钮"))],
                     size=15, scale=0.85)
    e += pill_button(59, "UI_ButtonOrange.png", 230, 78, [(25, word("限时比赛题头"))], size=14,
                     scale=0.75)
    return e


# ------------------------------------------------------------------ nickname entry

def nickname():
    # The menu centres node 0 and scales it by the screen (1.67 on a 640 x 960 phone), so its
    # children are laid out in the frame picture's own small units.
    frame = sprite(0, "UI_NickPanel.png", 160, 250, scale=1.67, z=1, children=[
        label(5, word("设置昵称框题头"), 82, 88, 10, BROWN, z=2, shadow=(0, 0)),
        sprite(1, "UI_InputBox.png", 82, 60, scale=(0.6, 0.55), z=1),
        sprite(3, "UI_Close.png", 154, 96, scale=0.4, z=3),
        button(2, "UI_ButtonGreen.png", 82, 26, scale=(0.45, 0.4), z=2),
        label(4, word("昵称确定"), 82.3, 25.7, 9, (30, 80, 20), z=3, shadow=(0, 0)),
        label(7, word("昵称确定"), 82, 26.5, 9, WHITE, z=4, shadow=(0, 0)),
    ])
    return [frame]


LAYOUTS = {
    "XuanZheDaoJu.zvui": (item_page, ()),
    "XiTongSheZhi.zvui": (settings, ()),
    "YouXiBangZhu.zvui": (help_popup, ()),
    "XianShiBiSai.zvui": (contest_page, ()),
    "TuiJian.zvui": (apps_page, ()),
    "GouMaiJinBi.zvui": (shop, ()),
    "YouXiZhong.zvui": (round_screen, ()),
    "YouXiJieShu.zvui": (results, ("UI_Panel.png", "UI_Rays.png", "UI_LevelStar.png",
                                   "ZN_GE_actor.png", "ShuZi1.png", "ShanGuangXing.png",
                                   "XinJiLu_CH.png")),
    "DengRuNiChen.zvui": (nickname, ()),
    "DanDuAnNiu.zvui": (top_bar, ()),
}


def main():
    from output_folder import output_folder
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir", nargs="?", type=output_folder, default=os.path.join(ROOT, "assets"),
                        help="output folder (default: assets/)")
    out_dir = parser.parse_args().out_dir
    os.makedirs(out_dir, exist_ok=True)
    for name, (describe, fixed_images) in LAYOUTS.items():
        write_variants(out_dir, name, describe(), fixed_images)


if __name__ == "__main__":
    main()
