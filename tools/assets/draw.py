"""Drawing helpers shared by every art script of the game.

Everything returns Pillow RGBA images and is deterministic: the same call gives the same
pixels, so regenerated assets only change when the drawing code does. Shapes are drawn
supersampled and reduced with a Lanczos filter, which gives clean anti-aliased edges
without needing anything beyond Pillow.

The house style is warm and glossy: vertical gradients that are lighter at the top, a
dark outline in a deeper tone of the fill, a soft gloss band over the upper half and a
soft shadow below.
"""

import math
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPERSAMPLE = 4

FONT_CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Warm casual palette; each entry is (light, base, dark).
PALETTE = {
    "red": ((255, 128, 118), (232, 48, 52), (140, 14, 28)),
    "orange": ((255, 200, 110), (255, 140, 30), (170, 70, 10)),
    "yellow": ((255, 244, 150), (255, 200, 30), (176, 112, 0)),
    "green": ((170, 246, 120), (60, 196, 60), (18, 110, 34)),
    "teal": ((140, 240, 230), (30, 180, 190), (10, 96, 110)),
    "blue": ((140, 206, 255), (40, 120, 236), (16, 50, 150)),
    "purple": ((226, 160, 255), (158, 70, 222), (80, 20, 130)),
    "pink": ((255, 180, 220), (240, 90, 160), (150, 30, 90)),
    "grey": ((214, 214, 220), (150, 150, 160), (80, 80, 92)),
    "brown": ((236, 176, 110), (176, 106, 50), (100, 52, 20)),
    "cream": ((255, 250, 232), (255, 236, 196), (200, 160, 110)),
    "gold": ((255, 246, 170), (250, 196, 40), (160, 100, 10)),
    "silver": ((250, 250, 255), (196, 204, 216), (110, 118, 134)),
    "bronze": ((250, 200, 150), (208, 128, 70), (120, 64, 30)),
}

WHITE = (255, 255, 255)
INK = (74, 36, 16)  # warm dark brown used for text outlines


# ---------------------------------------------------------------- colours

def rgba(color, alpha=255):
    """A colour as an RGBA tuple; accepts RGB, RGBA or '#rrggbb'."""
    if isinstance(color, str):
        color = color.lstrip("#")
        color = tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))
    if len(color) == 4:
        return tuple(color)
    return (color[0], color[1], color[2], alpha)


def mix(a, b, t):
    """Linear blend of two colours, t = 0 gives a, t = 1 gives b."""
    a, b = rgba(a), rgba(b)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


def lighten(color, amount):
    return mix(color, WHITE, amount)


def darken(color, amount):
    return mix(color, (0, 0, 0, rgba(color)[3]), amount)


def tones(name):
    """(light, base, dark) of a palette colour."""
    return PALETTE[name]


# ---------------------------------------------------------------- canvases and masks

def canvas(width, height, color=(0, 0, 0, 0)):
    return Image.new("RGBA", (int(width), int(height)), rgba(color))


def _reduce(img, size):
    return img.resize(size, Image.LANCZOS)


