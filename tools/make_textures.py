#!/usr/bin/env python3
"""Draws the main menu's pictures and the tractor paint textures into assets/textures/.

Standard library only: each picture is an RGBA pixel function written out as a PNG with zlib
and struct. Run from anywhere: python3 tools/make_textures.py [--out DIR]
"""

import json
import math
import struct
import zlib

from generator import made_by, output_folder


def write_png(path, width, height, pixel, software):
    """Writes an 8-bit RGBA PNG; pixel(x, y) gives (r, g, b, a) in 0..255. Its "Software" text
    names the generator that made it."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    png += chunk(b"tEXt", b"Software\0" + software.encode("latin-1"))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def over(top, bottom):
    """top drawn over bottom (straight alpha)."""
    ta, ba = top[3] / 255, bottom[3] / 255
    out_a = ta + ba * (1 - ta)
    if out_a == 0:
        return (0, 0, 0, 0)
    rgb = [(top[i] * ta + bottom[i] * ba * (1 - ta)) / out_a for i in range(3)]
    return (*rgb, out_a * 255)


def rounded_box(x, y, w, h, radius):
    """Signed distance from (x, y) to a rounded rectangle centred in a w × h picture."""
    qx = abs(x - w / 2) - (w / 2 - radius)
    qy = abs(y - h / 2) - (h / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def coverage(distance):
    """Anti-aliased inside-ness of a signed distance (inside is negative)."""
    return max(0.0, min(1.0, 0.5 - distance))


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], colour[3] * alpha)


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)


def button(top, bottom, border):
    """A rounded button with a vertical gradient and a darker rim."""
    w, h = 128, 48

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, w, h, 14)
        fill = mix(top, bottom, y / h)
        if d > -3:
            fill = border
        return with_alpha(fill, coverage(d))

    return w, h, pixel


def panel(colour, rim):
    w, h = 64, 64

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, w, h, 10)
        return with_alpha(rim if d > -2 else colour, coverage(d))

    return w, h, pixel


def solid(colour):
    return 4, 4, lambda x, y: colour


def coin():
    w = h = 48

    def pixel(x, y):
        r = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        base = (250, 196, 40, 255) if r < 17 else (214, 150, 20, 255)
        if 9 < r < 11:
            base = (255, 226, 120, 255)
        return with_alpha(base, coverage(r - 22))

    return w, h, pixel


def lock():
    w = h = 64

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        body = rounded_box(px - 12, py - 28, 40, 30, 5) if 12 <= px <= 52 and 28 <= py <= 58 else 1
        shackle = abs(math.hypot(px - 32, py - 28) - 12) - 3.5 if py < 30 else 9
        result = CLEAR
        if shackle < 0.5:
            result = with_alpha((190, 190, 200, 255), coverage(shackle))
        if body < 0.5:
            result = over(with_alpha((70, 70, 80, 255), coverage(body)), result)
        if math.hypot(px - 32, py - 41) < 4 or (30 <= px <= 34 and 41 <= py <= 50):
            result = (230, 200, 60, 255)
        return result

    return w, h, pixel


def tick():
    w = h = 48
    stroke = [(10, 25), (20, 36), (39, 12)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        disc = math.hypot(px - 24, py - 24) - 22
        d = min(segment_distance(px, py, stroke[0], stroke[1]),
                segment_distance(px, py, stroke[1], stroke[2])) - 4
        base = with_alpha((40, 170, 60, 255), coverage(disc))
        return over(with_alpha(WHITE, coverage(d)), base)

    return w, h, pixel


def glow():
    """The selected tractor's frame: a soft glow fading inwards from a smooth rounded rim."""
    w = h = 64

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, w, h, 12)
        strength = max(0.0, 1 + d / 12)
        return with_alpha((255, 230, 90, 230 * strength * strength), coverage(d))

    return w, h, pixel


