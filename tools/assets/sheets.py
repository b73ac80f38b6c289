"""Sprite sheets and particle files in the plist formats the engine reads.

A sheet is one PNG with every frame packed into it and an XML plist ("format" 2) that maps
each frame name to its rectangle. Frames are never rotated or trimmed, so "offset" is
always {0,0} and "sourceSize" equals the frame's size.
"""

import os
import plistlib

from PIL import Image

import draw

PADDING = 2
MAX_WIDTH = 1024

# OpenGL blend factors as the particle files store them.
GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771


def pack(frames, max_width=MAX_WIDTH, padding=PADDING):
    """Shelf packing: tallest frames first, left to right in rows.

    frames: dict name -> image. Returns (sheet size, dict name -> (x, y, w, h))."""
    order = sorted(frames, key=lambda n: (-frames[n].height, -frames[n].width, n))
    places = {}
    x = y = padding
    row_height = 0
    used_width = 0
    for name in order:
        w, h = frames[name].size
        if w + 2 * padding > max_width:
            raise ValueError(f"frame {name} is wider than a sheet")
        if x + w + padding > max_width:
            x = padding
            y += row_height + padding
            row_height = 0
        places[name] = (x, y, w, h)
        x += w + padding
        row_height = max(row_height, h)
        used_width = max(used_width, x)
    return (used_width, y + row_height + padding), places


def _frame_entry(rect):
    x, y, w, h = rect
    return {
        "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
        "offset": "{0,0}",
        "rotated": False,
        "sourceSize": f"{{{w},{h}}}",
    }


def write_sheet(out_dir, plist_name, frames, also_single_files=True):
    """Write <plist_name> and its texture (same stem, .png) into out_dir.

    With also_single_files every frame is written as its own PNG as well, so a sprite made
    from the frame's file name shows the same picture as one made from the sheet's frame."""
    stem = os.path.splitext(plist_name)[0]
    texture_name = stem + ".png"
    size, places = pack(frames)
    sheet = Image.new("RGBA", size, (0, 0, 0, 0))
    for name, (x, y, w, h) in places.items():
        sheet.paste(frames[name], (x, y))
    draw.save(sheet, os.path.join(out_dir, texture_name))
    document = {
        "frames": {name: _frame_entry(places[name]) for name in sorted(places)},
        "metadata": {
            "format": 2,
            "textureFileName": texture_name,
            "realTextureFileName": texture_name,
            "size": f"{{{size[0]},{size[1]}}}",
        },
    }
    with open(os.path.join(out_dir, plist_name), "wb") as f:
        plistlib.dump(document, f, fmt=plistlib.FMT_XML, sort_keys=True)
    if also_single_files:
        for name, img in frames.items():
            draw.save(img, os.path.join(out_dir, name))
    return places


# Every key a gravity-mode particle file carries, with neutral defaults.
PARTICLE_DEFAULTS = {
    "maxParticles": 50, "duration": -1.0, "emitterType": 0,
    "angle": 90.0, "angleVariance": 0.0,
    "speed": 100.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 8.0, "finishParticleSizeVariance": 0.0,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
    "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
    "textureFileName": "",
}


def write_particles(out_dir, plist_name, texture_name, **values):
    """Write a particle plist; values override PARTICLE_DEFAULTS (unknown keys are an error)."""
    unknown = set(values) - set(PARTICLE_DEFAULTS)
    if unknown:
        raise KeyError("unknown particle keys: " + ", ".join(sorted(unknown)))
    document = dict(PARTICLE_DEFAULTS)
    document.update(values)
    document["textureFileName"] = texture_name
    for key, default in PARTICLE_DEFAULTS.items():
        if isinstance(default, float):
            document[key] = float(document[key])
    with open(os.path.join(out_dir, plist_name), "wb") as f:
        plistlib.dump(document, f, fmt=plistlib.FMT_XML, sort_keys=True)
