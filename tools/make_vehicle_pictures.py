#!/usr/bin/env python3
"""Draws the driving pictures into assets/textures/: the drawn camera and pause buttons, the pause
menu, the on-screen driving controls, the water ripple flip-book sheet and the beacon's three
blink pictures.

Standard library only: each picture is a small RGBA pixel function written out as a PNG.
Run from anywhere: python3 tools/make_vehicle_pictures.py [--out DIR]
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from generator import made_by, output_folder  # noqa: E402
from make_textures import (coverage, inside_polygon, mix, over, rounded_box,  # noqa: E402
                           segment_distance, with_alpha, write_png)

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
DARK = (25, 35, 45, 235)
GREEN = (60, 165, 70, 255)
ORANGE = (230, 140, 40, 255)
BLUE = (50, 115, 205, 255)
RED = (210, 60, 50, 255)
GREY = (90, 100, 110, 230)


def icon_button(base, icon, span=(0.0, 1.0)):
    """A round-cornered square button with a white icon; icon(x, y) answers 0..1 coverage in a
    unit square. `span` is the part of the picture's width the button takes, the rest left
    clear: the drawn pause button's rectangle runs past the screen's right edge and the pause
    menu's three button rectangles overlap, so their pictures keep inside what shows."""
    size = 64
    left, right = span
    width = round(size / (right - left))
    x0 = round(left * width)

    def pixel(x, y):
        x -= x0
        d = rounded_box(x + 0.5, y + 0.5, size, size, 14)
        if x < 0 or x >= size:
            return CLEAR
        fill = mix(base, (0, 0, 0, 255), 0.25 * y / size)
        if d > -3:
            fill = mix(base, (0, 0, 0, 255), 0.4)
        shade = with_alpha(fill, coverage(d))
        cover = icon((x + 0.5) / size, (y + 0.5) / size)
        return over(with_alpha(WHITE, cover), shade) if cover > 0 else shade

    return width, size, pixel


def polygon(points):
    return lambda u, v: 1.0 if inside_polygon(u, v, points) else 0.0


def bars(u, v):
    """The pause sign."""
    return 1.0 if 0.3 < v < 0.7 and (0.32 < u < 0.44 or 0.56 < u < 0.68) else 0.0


def camera_icon(u, v):
    body = 0.25 < u < 0.68 and 0.35 < v < 0.65
    lens = inside_polygon(u, v, [(0.68, 0.5), (0.8, 0.36), (0.8, 0.64)])
    return 1.0 if body or lens else 0.0


def ring_arrow(u, v):
    """A circular arrow: restart."""
    r = math.hypot(u - 0.5, v - 0.5)
    angle = math.atan2(v - 0.5, u - 0.5)
    ring = 0.16 < r < 0.24 and not (-1.2 < angle < -0.3)
    head = inside_polygon(u, v, [(0.62, 0.2), (0.8, 0.32), (0.6, 0.42)])
    return 1.0 if ring or head else 0.0


def house(u, v):
    roof = inside_polygon(u, v, [(0.5, 0.22), (0.8, 0.5), (0.2, 0.5)])
    walls = 0.3 < u < 0.7 and 0.5 <= v < 0.78 and not (0.44 < u < 0.56 and v > 0.6)
    return 1.0 if roof or walls else 0.0


def arrow_icon(direction):
    """A thick arrow pointing left, right, up or down."""
    shapes = {
        "left": [(0.2, 0.5), (0.55, 0.22), (0.55, 0.78)],
        "right": [(0.8, 0.5), (0.45, 0.22), (0.45, 0.78)],
        "up": [(0.5, 0.2), (0.22, 0.55), (0.78, 0.55)],
        "down": [(0.5, 0.8), (0.22, 0.45), (0.78, 0.45)],
    }
    return polygon(shapes[direction])


def brake_icon(u, v):
    """A ring with a bar: the handbrake."""
    r = math.hypot(u - 0.5, v - 0.5)
    return 1.0 if 0.2 < r < 0.28 or (0.46 < u < 0.54 and 0.32 < v < 0.6) else 0.0


def pause_menu():
    """The pause menu's backdrop: a dark rounded panel with a lighter band behind the buttons."""
    w, h = 160, 208

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, w, h, 18)
        fill = (240, 200, 90, 255) if d > -4 else DARK
        if 0.42 < y / h < 0.78 and d <= -4:
            fill = mix(DARK, (60, 80, 100, 240), 0.6)
        return with_alpha(fill, coverage(d))

    return w, h, pixel


def water_sheet():
    """A 4 × 4 flip-book of ripples, frame k in column k mod 4 and row k div 4 from the top; each
    frame shifts the waves a sixteenth of their period."""
    frame, tiles = 32, 4

    def pixel(x, y):
        k = (y // frame) * tiles + x // frame
        u, v = (x % frame) / frame, (y % frame) / frame
        phase = 2 * math.pi * k / (tiles * tiles)
        wave = math.sin(2 * math.pi * (u + v) + phase) * 0.5 + 0.5
        level = 128 + 100 * (wave - 0.5)
        return (level, level, 255, 255)

    return frame * tiles, frame * tiles, pixel


def beacon(colour, lit):
    """The warning beacon's lamp, lit or dark."""
    size = 16

    def pixel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        glow = max(0.0, 1 - r) if lit else 0.15
        return mix((40, 40, 40, 255), colour, glow)

    return size, size, pixel


# The drawn pause button (x 0.9, width 0.12 of the screen) shows in its first 0.09; the pause
# menu's buttons (0.17 wide, 0.135 apart) show 0.119 each with a gap between.
PAUSE_SPAN = (0.0, 0.75)
MENU_SPAN = (0.15, 0.85)

PICTURES = {
    "vehicle_camera_button": icon_button(BLUE, camera_icon),
    "vehicle_pause_button": icon_button(GREY, bars, PAUSE_SPAN),
    "vehicle_resume_button": icon_button(GREEN, polygon([(0.35, 0.25), (0.75, 0.5),
                                                         (0.35, 0.75)]), MENU_SPAN),
    "vehicle_restart_button": icon_button(ORANGE, ring_arrow, MENU_SPAN),
    "vehicle_menu_button": icon_button(BLUE, house, MENU_SPAN),
    "vehicle_pause_menu": pause_menu(),
    "vehicle_left": icon_button(GREY, arrow_icon("left")),
    "vehicle_right": icon_button(GREY, arrow_icon("right")),
    "vehicle_gas": icon_button(GREEN, arrow_icon("up")),
    "vehicle_reverse": icon_button(ORANGE, arrow_icon("down")),
    "vehicle_handbrake": icon_button(RED, brake_icon),
    "vehicle_water_sheet": water_sheet(),
    "vehicle_beacon_red": beacon(RED, True),
    "vehicle_beacon_amber": beacon(ORANGE, True),
    "vehicle_beacon_dark": beacon(RED, False),
}


def main():
    out = output_folder(__doc__) / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        write_png(out / f"{name}.png", width, height, pixel, made_by(__file__))
    print(f"wrote {len(PICTURES)} pictures to {out}")


if __name__ == "__main__":
    main()
