#!/usr/bin/env python3
"""Draws the publisher overlay's pictures: the age-rating badges under
assets/resources/My/Textrues/ (8, 12 and 16, the ratings a channel answers below 18) and the
music, language and gift icons of the main page under assets/textures/ (publisher_*).

Standard library only; shares the PNG writer and shape helpers of make_textures.py.
Run from anywhere: python3 tools/make_publisher_pictures.py [--out DIR]
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from generator import made_by, output_folder  # noqa: E402
from make_textures import (  # noqa: E402
    CLEAR, WHITE, coverage, inside_polygon, over, rounded_box, segment_distance, with_alpha,
    write_png)

AGE_OUT = Path("resources") / "My" / "Textrues"
ICON_OUT = Path("textures")

# 5 × 7 bitmaps of the few glyphs the pictures show; "中" is 7 × 7.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10101", "10011", "10001", "10001"],
    "中": ["0001000", "1111111", "1001001", "1001001", "1111111", "0001000", "0001000"],
}


def text_mask(text, cell, centre_x, centre_y):
    """inside(x, y) for `text` drawn in cells of `cell` pixels, centred on the given point."""
    widths = [len(GLYPHS[ch][0]) for ch in text]
    total = (sum(widths) + len(text) - 1) * cell
    left = centre_x - total / 2
    top = centre_y - 7 * cell / 2
    origins = []
    for ch, width in zip(text, widths):
        origins.append((left, GLYPHS[ch]))
        left += (width + 1) * cell

    def inside(x, y):
        row = int((y - top) // cell)
        if not 0 <= row < 7:
            return False
        for origin, rows in origins:
            column = int((x - origin) // cell)
            if 0 <= column < len(rows[0]) and x >= origin and rows[row][column] == "1":
                return True
        return False

    return inside


def age_badge(age, colour):
    """The age-rating badge: a coloured rounded tile with a white rim and "<age>+"."""
    w, h = 96, 112
    digits = text_mask(f"{age}+", 4, w / 2, h / 2)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        d = rounded_box(px, py, w, h, 16)
        fill = WHITE if d > -5 else colour
        if d <= -5 and digits(px, py):
            fill = WHITE
        return with_alpha(fill, coverage(d))

    return w, h, pixel


def disc(colour, px, py, size):
    return with_alpha(colour, coverage(math.hypot(px - size / 2, py - size / 2) - size / 2 + 1))


def music(on):
    """A quaver on a green disc; struck through in red on a grey disc when off."""
    size = 64
    base = (60, 170, 80, 255) if on else (130, 130, 140, 255)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        result = disc(base, px, py, size)
        head = math.hypot((px - 25) / 1.25, py - 44) - 7
        stem = segment_distance(px, py, (33, 44), (33, 14)) - 2.5
        flag = segment_distance(px, py, (33, 14), (45, 24)) - 3
        note = min(head, stem, flag)
        result = over(with_alpha(WHITE, coverage(note)), result)
        if not on:
            slash = segment_distance(px, py, (14, 50), (50, 14)) - 3.5
            result = over(with_alpha((230, 60, 50, 255), coverage(slash)), result)
        return result

    return size, size, pixel


def language(text, colour):
    """A round language badge with the language's own mark in white."""
    size = 64
    mark = text_mask(text, 5 if len(text) == 1 else 4, size / 2, size / 2)

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        result = disc(colour, px, py, size)
        return over(WHITE, result) if mark(px, py) else result

    return size, size, pixel


def gift():
    """A red gift box with a gold ribbon, for the pulsing reward button."""
    w = h = 64
    lid = (8, 22, 56, 12)
    box = (12, 32, 48, 26)
    bow = [[(32, 22), (18, 8), (14, 20)], [(32, 22), (46, 8), (50, 20)]]

    def in_rect(px, py, rect):
        x0, y0, rw, rh = rect
        return x0 <= px < x0 + rw and y0 <= py < y0 + rh

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        ribbon = (255, 210, 60, 255)
        if any(inside_polygon(px, py, loop) for loop in bow):
            return ribbon
        if in_rect(px, py, lid) or in_rect(px, py, box):
            if 28 <= px < 36 or in_rect(px, py, (8, 30, 56, 2)):
                return ribbon
            return (220, 50, 50, 255) if in_rect(px, py, lid) else (190, 35, 40, 255)
        return CLEAR

    return w, h, pixel


AGE_BADGES = {
    "8": age_badge(8, (60, 160, 70, 255)),
    "12": age_badge(12, (40, 110, 200, 255)),
    "16": age_badge(16, (235, 160, 20, 255)),
}

ICONS = {
    "publisher_music_on": music(True),
    "publisher_music_off": music(False),
    "publisher_lang_zh": language("中", (200, 50, 50, 255)),
    "publisher_lang_en": language("EN", (40, 90, 180, 255)),
    "publisher_gift": gift(),
}


def main():
    root = output_folder(__doc__)
    for place, pictures in ((AGE_OUT, AGE_BADGES), (ICON_OUT, ICONS)):
        folder = root / place
        folder.mkdir(parents=True, exist_ok=True)
        for name, (width, height, pixel) in pictures.items():
            write_png(folder / f"{name}.png", width, height, pixel, made_by(__file__))
        print(f"wrote {len(pictures)} pictures to {folder}")


if __name__ == "__main__":
    main()
