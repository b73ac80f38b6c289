"""The round results screen's art: the mascot's frames and the level-bonus badge frames in
the sheet "ZN_GE_actor.plist", the star texture of its star bursts, and the heart burst
particle file the item page plays when a round starts."""

import math
import os

from PIL import Image, ImageDraw, ImageFilter

import draw
import sheets

MASCOT = 220


def mascot(scale=1.0, squash=0.0, eyes=1.0, arm=0.0, mouth="smile", sparkles=0):
    """Lumi, a round ruby with a face. squash > 0 flattens it; eyes 0..1 is how open the
    eyes are; arm is the raised angle of the arms in degrees."""
    s = MASCOT
    img = draw.canvas(s, s)
    r = s * 0.3 * scale
    rx, ry = r * (1 + squash * 0.5), r * (1 - squash)
    cx, cy = s / 2, s * 0.9 - ry - s * 0.04
    light, base, dark = draw.tones("red")

    # arms behind the body
    for side in (-1, 1):
        a = math.radians(200 + arm if side < 0 else -20 - arm)
        x0, y0 = cx + side * rx * 0.8, cy + ry * 0.1
        x1, y1 = x0 + math.cos(a) * r * 0.55 * (1 if side > 0 else 1), y0 + math.sin(a) * r * 0.55
        limb = draw.canvas(s, s)
        ImageDraw.Draw(limb).line([(x0, y0), (x1, y1)], fill=draw.rgba(dark), width=max(4, int(r * 0.2)))
        ImageDraw.Draw(limb).ellipse([x1 - r * 0.14, y1 - r * 0.14, x1 + r * 0.14, y1 + r * 0.14], fill=draw.rgba(base))
        img = Image.alpha_composite(img, draw.outlined(limb.getchannel("A"), limb, draw.darken(dark, 0.3), 2))

    shadow = draw.ellipse_mask((s, s), (cx - rx * 0.9, s * 0.86, cx + rx * 0.9, s * 0.94)).filter(ImageFilter.GaussianBlur(4))
    img = Image.alpha_composite(draw.fill(shadow, (60, 20, 0, 90)), img)

    body_pts = draw.regular_polygon(cx, cy, 1, 16, -90 + 360 / 32)
    body_pts = [(cx + (x - cx) * rx, cy + (y - cy) * ry) for x, y in body_pts]
    body_mask = draw.polygon_mask((s, s), body_pts)
    body = draw.radial_gradient((s, s), [draw.lighten(light, 0.2), light, base, dark],
                                center=(cx / s - 0.06, cy / s - 0.08), radius=0.45 * scale)
    img = Image.alpha_composite(img, draw.outlined(body_mask, body, draw.darken(dark, 0.35), 4))
    table = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.55 - ry * 0.05) for x, y in body_pts]
    img = Image.alpha_composite(img, draw.fill(draw.polygon_mask((s, s), table), draw.rgba(draw.lighten(light, 0.25), 70)))
    img = Image.alpha_composite(img, draw.gloss(body_mask, 0.5, 0.4))

    face = ImageDraw.Draw(img)
    for side in (-1, 1):
        ex, ey = cx + side * rx * 0.34, cy - ry * 0.05
        ew, eh = r * 0.16, r * 0.22 * max(0.08, eyes)
        face.ellipse([ex - ew, ey - eh, ex + ew, ey + eh], fill=(40, 16, 10, 255))
        if eyes > 0.5:
            face.ellipse([ex - ew * 0.2, ey - eh * 0.7, ex + ew * 0.5, ey - eh * 0.05], fill=(255, 255, 255, 255))
        face.ellipse([ex + side * r * 0.12 - r * 0.12, ey + r * 0.2, ex + side * r * 0.12 + r * 0.12, ey + r * 0.32],
                     fill=(255, 150, 160, 150))
    my = cy + ry * 0.3
    if mouth == "open":
        face.chord([cx - r * 0.22, my - r * 0.12, cx + r * 0.22, my + r * 0.26], 0, 180, fill=(90, 10, 20, 255))
        face.chord([cx - r * 0.12, my + r * 0.06, cx + r * 0.12, my + r * 0.24], 0, 180, fill=(255, 120, 130, 255))
    else:
        face.arc([cx - r * 0.2, my - r * 0.14, cx + r * 0.2, my + r * 0.14], 20, 160, fill=(60, 10, 10, 255),
                 width=max(3, int(r * 0.07)))
    for k in range(sparkles):
        a = math.radians(-150 + 60 * k)
        img = draw.paste_centered(img, draw.sparkle(int(s * 0.16)),
                                  (cx + math.cos(a) * r * 1.35, cy + math.sin(a) * r * 1.3))
    return img


