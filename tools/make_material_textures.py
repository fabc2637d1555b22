#!/usr/bin/env python3
"""Draws the textures of the gameplay scene's grain, crop, road and implement materials into
assets/textures/ and writes the materials themselves into assets/materials/.

Standard library only. Each material names this generator in its "generated_by" field, which the
material loader does not read.
Run from anywhere: python3 tools/make_material_textures.py [--out DIR]
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from generator import made_by, output_folder  # noqa: E402
from make_textures import write_png  # noqa: E402

SIZE = 64


def noise(x, y, seed):
    """A repeatable hash of a pixel, 0…1."""
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n & 0xFFFF) / 0xFFFF


def shade(colour, amount):
    return tuple(max(0, min(255, int(c * amount))) for c in colour[:3]) + (255,)


def grain(x, y):
    """Loose kernels: a golden heap with light and dark kernels scattered over it."""
    base = (214, 170, 72)
    kernel = noise(x // 2, y // 2, 1)
    return shade(base, 0.78 + 0.4 * kernel)


def crop(x, y):
    """Standing wheat seen from the side: stalks in columns, ears near the top of each tile."""
    stalk = (x + (y // 16) * 3) % 4 == 0
    ear = y < 18 and (x + y // 3) % 4 < 2
    colour = (226, 190, 90) if ear else ((168, 150, 60) if stalk else (196, 166, 70))
    return shade(colour, 0.9 + 0.2 * noise(x, y, 2))


def road(x, y):
    """Asphalt: fine grey grit with a dashed pale line down the middle."""
    if 30 <= x <= 33 and (y // 16) % 2 == 0:
        return (225, 222, 205, 255)
    return shade((78, 78, 82), 0.85 + 0.3 * noise(x, y, 3))


def implement(x, y):
    """Painted steel plates with seams and rivets, in the implements' green-grey."""
    seam = x % 32 in (0, 31) or y % 32 in (0, 31)
    rivet = x % 32 in (4, 27) and y % 32 in (4, 27)
    if rivet:
        return (190, 196, 190, 255)
    colour = (58, 66, 60) if seam else (84, 118, 92)
    return shade(colour, 0.92 + 0.12 * noise(x, y, 4))


PICTURES = {
    "gameplay_grain": grain,
    "gameplay_crop": crop,
    "gameplay_road": road,
    "gameplay_implement": implement,
}

MATERIALS = {
    "gameplay_grain": {"color": [1, 1, 1, 1], "texture": "gameplay_grain",
                       "properties": {"_MainTex": {"scale": [3, 3]}}},
    "gameplay_crop": {"color": [1, 1, 1, 1], "texture": "gameplay_crop",
                      "properties": {"_MainTex": {"scale": [12, 1]}}},
    "gameplay_road": {"color": [1, 1, 1, 1], "texture": "gameplay_road",
                      "properties": {"_MainTex": {"scale": [1, 8]}}},
    "gameplay_implement": {"color": [1, 1, 1, 1], "texture": "gameplay_implement"},
}


def main():
    root = output_folder(__doc__)
    for folder in ("textures", "materials"):
        (root / folder).mkdir(parents=True, exist_ok=True)
    for name, pixel in PICTURES.items():
        write_png(root / "textures" / f"{name}.png", SIZE, SIZE, pixel, made_by(__file__))
    for name, material in MATERIALS.items():
        text = json.dumps({"generated_by": made_by(__file__), **material}) + "\n"
        (root / "materials" / f"{name}.json").write_text(text)


if __name__ == "__main__":
    main()