def polygon_mask(size, points):
    """Anti-aliased mask of a polygon given in output pixel coordinates."""
    w, h = size
    big = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    ImageDraw.Draw(big).polygon([(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points], fill=255)
    return _reduce(big, size)


def ellipse_mask(size, box=None):
    w, h = size
    box = box or (0, 0, w, h)
    big = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    ImageDraw.Draw(big).ellipse([v * SUPERSAMPLE for v in box], fill=255)
    return _reduce(big, size)


def rounded_mask(size, radius, box=None):
    w, h = size
    box = box or (0, 0, w, h)
    big = Image.new("L", (w * SUPERSAMPLE, h * SUPERSAMPLE), 0)
    ImageDraw.Draw(big).rounded_rectangle([v * SUPERSAMPLE for v in box],
                                          radius=radius * SUPERSAMPLE, fill=255)
    return _reduce(big, size)


def shrink_mask(mask, pixels):
    """The mask eroded by about `pixels` (soft edge kept)."""
    if pixels <= 0:
        return mask
    blurred = mask.filter(ImageFilter.GaussianBlur(pixels * 0.7))
    return blurred.point(lambda v: 0 if v < 200 else min(255, (v - 200) * 255 // 40))


def grow_mask(mask, pixels):
    """The mask dilated by about `pixels`, with an anti-aliased edge."""
    if pixels <= 0:
        return mask
    size = int(pixels) * 2 + 1
    grown = mask.filter(ImageFilter.MaxFilter(size if size >= 3 else 3))
    return grown.filter(ImageFilter.GaussianBlur(0.6))


def multiply_alpha(img, mask):
    """img with its alpha multiplied by mask."""
    out = img.copy()
    out.putalpha(ImageChops.multiply(img.getchannel("A"), mask))
    return out


def fill(mask, paint):
    """Paint (a colour or an RGBA image of the mask's size) cut out by mask."""
    if isinstance(paint, Image.Image):
        layer = paint.convert("RGBA")
    else:
        layer = Image.new("RGBA", mask.size, rgba(paint))
    return multiply_alpha(layer, mask)


def over(base, top, xy=(0, 0)):
    """Composite top over base at xy (top may stick out; it is clipped)."""
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(top, (int(round(xy[0])), int(round(xy[1]))))
    return Image.alpha_composite(base, layer)


def paste_centered(base, top, center):
    return over(base, top, (center[0] - top.width / 2, center[1] - top.height / 2))


# ---------------------------------------------------------------- gradients

def _lut(stops):
    stops = sorted((t, rgba(c)) for t, c in stops)
    table = []
    for i in range(256):
        t = i / 255
        if t <= stops[0][0]:
            table.append(stops[0][1])
            continue
        if t >= stops[-1][0]:
            table.append(stops[-1][1])
            continue
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                table.append(mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0))
                break
    return table


def _colorize(gray, stops):
    table = _lut(stops)
    bands = [gray.point([c[i] for c in table]) for i in range(4)]
    return Image.merge("RGBA", bands)


def _stops(colors):
    first = colors[0]
    if isinstance(first, tuple) and len(first) == 2 and isinstance(first[1], (tuple, str)):
        return list(colors)
    n = len(colors)
    return [(i / (n - 1), c) for i, c in enumerate(colors)]


def linear_gradient(size, colors, angle=90):
    """Gradient over the image; angle 90 runs top to bottom, 0 left to right (clockwise degrees).

    colors: a list of colours spread evenly, or (t, colour) stops with t in 0..1."""
    w, h = int(size[0]), int(size[1])
    ramp = Image.linear_gradient("L")  # black at the top, white at the bottom
    if angle % 360 == 90:
        gray = ramp.resize((w, h), Image.BILINEAR)
    elif angle % 360 == 270:
        gray = ramp.transpose(Image.FLIP_TOP_BOTTOM).resize((w, h), Image.BILINEAR)
    elif angle % 360 == 0:
        gray = ramp.transpose(Image.ROTATE_90).resize((w, h), Image.BILINEAR)
    else:
        diag = int(math.hypot(w, h)) + 2
        big = ramp.resize((diag, diag), Image.BILINEAR).rotate(90 - angle, resample=Image.BILINEAR)
        left, top = (diag - w) // 2, (diag - h) // 2
        gray = big.crop((left, top, left + w, top + h))
    return _colorize(gray, _stops(colors))


def radial_gradient(size, colors, center=(0.5, 0.5), radius=0.5):
    """Radial gradient; center and radius are fractions of the width/height."""
    w, h = size
    # Pillow's ramp reaches 255 only in the corners (radius 181 of 128); stretch it so that
    # it reaches 255 at the edge's midpoints, i.e. at the requested radius.
    base = Image.radial_gradient("L").point(lambda v: min(255, v * 255 // 180))
    rw, rh = max(1, int(w * radius * 2)), max(1, int(h * radius * 2))
    base = base.resize((rw, rh), Image.BILINEAR)
    gray = Image.new("L", size, 255)
    gray.paste(base, (int(w * center[0] - rw / 2), int(h * center[1] - rh / 2)))
    return _colorize(gray, _stops(colors))


# ---------------------------------------------------------------- effects

def shadow_of(img, blur=4, color=(40, 16, 0), opacity=0.5):
    alpha = img.getchannel("A").filter(ImageFilter.GaussianBlur(blur))
    alpha = alpha.point(lambda v: int(v * opacity))
    layer = Image.new("RGBA", img.size, rgba(color))
    layer.putalpha(alpha)
    return layer


def with_shadow(img, offset=(0, 3), blur=4, color=(40, 16, 0), opacity=0.5):
    """img over a soft shadow of itself, on the same canvas (leave margin for it)."""
    shadow = shadow_of(img, blur, color, opacity)
    base = over(canvas(*img.size), shadow, offset)
    return Image.alpha_composite(base, img)


def glow_of(img, color, blur=6, strength=1.0):
    alpha = img.getchannel("A").filter(ImageFilter.GaussianBlur(blur))
    alpha = alpha.point(lambda v: min(255, int(v * strength)))
    layer = Image.new("RGBA", img.size, rgba(color))
    layer.putalpha(alpha)
    return layer


def with_glow(img, color, blur=6, strength=1.5):
    return Image.alpha_composite(glow_of(img, color, blur, strength), img)


def gloss(mask, strength=0.55, height=0.5):
    """White highlight over the upper part of a shape, fading downwards."""
    w, h = mask.size
    band = linear_gradient((w, h), [(0.0, (255, 255, 255, int(255 * strength))),
                                    (height, (255, 255, 255, 0)), (1.0, (255, 255, 255, 0))])
    inner = shrink_mask(mask, max(1, min(w, h) * 0.06))
    return multiply_alpha(band, inner)


def outlined(mask, body, outline_color, width):
    """body (cut by mask) framed by an outline of `width` pixels outside the mask."""
    ring = fill(grow_mask(mask, width), outline_color)
    return Image.alpha_composite(ring, fill(mask, body))


def sparkle(size, color=(255, 255, 255), rays=4, thickness=0.16):
    """A soft star-shaped twinkle."""
    s = size
    img = canvas(s, s)
    c = s / 2
    pts = []
    for i in range(rays * 2):
        a = math.pi * i / rays - math.pi / 2
        r = c if i % 2 == 0 else c * thickness
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    star = fill(polygon_mask((s, s), pts), color)
    core = fill(ellipse_mask((s, s), (c - s * 0.14, c - s * 0.14, c + s * 0.14, c + s * 0.14)), WHITE)
    img = Image.alpha_composite(glow_of(star, color, s * 0.06, 1.2), star)
    return Image.alpha_composite(img, core)


# ---------------------------------------------------------------- text

def font(size, latin_bold=False):
    return ImageFont.truetype(FONT_LATIN_BOLD if latin_bold else FONT_CJK, int(size))


def text_image(text, size, colors=((255, 255, 255), (255, 226, 140)), outline=INK,
               outline_width=None, shadow=True, latin_bold=False, spacing=0):
    """Text drawn with a vertical gradient fill, an outline and a soft shadow, tightly cropped
    (a margin for outline and shadow is kept). colors may be one colour or a gradient list."""
    f = font(size, latin_bold)
    if outline_width is None:
        outline_width = max(1, round(size * 0.09))
    pad = outline_width * 2 + int(size * 0.15) + 4
    probe = ImageDraw.Draw(Image.new("L", (1, 1)))
    box = probe.textbbox((0, 0), text, font=f)
    w, h = box[2] - box[0] + pad * 2 + spacing * max(0, len(text) - 1), box[3] - box[1] + pad * 2
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    if spacing:
        x = pad - box[0]
        for ch in text:
            d.text((x, pad - box[1]), ch, font=f, fill=255)
            x += probe.textlength(ch, font=f) + spacing
    else:
        d.text((pad - box[0], pad - box[1]), text, font=f, fill=255)
    if isinstance(colors[0], int):
        colors = (colors, colors)
    body = linear_gradient((w, h), list(colors))
    img = outlined(mask, body, outline, outline_width) if outline else fill(mask, body)
    if shadow:
        img = with_shadow(img, (0, max(1, size // 14)), max(1, size / 14), opacity=0.45)
    return img.crop(img.getbbox()) if img.getbbox() else img


def draw_text(img, center, text, size, **style):
    """Paste text_image(text, size, **style) centred at center; returns the new image."""
    return paste_centered(img, text_image(text, size, **style), center)


def fit_text(text, max_width, max_height, start_size, **style):
    """The largest text_image up to start_size that fits in max_width x max_height."""
    size = start_size
    while True:
        t = text_image(text, size, **style)
        if (t.width <= max_width and t.height <= max_height) or size <= 8:
            return t
        size -= 1


# ---------------------------------------------------------------- panels and buttons

def panel(width, height, colors=((255, 236, 190), (250, 196, 120)), radius=None,
          border=(150, 84, 30), border_width=None, shadow=True, shine=True, margin=None):
    """A rounded gradient panel with border, inner highlight and soft shadow.

    The shadow is kept inside the canvas: the body is inset by `margin` pixels."""
    w, h = int(width), int(height)
    if margin is None:
        margin = max(2, min(w, h) // 16) if shadow else 0
    if radius is None:
        radius = min(w, h) * 0.18
    if border_width is None:
        border_width = max(2, min(w, h) // 28)
    body_box = (margin + border_width, margin // 2 + border_width,
                w - margin - border_width, h - margin * 3 // 2 - border_width)
    mask = rounded_mask((w, h), radius, body_box)
    body = linear_gradient((w, h), list(colors))
    img = outlined(mask, body, border, border_width) if border else fill(mask, body)
    # a thin lighter rim just inside the border reads as a bevel
    rim = ImageChops.subtract(mask, shrink_mask(mask, max(2, border_width)))
    img = Image.alpha_composite(img, fill(rim, (255, 255, 255, 110)))
    if shine:
        img = Image.alpha_composite(img, gloss(mask, 0.45, 0.45))
    if shadow:
        img = with_shadow(img, (0, margin // 2 + 1), max(1.5, margin * 0.6), opacity=0.45)
    return img


def button(width, height, color="orange", label=None, label_size=None, radius=None,
           label_colors=(WHITE, (255, 246, 220)), pressed=False):
    """A glossy rounded button in one of the palette colours, optionally with a label."""
    light, base, dark = tones(color) if isinstance(color, str) else color
    if pressed:
        light, base = base, darken(base, 0.12)
    img = panel(width, height, (light, base, darken(base, 0.1)), radius=radius,
                border=darken(dark, 0.2), shine=True)
    if label:
        size = label_size or int(height * 0.42)
        text = fit_text(label, width * 0.8, height * 0.7, size, colors=label_colors,
                        outline=darken(dark, 0.3))
        img = paste_centered(img, text, (width / 2, height * 0.45))
    return img


def badge(size, color="red", label=None):
    """A round glossy badge (counters, level icons)."""
    light, base, dark = tones(color)
    s = int(size)
    mask = ellipse_mask((s, s), (s * 0.08, s * 0.06, s * 0.92, s * 0.88))
    body = radial_gradient((s, s), [light, base, dark], center=(0.45, 0.35), radius=0.55)
    img = outlined(mask, body, darken(dark, 0.25), max(1, s // 22))
    img = Image.alpha_composite(img, gloss(mask, 0.6, 0.5))
    if label:
        img = paste_centered(img, fit_text(label, s * 0.7, s * 0.6, int(s * 0.5),
                                           outline=darken(dark, 0.3)), (s / 2, s * 0.47))
    return with_shadow(img, (0, max(1, s // 24)), max(1, s / 24))


# ---------------------------------------------------------------- gems

def regular_polygon(cx, cy, radius, sides, rotation=-90.0):
    return [(cx + radius * math.cos(math.radians(rotation + 360 * i / sides)),
             cy + radius * math.sin(math.radians(rotation + 360 * i / sides))) for i in range(sides)]


def star_polygon(cx, cy, outer, inner, points=5, rotation=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + 180 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# Outline of each gem shape as a function of (size) -> polygon in pixels.
def gem_outline(shape, size):
    s = size
    c = s / 2
    # The circle stays a little smaller than the square so the two never read alike.
    if shape == "circle":
        return regular_polygon(c, c, s * 0.43, 16, -90 + 360 / 32)
    if shape == "star":
        return star_polygon(c, c * 1.06, s * 0.5, s * 0.27)
    if shape == "rhombus":
        return [(c, s * 0.03), (s * 0.95, c), (c, s * 0.97), (s * 0.05, c)]
    if shape == "square":
        a, b = s * 0.05, s * 0.95
        k = s * 0.1
        return [(a + k, a), (b - k, a), (b, a + k), (b, b - k), (b - k, b), (a + k, b), (a, b - k), (a, a + k)]
    if shape == "triangle":
        return [(c, s * 0.05), (s * 0.97, s * 0.9), (s * 0.03, s * 0.9)]
    if shape == "hexagon":
        return regular_polygon(c, c, s * 0.48, 6, 0)
    raise ValueError("unknown gem shape " + shape)


def _centroid(points):
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def gem(size, color, shape, table=0.52, dull=False):
    """A faceted, glossy gem: outer facets lit from the top left around a flat table.

    color is a palette name or a (light, base, dark) triple; dull drops the sparkle."""
    light, base, dark = tones(color) if isinstance(color, str) else color
    s = int(size)
    margin = max(2, s // 12)
    inner = s - margin * 2
    outline_pts = [(x + margin, y + margin * 0.7) for x, y in gem_outline(shape, inner)]
    cx, cy = _centroid(outline_pts)
    table_pts = [(cx + (x - cx) * table, cy + (y - cy) * table - inner * 0.02) for x, y in outline_pts]
    mask = polygon_mask((s, s), outline_pts)

    img = fill(mask, linear_gradient((s, s), [light, base, dark]))
    lx, ly = -0.55, -0.83  # light comes from the top left
    n = len(outline_pts)
    for i in range(n):
        a, b = outline_pts[i], outline_pts[(i + 1) % n]
        ta, tb = table_pts[i], table_pts[(i + 1) % n]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        length = math.hypot(mx, my) or 1
        lit = (mx * lx + my * ly) / length  # -1 (away) .. 1 (towards the light)
        if lit >= 0:
            facet_color = mix(base, light, 0.25 + 0.65 * lit)
        else:
            facet_color = mix(base, dark, 0.55 * -lit)
        facet = polygon_mask((s, s), [a, b, tb, ta])
        img = Image.alpha_composite(img, fill(facet, facet_color))
        # thin facet edge lines give the cut look
        edge = canvas(s, s)
        ImageDraw.Draw(edge).line([a, ta], fill=rgba(lighten(base, 0.5), 120), width=max(1, s // 64))
        img = Image.alpha_composite(img, edge)
    table_mask = polygon_mask((s, s), table_pts)
    table_fill = linear_gradient((s, s), [lighten(light, 0.35), mix(light, base, 0.5), base])
    img = Image.alpha_composite(img, fill(table_mask, table_fill))
    img = multiply_alpha(img, mask)
    if not dull:
        img = Image.alpha_composite(img, gloss(table_mask, 0.75, 0.55))
        spark = sparkle(max(6, s // 4))
        sx, sy = _centroid(table_pts)
        img = paste_centered(img, spark, (sx - inner * 0.16, sy - inner * 0.14))
        img = multiply_alpha(img, grow_mask(mask, 2))
    img = outlined(mask, img, darken(dark, 0.35), max(1, s // 36))
    return with_shadow(img, (0, max(1, s // 28)), max(1, s / 30), opacity=0.45)


# ---------------------------------------------------------------- icons

def shape_icon(mask, color, s, outline_scale=24):
    """A shape (mask of s x s) filled with a palette colour, outlined and glossed."""
    light, base, dark = tones(color)
    body = radial_gradient((s, s), [light, base, dark], center=(0.4, 0.3), radius=0.65)
    img = outlined(mask, body, darken(dark, 0.3), max(1, s // outline_scale))
    img = Image.alpha_composite(img, gloss(mask, 0.55, 0.5))
    return img


def heart_points(s, cx=None, cy=None, scale=1.0):
    cx = s / 2 if cx is None else cx
    cy = s / 2 if cy is None else cy
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s * 0.028 * scale, cy - y * s * 0.028 * scale - s * 0.03))
    return pts


def icon_heart(s, color="red"):
    return with_shadow(shape_icon(polygon_mask((s, s), heart_points(s)), color, s), (0, s // 30 + 1), s / 30)


def icon_coin(s):
    light, base, dark = tones("gold")
    mask = ellipse_mask((s, s), (s * 0.08, s * 0.08, s * 0.92, s * 0.92))
    img = shape_icon(mask, "gold", s)
    ring = ImageChops.subtract(shrink_mask(mask, s * 0.1), shrink_mask(mask, s * 0.15))
    img = Image.alpha_composite(img, fill(ring, darken(base, 0.25)))
    mark = text_image("$", int(s * 0.5), colors=(lighten(light, 0.3), base), outline=darken(dark, 0.2),
                      outline_width=max(1, s // 30), shadow=False, latin_bold=True)
    img = paste_centered(img, mark, (s / 2, s / 2))
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def icon_diamond(s, color="blue"):
    """The premium currency: a brilliant-cut gem seen from the side."""
    light, base, dark = tones(color)
    top, girdle, bottom = s * 0.2, s * 0.4, s * 0.9
    pts = [(s * 0.3, top), (s * 0.7, top), (s * 0.92, girdle), (s / 2, bottom), (s * 0.08, girdle)]
    mask = polygon_mask((s, s), pts)
    img = fill(mask, linear_gradient((s, s), [light, base, dark]))
    facets = [
        ([(s * 0.3, top), (s * 0.7, top), (s * 0.62, girdle), (s * 0.38, girdle)], lighten(light, 0.3)),
        ([(s * 0.08, girdle), (s * 0.3, top), (s * 0.38, girdle)], light),
        ([(s * 0.7, top), (s * 0.92, girdle), (s * 0.62, girdle)], base),
        ([(s * 0.08, girdle), (s * 0.38, girdle), (s / 2, bottom)], mix(light, base, 0.5)),
        ([(s * 0.38, girdle), (s * 0.62, girdle), (s / 2, bottom)], base),
        ([(s * 0.62, girdle), (s * 0.92, girdle), (s / 2, bottom)], dark),
    ]
    for poly, c in facets:
        img = Image.alpha_composite(img, fill(polygon_mask((s, s), poly), c))
    img = outlined(mask, img, darken(dark, 0.3), max(1, s // 28))
    img = paste_centered(img, sparkle(max(6, s // 3)), (s * 0.36, s * 0.28))
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def icon_star(s, color="gold"):
    mask = polygon_mask((s, s), star_polygon(s / 2, s * 0.53, s * 0.46, s * 0.2))
    return with_shadow(shape_icon(mask, color, s), (0, s // 30 + 1), s / 30)


def icon_clock(s):
    img = canvas(s, s)
    mask = ellipse_mask((s, s), (s * 0.1, s * 0.12, s * 0.9, s * 0.92))
    img = shape_icon(mask, "teal", s)
    face = shrink_mask(mask, s * 0.1)
    img = Image.alpha_composite(img, fill(face, linear_gradient((s, s), [WHITE, (236, 244, 250)])))
    d = ImageDraw.Draw(img)
    c = (s / 2, s * 0.52)
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = s * 0.3, s * (0.25 if i % 3 == 0 else 0.28)
        d.line([(c[0] + r0 * math.sin(a), c[1] - r0 * math.cos(a)),
                (c[0] + r1 * math.sin(a), c[1] - r1 * math.cos(a))], fill=(60, 70, 90, 255), width=max(1, s // 40))
    d.line([c, (c[0], c[1] - s * 0.22)], fill=(40, 40, 60, 255), width=max(2, s // 18))
    d.line([c, (c[0] + s * 0.15, c[1] + s * 0.05)], fill=(220, 50, 40, 255), width=max(2, s // 22))
    d.ellipse([c[0] - s * 0.04, c[1] - s * 0.04, c[0] + s * 0.04, c[1] + s * 0.04], fill=(40, 40, 60, 255))
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def icon_bomb(s):
    mask = ellipse_mask((s, s), (s * 0.1, s * 0.24, s * 0.82, s * 0.94))
    light, base, dark = (120, 120, 150), (50, 50, 70), (14, 14, 24)
    body = radial_gradient((s, s), [light, base, dark], center=(0.38, 0.5), radius=0.5)
    img = outlined(mask, body, (10, 10, 16), max(1, s // 24))
    img = Image.alpha_composite(img, gloss(mask, 0.5, 0.45))
    cap = rounded_mask((s, s), s * 0.03, (s * 0.5, s * 0.17, s * 0.72, s * 0.33))
    img = Image.alpha_composite(img, fill(cap, (110, 110, 130)))
    d = ImageDraw.Draw(img)
    d.line([(s * 0.64, s * 0.2), (s * 0.74, s * 0.1), (s * 0.82, s * 0.12)], fill=(190, 140, 70, 255),
           width=max(2, s // 22))
    img = paste_centered(img, sparkle(max(8, int(s * 0.32)), (255, 200, 60)), (s * 0.84, s * 0.12))
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def icon_bulb(s):
    mask = ellipse_mask((s, s), (s * 0.2, s * 0.08, s * 0.8, s * 0.66))
    neck = polygon_mask((s, s), [(s * 0.32, s * 0.5), (s * 0.68, s * 0.5), (s * 0.62, s * 0.74), (s * 0.38, s * 0.74)])
    img = shape_icon(ImageChops.lighter(mask, neck), "yellow", s)
    base = rounded_mask((s, s), s * 0.04, (s * 0.36, s * 0.72, s * 0.64, s * 0.9))
    img = Image.alpha_composite(img, fill(base, linear_gradient((s, s), [(220, 220, 230), (120, 120, 140)])))
    d = ImageDraw.Draw(img)
    for y in (0.77, 0.83):
        d.line([(s * 0.37, s * y), (s * 0.63, s * y)], fill=(90, 90, 110, 255), width=max(1, s // 40))
    return with_glow(with_shadow(img, (0, s // 30 + 1), s / 30), (255, 240, 120), s / 14, 0.8)


def icon_lock(s):
    img = canvas(s, s)
    shackle = canvas(s, s)
    ImageDraw.Draw(shackle).arc([s * 0.28, s * 0.1, s * 0.72, s * 0.6], 180, 360, fill=(150, 156, 170, 255),
                                width=max(3, s // 9))
    ImageDraw.Draw(shackle).line([(s * 0.3, s * 0.35), (s * 0.3, s * 0.5)], fill=(150, 156, 170, 255), width=max(3, s // 9))
    ImageDraw.Draw(shackle).line([(s * 0.7, s * 0.35), (s * 0.7, s * 0.5)], fill=(150, 156, 170, 255), width=max(3, s // 9))
    img = Image.alpha_composite(img, shackle)
    body = rounded_mask((s, s), s * 0.08, (s * 0.16, s * 0.42, s * 0.84, s * 0.92))
    img = Image.alpha_composite(img, shape_icon(body, "gold", s))
    d = ImageDraw.Draw(img)
    d.ellipse([s * 0.44, s * 0.56, s * 0.56, s * 0.68], fill=(90, 50, 10, 255))
    d.rectangle([s * 0.475, s * 0.64, s * 0.525, s * 0.8], fill=(90, 50, 10, 255))
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def icon_check(s, color="green"):
    pts = [(s * 0.12, s * 0.52), (s * 0.26, s * 0.38), (s * 0.42, s * 0.54), (s * 0.76, s * 0.16),
           (s * 0.9, s * 0.3), (s * 0.42, s * 0.82)]
    return with_shadow(shape_icon(polygon_mask((s, s), pts), color, s), (0, s // 30 + 1), s / 30)


def icon_cross(s, color="red"):
    k = s * 0.13
    pts = [(s * 0.2, s * 0.2 - k * 0.3), (s / 2, s / 2 - k * 1.3), (s * 0.8, s * 0.2 - k * 0.3), (s * 0.8 + k * 0.8, s * 0.3),
           (s / 2 + k * 1.3, s / 2), (s * 0.8 + k * 0.8, s * 0.7), (s * 0.8, s * 0.8 + k * 0.3), (s / 2, s / 2 + k * 1.3),
           (s * 0.2, s * 0.8 + k * 0.3), (s * 0.2 - k * 0.8, s * 0.7), (s / 2 - k * 1.3, s / 2), (s * 0.2 - k * 0.8, s * 0.3)]
    return with_shadow(shape_icon(polygon_mask((s, s), pts), color, s), (0, s // 30 + 1), s / 30)


def icon_plus(s, color="green"):
    a, b = s * 0.38, s * 0.62
    pts = [(a, s * 0.12), (b, s * 0.12), (b, a), (s * 0.88, a), (s * 0.88, b), (b, b), (b, s * 0.88),
           (a, s * 0.88), (a, b), (s * 0.12, b), (s * 0.12, a), (a, a)]
    return with_shadow(shape_icon(polygon_mask((s, s), pts), color, s), (0, s // 30 + 1), s / 30)


def icon_gear(s, color="grey"):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = s * (0.46 if (i % 4) in (1, 2) else 0.36)
        pts.append((s / 2 + r * math.cos(a), s / 2 + r * math.sin(a)))
    mask = polygon_mask((s, s), pts)
    hole = ellipse_mask((s, s), (s * 0.36, s * 0.36, s * 0.64, s * 0.64))
    return with_shadow(shape_icon(ImageChops.subtract(mask, hole), color, s), (0, s // 30 + 1), s / 30)


def icon_speaker(s, on=True):
    pts = [(s * 0.12, s * 0.38), (s * 0.3, s * 0.38), (s * 0.52, s * 0.18), (s * 0.52, s * 0.82),
           (s * 0.3, s * 0.62), (s * 0.12, s * 0.62)]
    img = shape_icon(polygon_mask((s, s), pts), "blue", s)
    d = ImageDraw.Draw(img)
    w = max(2, s // 14)
    if on:
        for r in (0.16, 0.28):
            d.arc([s * (0.52 - r), s * (0.5 - r), s * (0.52 + r), s * (0.5 + r)], -50, 50,
                  fill=(40, 120, 236, 255), width=w)
    else:
        d.line([(s * 0.62, s * 0.36), (s * 0.88, s * 0.64)], fill=(232, 48, 52, 255), width=w)
        d.line([(s * 0.88, s * 0.36), (s * 0.62, s * 0.64)], fill=(232, 48, 52, 255), width=w)
    return with_shadow(img, (0, s // 30 + 1), s / 30)


def lamp(s, lit=True, color="yellow"):
    """A round chain lamp: glowing when lit, a dark glass socket when not."""
    s = int(s)
    light, base, dark = tones(color)
    socket = ellipse_mask((s, s), (s * 0.1, s * 0.1, s * 0.9, s * 0.9))
    img = fill(socket, linear_gradient((s, s), [(120, 110, 120), (60, 50, 60)]))
    glass = shrink_mask(socket, s * 0.08)
    if lit:
        body = radial_gradient((s, s), [WHITE, light, base, dark], center=(0.45, 0.4), radius=0.4)
    else:
        body = radial_gradient((s, s), [(110, 100, 110), (70, 60, 72), (40, 34, 44)], center=(0.45, 0.4), radius=0.4)
    img = Image.alpha_composite(img, fill(glass, body))
    img = Image.alpha_composite(img, gloss(glass, 0.6 if lit else 0.3, 0.45))
    img = outlined(socket, img, (40, 24, 20), max(1, s // 24))
    if lit:
        img = with_glow(img, light, s / 20, 1.0)
    return img


def progress_bar(width, height, color="green", empty=False):
    """A rounded bar: the fill (empty=False) or its empty trough (empty=True). The fill is
    meant to be cut from the right, so it has no right-hand end cap of its own."""
    w, h = int(width), int(height)
    light, base, dark = tones("grey" if empty else color)
    if empty:
        mask = rounded_mask((w, h), h * 0.5)
        img = fill(mask, linear_gradient((w, h), [darken(dark, 0.4), dark]))
        return outlined(shrink_mask(mask, 1), img, (30, 20, 20), 2)
    mask = rounded_mask((w, h), h * 0.4, (0, h * 0.12, w, h * 0.88))
    img = fill(mask, linear_gradient((w, h), [lighten(light, 0.2), base, dark]))
    return Image.alpha_composite(img, gloss(mask, 0.6, 0.5))


ICONS = {
    "heart": icon_heart, "coin": icon_coin, "diamond": icon_diamond, "star": icon_star,
    "clock": icon_clock, "bomb": icon_bomb, "bulb": icon_bulb, "lock": icon_lock,
    "check": icon_check, "cross": icon_cross, "plus": icon_plus, "gear": icon_gear,
    "speaker": icon_speaker,
}


def icon(name, size, **options):
    """One of the ICONS drawn at size x size pixels."""
    return ICONS[name](int(size), **options)


# ---------------------------------------------------------------- files

def save(img, path):
    """Write a PNG with no metadata, so identical pixels give identical files."""
    img.save(path, format="PNG", optimize=True)
