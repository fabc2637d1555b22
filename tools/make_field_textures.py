#!/usr/bin/env python3
"""Draws the tractor missions' field and HUD pictures into assets/textures/.

Standard library only: each picture is a small RGBA pixel function written out as a PNG.
Run from anywhere: python3 tools/make_field_textures.py [--out DIR]
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from generator import made_by, output_folder  # noqa: E402
from make_textures import write_png  # noqa: E402

SIZE = 32


def furrows(ground, ridge, period):
    """Soil with ridges across it every `period` pixels."""
    return lambda x, y: ridge if y % period < period // 2 else ground


def speckled(ground, speck):
    """Ground with a regular scatter of specks (grass blades, seeds)."""
    return lambda x, y: speck if (x * 7 + y * 13) % 11 == 0 else ground


def frame(fill, rim):
    """A panel with a 2-pixel rim, the timer's backdrop."""
    def pixel(x, y):
        edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y) < 2
        return rim if edge else fill
    return pixel


PICTURES = {
    "field_grass": speckled((86, 140, 60, 255), (120, 176, 80, 255)),
    "field_soil": speckled((150, 112, 74, 255), (128, 94, 60, 255)),
    "field_cultivated": furrows((112, 78, 48, 255), (84, 56, 34, 255), 6),
    "field_seeded": speckled((112, 78, 48, 255), (210, 190, 120, 255)),
    "field_crop": furrows((196, 168, 70, 255), (166, 138, 50, 255), 4),
    "gameplay_timer_frame": frame((20, 30, 40, 200), (230, 200, 90, 255)),
}


def main():
    out = output_folder(__doc__) / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for name, pixel in PICTURES.items():
        write_png(out / f"{name}.png", SIZE, SIZE, pixel, made_by(__file__))


if __name__ == "__main__":
    main()