def arrow(pointing_right):
    w = h = 64
    tip = [(20, 10), (48, 32), (20, 54)] if pointing_right else [(44, 10), (16, 32), (44, 54)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        disc = with_alpha((20, 30, 40, 160), coverage(math.hypot(px - 32, py - 32) - 30))
        return over(WHITE, disc) if inside_polygon(px, py, tip) else disc

    return w, h, pixel


def speaker(on):
    w = h = 64
    cone = [(10, 24), (22, 24), (36, 12), (36, 52), (22, 40), (10, 40)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        result = with_alpha((30, 110, 200, 255), coverage(math.hypot(px - 32, py - 32) - 31))
        if inside_polygon(px, py, cone):
            return over(WHITE, result)
        if on:
            for radius in (8, 16):
                ring = abs(math.hypot(px - 36, py - 32) - radius) - 2
                if px > 40 and ring < 0.5:
                    result = over(with_alpha(WHITE, coverage(ring)), result)
        else:
            cross = min(segment_distance(px, py, (42, 24), (56, 40)),
                        segment_distance(px, py, (42, 40), (56, 24))) - 2.5
            result = over(with_alpha((240, 80, 70, 255), coverage(cross)), result)
        return result

    return w, h, pixel


def video():
    w = h = 48
    play = [(18, 13), (36, 24), (18, 35)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        base = with_alpha((220, 60, 60, 255), coverage(rounded_box(px, py, w, h, 10)))
        return over(WHITE, base) if inside_polygon(px, py, play) else base

    return w, h, pixel


def sky():
    w, h = 16, 64

    def pixel(x, y):
        return mix((110, 170, 230, 255), (230, 240, 250, 255), y / h)

    return w, h, pixel


def bar():
    w, h = 128, 16

    def pixel(x, y):
        d = rounded_box(x + 0.5, y + 0.5, w, h, 7)
        return with_alpha(mix((120, 220, 90, 255), (50, 160, 50, 255), y / h), coverage(d))

    return w, h, pixel


def paint(body):
    """A tractor paint texture: body colour with panel seams, a darker lower band and a stripe."""
    w = h = 64
    dark = tuple(c * 0.6 for c in body[:3]) + (255,)
    light = tuple(min(255, c * 1.25 + 20) for c in body[:3]) + (255,)

    def pixel(x, y):
        if y >= 52:
            return (40, 40, 44, 255)
        if x % 16 == 0 or y % 26 == 0:
            return dark
        if 20 <= y <= 23:
            return light
        return mix(body, dark, y / 160)

    return w, h, pixel


def tyre():
    w = h = 32

    def pixel(x, y):
        return (50, 50, 50, 255) if (x + y) % 8 < 4 else (30, 30, 32, 255)

    return w, h, pixel


def grass():
    w = h = 64

    def pixel(x, y):
        n = (x * 73 + y * 151 + (x * y) % 17) % 23
        return (70 + n, 130 + n * 2, 60, 255)

    return w, h, pixel


def planks(colour):
    w = h = 32

    def pixel(x, y):
        return tuple(c * 0.7 for c in colour[:3]) + (255,) if x % 8 == 0 else colour

    return w, h, pixel


PICTURES = {
    "redtractor": paint((200, 40, 35, 255)),
    "greentractor": paint((60, 150, 60, 255)),
    "orangetractor": paint((235, 130, 30, 255)),
    "bluetractor": paint((40, 90, 200, 255)),
    "menu_tyre": tyre(),
    "menu_grass": grass(),
    "menu_barn": planks((160, 50, 40, 255)),
    "menu_button_green": button((110, 200, 80, 255), (50, 140, 40, 255), (30, 90, 30, 255)),
    "menu_button_blue": button((90, 160, 240, 255), (40, 100, 200, 255), (20, 60, 130, 255)),
    "menu_button_orange": button((250, 180, 80, 255), (220, 120, 30, 255), (140, 70, 20, 255)),
    "menu_button_grey": button((200, 200, 205, 255), (150, 150, 160, 255), (90, 90, 100, 255)),
    "menu_panel": panel((20, 30, 40, 200), (240, 240, 240, 220)),
    "menu_card": panel((250, 245, 230, 240), (120, 90, 50, 255)),
    "menu_shade": solid((0, 0, 0, 150)),
    "menu_coin": coin(),
    "menu_lock": lock(),
    "menu_tick": tick(),
    "menu_glow": glow(),
    "menu_arrow_left": arrow(False),
    "menu_arrow_right": arrow(True),
    "menu_sound_on": speaker(True),
    "menu_sound_off": speaker(False),
    "menu_video": video(),
    "menu_sky": sky(),
    "menu_bar": bar(),
}


# The frames among the pictures, by the pixels on each side that keep their shape however the
# picture is stretched (the canvas draws them in nine pieces): the rounded corner and the rim.
BORDERS = {
    "menu_button_green": 16,
    "menu_button_blue": 16,
    "menu_button_orange": 16,
    "menu_button_grey": 16,
    "menu_panel": 12,
    "menu_card": 12,
    "menu_glow": 16,
}


def main():
    out = output_folder(__doc__) / "textures"
    out.mkdir(parents=True, exist_ok=True)
    for name, (width, height, pixel) in PICTURES.items():
        write_png(out / f"{name}.png", width, height, pixel, made_by(__file__))
    for name, border in BORDERS.items():
        note = {"generated_by": made_by(__file__), "border": border}
        (out / f"{name}.slice.json").write_text(json.dumps(note) + "\n")
    print(f"wrote {len(PICTURES)} pictures to {out}")


if __name__ == "__main__":
    main()