def mascot_frames():
    """1-9 pop the mascot in (grow, overshoot, squash, settle, wave); 10-12 loop while idle."""
    entrance = [
        dict(scale=0.25), dict(scale=0.5), dict(scale=0.8, arm=20), dict(scale=1.08, squash=-0.08, arm=50),
        dict(scale=1.02, squash=0.12, arm=10, mouth="open"), dict(scale=0.98, squash=-0.04, arm=40, mouth="open"),
        dict(scale=1.0, arm=70, mouth="open", sparkles=2), dict(scale=1.0, arm=40, sparkles=3),
        dict(scale=1.0, arm=20, sparkles=3),
    ]
    idle = [dict(scale=1.0, arm=10), dict(scale=1.0, squash=0.04, arm=25, eyes=0.6),
            dict(scale=1.0, squash=0.06, arm=40, eyes=0.1, mouth="open")]
    frames = {}
    for i, pose in enumerate(entrance + idle):
        frames[f"XinXiang{i + 1}.png"] = mascot(**pose)
    return frames


def badge_frames():
    """The level-bonus badge: a gold plate whose glint moves across in dd1..dd3 (the game
    shows the bonus text over it)."""
    w, h = 150, 62
    frames = {}
    for i in range(3):
        plate = draw.panel(w, h, draw.tones("gold"), radius=h * 0.45, border=(140, 80, 10))
        glint = draw.canvas(w, h)
        x = w * (0.2 + 0.3 * i)
        ImageDraw.Draw(glint).polygon([(x, 0), (x + 18, 0), (x - 4, h), (x - 22, h)], fill=(255, 255, 255, 140))
        glint = draw.multiply_alpha(glint.filter(ImageFilter.GaussianBlur(3)), plate.getchannel("A"))
        img = Image.alpha_composite(plate, glint)
        img = draw.paste_centered(img, draw.icon("star", 34), (h * 0.42, h * 0.46))
        img = draw.paste_centered(img, draw.sparkle(18 + 6 * i), (x + 10, h * 0.25))
        frames[f"dd{i + 1}.png"] = img
    return frames


def star_texture():
    """White so the particle colours tint it; a soft glow keeps small stars visible."""
    s = 64
    star = draw.fill(draw.polygon_mask((s, s), draw.star_polygon(s / 2, s * 0.53, s * 0.44, s * 0.2)), (255, 255, 255))
    return Image.alpha_composite(draw.glow_of(star, (255, 255, 255), 4, 0.8), star)


def ring_texture():
    s = 48
    return draw.fill(draw.ellipse_mask((s, s)), draw.radial_gradient((s, s), [(255, 255, 255, 255), (255, 255, 255, 200),
                                                                             (255, 255, 255, 0)]))


def make(out_dir):
    frames = mascot_frames()
    frames.update(badge_frames())
    sheets.write_sheet(out_dir, "ZN_GE_actor.plist", frames)
    draw.save(star_texture(), os.path.join(out_dir, "ShanXing.png"))
    draw.save(ring_texture(), os.path.join(out_dir, "ExplodingRing.png"))
    # A quick ring of pink sparks bursting outwards and fading to gold. Readers emit
    # maxParticles / particleLifespan per second, so 0.2 s of emission gives about 90 sparks.
    sheets.write_particles(
        out_dir, "ExplodingRing.plist", "ExplodingRing.png",
        maxParticles=240, duration=0.2, angle=90, angleVariance=360, speed=320, speedVariance=30,
        radialAcceleration=-380, tangentialAcceleration=60, tangentialAccelVariance=20,
        particleLifespan=0.55, particleLifespanVariance=0.1,
        startParticleSize=34, startParticleSizeVariance=10, finishParticleSize=6, finishParticleSizeVariance=2,
        startColorRed=1.0, startColorGreen=0.42, startColorBlue=0.62, startColorAlpha=1.0,
        startColorVarianceGreen=0.15, startColorVarianceBlue=0.15,
        finishColorRed=1.0, finishColorGreen=0.86, finishColorBlue=0.3, finishColorAlpha=0.0,
        blendFuncSource=sheets.GL_SRC_ALPHA, blendFuncDestination=sheets.GL_ONE)
