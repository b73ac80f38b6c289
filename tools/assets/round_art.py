"""The round's effect frames, packed into the sheet "ZN_GP_Effect.plist": removal bursts,
the hint, super-mode flames, item icons and item effects.

Effect sprites are drawn at about 0.83 of their pixel size on a 640 x 960 screen (they are
scaled for a 768-unit tall tablet), so sizes here are chosen to look right after that."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import draw
import gems
import items
import sheets

SHEET = "ZN_GP_Effect.plist"
CELL = gems.GEM_SIZE

# Board icon file for each item type that can sit on the board.
BOARD_ICONS = {
    "TX-ZhaDan.png": "bomb",
    "TX-ShiJian.png": "rewind",
    "TX-CaiPing.png": "spread",
    "TX-HeiDong.png": "blackhole",
    "TX-MoFang.png": "crystal",
}


def _shards(size, progress, color, count, seed, spread=0.46, shard=0.13):
    """Burst frame: a flash and shards flying outwards; progress 0..1 along the burst."""
    s = size
    img = draw.canvas(s, s)
    rng = random.Random(seed)
    light, base, dark = draw.tones(color)
    flash_r = s * (0.18 + 0.3 * progress)
    flash_alpha = int(255 * (1 - progress) ** 1.6)
    flash = draw.ellipse_mask((s, s), (s / 2 - flash_r, s / 2 - flash_r, s / 2 + flash_r, s / 2 + flash_r))
    flash = flash.filter(ImageFilter.GaussianBlur(s / 14))
    flash_paint = draw.radial_gradient((s, s), [draw.WHITE, draw.WHITE, light, draw.rgba(light, 0)], radius=0.5)
    img = Image.alpha_composite(img, draw.fill(flash.point(lambda v: v * flash_alpha // 255), flash_paint))
    ring_r = s * (0.15 + spread * progress)
    ring = draw.canvas(s, s)
    ImageDraw.Draw(ring).ellipse([s / 2 - ring_r, s / 2 - ring_r, s / 2 + ring_r, s / 2 + ring_r],
                                 outline=draw.rgba(light, int(255 * (1 - progress ** 2))), width=max(2, int(s * 0.05 * (1 - progress)) + 1))
    img = Image.alpha_composite(img, ring.filter(ImageFilter.GaussianBlur(1)))
    for i in range(count):
        a = 2 * math.pi * i / count + rng.uniform(-0.2, 0.2)
        r = s * (0.08 + spread * progress * rng.uniform(0.8, 1.05))
        cx, cy = s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)
        k = s * shard * (1 - 0.6 * progress) * rng.uniform(0.7, 1.2)
        spin = a + progress * 3
        pts = [(cx + k * math.cos(spin + j * 2.1), cy + k * math.sin(spin + j * 2.1) * 0.8) for j in range(3)]
        piece = draw.polygon_mask((s, s), pts)
        tone = light if i % 2 else base
        piece_img = draw.fill(piece, draw.rgba(tone, int(255 * (1 - progress ** 3))))
        img = Image.alpha_composite(img, piece_img)
    for i in range(count // 2):
        a = rng.uniform(0, 2 * math.pi)
        r = s * spread * progress * rng.uniform(0.3, 1.0)
        spark = draw.sparkle(max(6, int(s * 0.2 * (1 - progress * 0.5))))
        spark = draw.multiply_alpha(spark, Image.new("L", spark.size, int(255 * (1 - progress ** 2))))
        img = draw.paste_centered(img, spark, (s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    return img


def small_bursts():
    steps = [0.15, 0.4, 0.68, 0.92]
    return {f"XiaoBao{i + 1}.png": _shards(CELL, p, "yellow", 8, 11) for i, p in enumerate(steps)}


def big_bursts():
    size = int(CELL * 1.6)
    steps = [0.2, 0.55, 0.9]
    frames = {}
    for i, p in enumerate(steps):
        img = _shards(size, p, "orange", 12, 23, spread=0.44, shard=0.1)
        star = draw.sparkle(int(size * (0.9 - 0.4 * p)), (255, 230, 120), rays=8, thickness=0.2)
        star = draw.multiply_alpha(star, Image.new("L", star.size, int(255 * (1 - p))))
        frames[f"DaBao{i + 1}.png"] = draw.paste_centered(img, star, (size / 2, size / 2))
    return frames


def hints():
    """Four frames of a glowing ring that breathes and a sparkle that circles it."""
    s = CELL
    frames = {}
    for i in range(4):
        phase = i / 4
        img = draw.canvas(s, s)
        pulse = 0.5 + 0.5 * math.sin(2 * math.pi * phase)
        r = s * (0.40 + 0.04 * pulse)
        ring = draw.canvas(s, s)
        ImageDraw.Draw(ring).ellipse([s / 2 - r, s / 2 - r, s / 2 + r, s / 2 + r],
                                     outline=(255, 255, 210, 255), width=max(3, s // 16))
        img = Image.alpha_composite(img, draw.glow_of(ring, (255, 230, 90), s / 14, 1.2 + pulse))
        img = Image.alpha_composite(img, ring)
        a = 2 * math.pi * phase - math.pi / 2
        for k, scale in ((0, 0.34), (math.pi, 0.22)):
            img = draw.paste_centered(img, draw.sparkle(int(s * scale), (255, 240, 150)),
                                      (s / 2 + r * math.cos(a + k), s / 2 + r * math.sin(a + k)))
        frames[f"TiShi{i + 1}.png"] = img
    return frames


def _flame_strip(length, depth, tongues, seed, phase):
    """Flames rising from the bottom edge of a length x depth strip."""
    img = draw.canvas(length, depth)
    rng = random.Random(seed)
    layers = [((255, 80, 20), 1.0), ((255, 170, 40), 0.72), ((255, 246, 170), 0.42)]
    bases = [(rng.uniform(0.6, 1.0), rng.uniform(0, 2 * math.pi)) for _ in range(tongues)]
    for color, height_scale in layers:
        pts = [(0, depth)]
        for i in range(tongues * 8 + 1):
            t = i / (tongues * 8)
            x = t * length
            k = min(tongues - 1, int(t * tongues))
            local = (t * tongues) % 1
            amp, ph = bases[k]
            flicker = 0.75 + 0.25 * math.sin(ph + phase * math.pi * 2 + k)
            tip = math.sin(math.pi * local) ** 1.6
            y = depth - depth * height_scale * (0.08 + 0.9 * tip * amp * flicker)
            pts.append((x, y))
        pts.append((length, depth))
        mask = draw.polygon_mask((length, depth), pts)
        img = Image.alpha_composite(img, draw.fill(mask.filter(ImageFilter.GaussianBlur(1.5)), color))
    glow = draw.glow_of(img, (255, 120, 20), depth / 10, 0.8)
    img = Image.alpha_composite(glow, img)
    # Slightly see-through, so the board's edge diamonds still show behind the fire.
    return draw.multiply_alpha(img, Image.new("L", img.size, 225))


def flames():
    """Side flames stand at the left edge and climb the full height; the bottom flames rise
    from the bottom edge (the game flips them for the right and top edges)."""
    frames = {}
    for i in range(2):
        bottom = _flame_strip(768, 110, 12, 5 + i, i * 0.5)
        frames[f"XiaHuo{i + 1}.png"] = bottom
        side = _flame_strip(1024, 64, 16, 9 + i, i * 0.5).transpose(Image.ROTATE_270)
        frames[f"BianHuo{i + 1}.png"] = side
    return frames


def clouds():
    """The magic spread's cloud: a rainbow puff that swells and bursts in four frames."""
    s = 200
    frames = {}
    colours = ["red", "orange", "yellow", "green", "blue", "purple"]
    for i in range(4):
        p = i / 3
        img = draw.canvas(s, s)
        puffs = 7
        for k in range(puffs):
            a = 2 * math.pi * k / puffs
            r = s * (0.16 + 0.12 * p)
            cx, cy = s / 2 + r * math.cos(a), s / 2 + r * math.sin(a) * 0.8
            pr = s * (0.14 + 0.06 * p)
            light, base, _ = draw.tones(colours[k % len(colours)])
            blob = draw.ellipse_mask((s, s), (cx - pr, cy - pr, cx + pr, cy + pr))
            body = draw.radial_gradient((s, s), [draw.WHITE, draw.lighten(light, 0.3), draw.lighten(base, 0.15)],
                                        center=(cx / s - 0.02, cy / s - 0.04), radius=0.22)
            img = Image.alpha_composite(img, draw.fill(blob, body))
        core = draw.radial_gradient((s, s), [(255, 255, 255, 255), (255, 255, 255, 200), (255, 255, 255, 0)],
                                    radius=0.2 - 0.04 * p)
        img = Image.alpha_composite(img, core)
        alpha = int(255 * (1 - 0.35 * p))
        img = draw.multiply_alpha(img, Image.new("L", (s, s), alpha))
        for k in range(3 + i * 2):
            a = 2 * math.pi * k / (3 + i * 2) + i
            r = s * (0.2 + 0.22 * p)
            img = draw.paste_centered(img, draw.sparkle(int(s * 0.16)), (s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
        frames[f"CaiYun{i + 1}.png"] = img
    return frames


def item_pictures():
    frames = {name: items.token(kind, 76) for name, kind in BOARD_ICONS.items()}

    # Appearance burst of a placed item.
    s = 140
    burst = draw.canvas(s, s)
    rays = draw.canvas(s, s)
    d = ImageDraw.Draw(rays)
    for k in range(12):
        a = 2 * math.pi * k / 12
        d.polygon([(s / 2, s / 2), (s / 2 + s * 0.5 * math.cos(a - 0.12), s / 2 + s * 0.5 * math.sin(a - 0.12)),
                   (s / 2 + s * 0.5 * math.cos(a + 0.12), s / 2 + s * 0.5 * math.sin(a + 0.12))],
                  fill=(255, 230, 120, 200))
    rays = draw.multiply_alpha(rays, draw.radial_gradient((s, s), [(255, 255, 255), (0, 0, 0)]).getchannel("R"))
    burst = Image.alpha_composite(burst, rays)
    burst = draw.paste_centered(burst, draw.sparkle(int(s * 0.8), (255, 220, 80), rays=4, thickness=0.14), (s / 2, s / 2))
    frames["BaoChuDaoJu.png"] = burst

    # Highlight over each cell of the item's group: drawn over the diamond, so it stays airy.
    h = int(CELL / 0.83)
    frame = draw.canvas(h, h)
    outer = draw.rounded_mask((h, h), h * 0.2, (4, 4, h - 4, h - 4))
    inner = draw.rounded_mask((h, h), h * 0.16, (10, 10, h - 10, h - 10))
    ring = draw.fill(ImageChops.subtract(outer, inner), draw.linear_gradient((h, h), [(255, 255, 200), (255, 190, 40)]))
    frame = Image.alpha_composite(frame, draw.glow_of(ring, (255, 200, 40), 4, 1.5))
    frame = Image.alpha_composite(frame, ring)
    frame = Image.alpha_composite(frame, draw.fill(inner, (255, 240, 170, 50)))
    frames["FangXingQuYu.png"] = frame

    frames["HeiDong.png"] = items.swirl(170)
    frames["lightning.png"] = lightning(44, 256)
    return frames


def lightning(width, height):
    """A vertical bolt starting at the bottom centre (the game anchors it there)."""
    rng = random.Random(3)
    pts = [(width / 2, height)]
    y = height
    while y > 0:
        y -= height / 10
        pts.append((width / 2 + rng.uniform(-width * 0.32, width * 0.32), max(0, y)))
    bolt = draw.canvas(width, height)
    ImageDraw.Draw(bolt).line(pts, fill=(190, 230, 255, 255), width=max(3, width // 7), joint="curve")
    core = draw.canvas(width, height)
    ImageDraw.Draw(core).line(pts, fill=(255, 255, 255, 255), width=max(1, width // 18), joint="curve")
    img = Image.alpha_composite(draw.glow_of(bolt, (120, 160, 255), width / 6, 2.0), bolt)
    return Image.alpha_composite(img, core)


def frames():
    out = {}
    for part in (small_bursts, big_bursts, hints, flames, clouds, item_pictures):
        out.update(part())
    return out


def make(out_dir):
    sheets.write_sheet(out_dir, SHEET, frames())
