#!/usr/bin/env python3
"""Draws the tractor missions' button icons into assets/textures/ (mission_*.png).

Each icon is a white sign with a dark rim on a clear ground, so that it reads on the buttons'
green, orange and blue and on the field behind a translucent control. The signs are built from
signed distances (negative inside) of a few shapes, measured in a unit square, and sampled four
by four per pixel so their edges stay smooth when the canvas scales them down to phone size.
Standard library only. Run from anywhere: python3 tools/make_mission_icons.py [--out DIR]
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from generator import made_by, output_folder  # noqa: E402
from make_textures import inside_polygon, over, segment_distance, write_png  # noqa: E402

SIZE = 96  # pixels a side
RIM = 0.035  # the dark rim's width, in icon widths
SAMPLES = 4  # per pixel along each axis
WHITE = (255, 255, 255, 255)
RIM_COLOUR = (20, 28, 36, 230)


def stroke(a, b, width):
    """A line from a to b with round ends, `width` thick."""
    return lambda u, v: segment_distance(u, v, a, b) - width / 2


def disc(centre, radius):
    return lambda u, v: math.hypot(u - centre[0], v - centre[1]) - radius


def ring(centre, radius, width):
    return lambda u, v: abs(math.hypot(u - centre[0], v - centre[1]) - radius) - width / 2


def polygon(points):
    """A filled polygon: the distance to its nearest edge, negative inside."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(u, v):
        d = min(segment_distance(u, v, a, b) for a, b in edges)
        return -d if inside_polygon(u, v, points) else d

    return distance


def union(*shapes):
    return lambda u, v: min(shape(u, v) for shape in shapes)


def minus(shape, cut):
    return lambda u, v: max(shape(u, v), -cut(u, v))


def arrow(tip, tail_y, half_width=0.2):
    """A thick vertical arrow from the tail's height to its tip (up or down)."""
    x, y = tip
    step = 0.22 if tail_y > y else -0.22  # the head's length, toward the tail
    head = polygon([(x, y), (x + half_width, y + step), (x - half_width, y + step)])
    return union(head, stroke((x, y + step), (x, tail_y), 0.14))


def cultivate():
    """A cultivator's frame with four tines biting into the soil line."""
    frame = stroke((0.18, 0.3), (0.82, 0.3), 0.1)
    tines = [stroke((x, 0.3), (x + 0.06, 0.66), 0.08) for x in (0.24, 0.42, 0.6, 0.76)]
    soil = stroke((0.12, 0.8), (0.88, 0.8), 0.07)
    return union(frame, *tines, soil)


def sow():
    """A sprout with two leaves over the soil line, seeds falling beside it."""
    stem = stroke((0.5, 0.78), (0.5, 0.42), 0.07)
    left = polygon([(0.5, 0.52), (0.26, 0.36), (0.22, 0.5), (0.48, 0.6)])
    right = polygon([(0.5, 0.46), (0.74, 0.26), (0.8, 0.4), (0.52, 0.56)])
    seeds = [disc((0.2, 0.16), 0.05), disc((0.8, 0.62), 0.05)]
    soil = stroke((0.12, 0.82), (0.88, 0.82), 0.07)
    return union(stem, left, right, *seeds, soil)


def work():
    """A cog wheel: the implement at work while the button is held."""
    centre = (0.5, 0.5)
    teeth = [stroke((0.5 + 0.22 * math.cos(a), 0.5 + 0.22 * math.sin(a)),
                    (0.5 + 0.36 * math.cos(a), 0.5 + 0.36 * math.sin(a)), 0.12)
             for a in (k * math.pi / 4 for k in range(8))]
    return minus(union(disc(centre, 0.27), *teeth), disc(centre, 0.1))


def raise_implement():
    """An arrow up from the implement's bar."""
    return union(arrow((0.5, 0.14), 0.64), stroke((0.2, 0.82), (0.8, 0.82), 0.1))


def water():
    """A drop of water."""
    return union(disc((0.5, 0.62), 0.24), polygon([(0.5, 0.12), (0.71, 0.5), (0.29, 0.5)]))


def spray():
    """A boom with nozzles and a fan of droplets under each."""
    boom = stroke((0.14, 0.22), (0.86, 0.22), 0.09)
    drops = [disc((x + dx, y), 0.045) for x in (0.28, 0.72)
             for dx, y in ((-0.12, 0.62), (0, 0.5), (0.12, 0.62), (-0.06, 0.8), (0.06, 0.8))]
    nozzles = [stroke((x, 0.22), (x, 0.34), 0.08) for x in (0.28, 0.72)]
    return union(boom, *nozzles, *drops)


def refuel():
    """A fuel pump: its body with the dial's window, the hose looping to the nozzle, the base."""
    body = minus(polygon([(0.2, 0.16), (0.58, 0.16), (0.58, 0.84), (0.2, 0.84)]),
                 polygon([(0.28, 0.25), (0.5, 0.25), (0.5, 0.42), (0.28, 0.42)]))
    hose = union(stroke((0.58, 0.34), (0.78, 0.42), 0.07), stroke((0.78, 0.42), (0.78, 0.7), 0.07),
                 stroke((0.78, 0.7), (0.66, 0.74), 0.07))
    nozzle = stroke((0.72, 0.28), (0.86, 0.22), 0.09)
    base = stroke((0.12, 0.86), (0.66, 0.86), 0.08)
    return union(body, hose, nozzle, stroke((0.78, 0.42), (0.78, 0.3), 0.07), base)


ICONS = {
    "mission_cultivate": cultivate(),
    "mission_sow": sow(),
    "mission_work": work(),
    "mission_raise": raise_implement(),
    "mission_water": water(),
    "mission_spray": spray(),
    "mission_refuel": refuel(),
}


def picture(shape):
    """The white sign within its dark rim, averaged over SAMPLES² points in each pixel."""
    offsets = [(k + 0.5) / SAMPLES for k in range(SAMPLES)]

    def pixel(x, y):
        fill = rim = 0.0
        for dy in offsets:
            for dx in offsets:
                d = shape((x + dx) / SIZE, (y + dy) / SIZE)
                fill += d <= 0
                rim += d <= RIM
        fill, rim = fill / SAMPLES ** 2, rim / SAMPLES ** 2
        ground = (*RIM_COLOUR[:3], RIM_COLOUR[3] * rim)
        return over((*WHITE[:3], 255 * fill), ground)

    return pixel


def main():
    out = output_folder(__doc__) / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for name, shape in ICONS.items():
        write_png(out / f"{name}.png", SIZE, SIZE, picture(shape), made_by(__file__))
    print(f"wrote {len(ICONS)} icons to {out}")


if __name__ == "__main__":
    main()
