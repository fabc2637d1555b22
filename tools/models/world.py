"""The farm world: house, barn, silo, windmill, water wheel, market, tree, pine, fence, crate, barrel, bale,
fire, pickup, marker and arrow (run by tools/regenerate_models.sh). Each stands on the ground at
its origin, its front towards +Z.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
from kit import Part, node, rgb  # noqa: E402

DARK = rgb("#2e2e30")
WOOD = rgb("#8a5a32")
WHITE = rgb("#f4f1ea")
WINDOW = rgb("#3c5a70")


def gable_roof(part, width, depth, height, at, colour):
    """A roof ridge along Z: a box whose top is pinched to a line."""
    part.box((width, height, depth), at, colour, taper=(0.02, 1.0))


def house():
    """A farmhouse: walls, a gable roof, door, windows, chimney. Budget: 600 triangles."""
    kit.reset()
    root = node("House")
    part = Part()
    part.box((6.0, 3.2, 5.0), (0, 1.6, 0), rgb("#efe2c4"), bevel=0.04)
    part.box((6.2, 0.3, 5.2), (0, 0.15, 0), rgb("#9c9484"))  # plinth
    part.box((5.0, 1.8, 6.6), (0, 4.1, 0), rgb("#b44a32"), taper=(0.02, 1.0),
             rotation=[("y", 90)])  # roof, ridge along X
    part.box((0.5, 1.6, 0.5), (1.6, 4.6, -0.8), rgb("#8a4a3a"))  # chimney
    part.box((1.0, 2.0, 0.08), (0, 1.0, 2.52), WOOD)  # door
    for x in (-1.9, 1.9):
        part.box((1.0, 1.0, 0.08), (x, 1.8, 2.52), WINDOW)
        part.box((1.2, 0.1, 0.12), (x, 1.25, 2.55), WHITE)
        part.box((1.0, 1.0, 0.08), (x, 1.8, -2.52), WINDOW)
    for z in (-1.2, 1.2):
        part.box((0.08, 1.0, 1.0), (3.02, 1.8, z), WINDOW)
        part.box((0.08, 1.0, 1.0), (-3.02, 1.8, z), WINDOW)
    node("House", part, (0, 0, 0), root)
    kit.export("house", 600)


def barn():
    """A red barn with white trim and big doors. Budget: 600 triangles."""
    kit.reset()
    root = node("Barn")
    red = rgb("#a8322a")
    part = Part()
    part.box((8.0, 4.5, 10.0), (0, 2.25, 0), red, bevel=0.05)
    part.box((8.6, 2.6, 10.4), (0, 5.8, 0), rgb("#5a5a5e"), taper=(0.02, 1.0))
    part.box((3.6, 3.6, 0.1), (0, 1.8, 5.03), rgb("#8a2620"))  # doors
    for a in (45, -45):
        part.box((0.15, 4.8, 0.05), (-0.9, 1.8, 5.1), WHITE, rotation=[("z", a)])
        part.box((0.15, 4.8, 0.05), (0.9, 1.8, 5.1), WHITE, rotation=[("z", a)])
    part.box((3.8, 0.18, 0.06), (0, 3.6, 5.1), WHITE)
    part.box((3.8, 0.18, 0.06), (0, 0.05, 5.1), WHITE)
    for x in (-1.85, 0, 1.85):
        part.box((0.18, 3.6, 0.06), (x, 1.8, 5.1), WHITE)
    part.box((1.2, 1.0, 0.1), (0, 5.4, 5.1), WHITE)  # hay loft door
    part.box((1.0, 0.8, 0.12), (0, 5.4, 5.12), rgb("#8a2620"))
    node("Barn", part, (0, 0, 0), root)
    kit.export("barn", 600)


def silo():
    """A grain silo: banded tin cylinder, domed top, ladder. Budget: 700 triangles."""
    kit.reset()
    root = node("Silo")
    part = Part()
    part.cylinder(2.0, 9.0, (0, 4.5, 0), rgb("#c9ccd0"), segments=20)
    for y in (1.5, 3.5, 5.5, 7.5):
        part.cylinder(2.03, 0.12, (0, y, 0), rgb("#9ea2a8"), segments=20)
    part.cylinder(2.1, 1.6, (0, 9.8, 0), rgb("#b7bbc0"), segments=20, radius2=0.3)
    for x in (-0.25, 0.25):
        part.box((0.06, 9.5, 0.06), (x, 4.9, 2.1), DARK)
    for i in range(12):
        part.box((0.5, 0.04, 0.04), (0, 0.6 + i * 0.75, 2.1), DARK)
    node("Silo", part, (0, 0, 0), root)
    kit.export("silo", 700)


def windmill():
    """A wooden windmill whose sails are the node "Blades", turning about Z. Budget: 700."""
    kit.reset()
    root = node("Windmill")
    part = Part()
    part.cylinder(2.2, 8.0, (0, 4.0, 0), rgb("#ece4d2"), segments=8, radius2=1.4)
    part.cylinder(1.7, 1.6, (0, 8.7, 0), rgb("#6a4a32"), segments=8, radius2=0.2)
    part.box((1.0, 1.8, 0.1), (0, 0.9, 2.05), WOOD, rotation=[("x", -5)])
    part.box((0.8, 0.8, 0.1), (0, 4.5, 1.82), WINDOW, rotation=[("x", -5)])
    part.cylinder(0.2, 0.8, (0, 8.5, 1.6), WOOD, axis="z", segments=8)
    node("Tower", part, (0, 0, 0), root)
    blades = Part()
    blades.cylinder(0.35, 0.4, (0, 0, 0), DARK, axis="z", segments=8)
    for i in range(4):
        a = 90 * i
        r = math.radians(a)
        blades.box((0.15, 4.2, 0.1), (2.2 * math.sin(r), 2.2 * math.cos(r), 0), WOOD,
                   rotation=[("z", -a)])
        blades.box((0.9, 3.4, 0.04), (2.6 * math.sin(r) + 0.5 * math.cos(r),
                                      2.6 * math.cos(r) - 0.5 * math.sin(r), 0.05),
                   rgb("#efe8da"), rotation=[("z", -a)])
    node("Blades", blades, (0, 8.5, 2.1), root)
    kit.export("windmill", 700)


def water_wheel():
    """A mill's water wheel beside a wooden trough; the wheel is the node "Wheel", turning about
    X. Budget: 800 triangles."""
    kit.reset()
    root = node("WaterWheel")
    frame = Part()
    for x in (-0.9, 0.9):
        frame.box((0.2, 3.2, 0.3), (x, 1.6, 0), WOOD)
        frame.box((0.2, 0.2, 3.6), (x, 0.1, 0), WOOD)
    frame.box((2.0, 0.2, 0.3), (0, 3.1, 0), WOOD)
    frame.box((1.4, 0.4, 3.0), (0, 3.5, -1.6), rgb("#7a4e2a"))  # the trough feeding it
    frame.box((1.2, 0.05, 2.9), (0, 3.68, -1.6), rgb("#4a8ac8"))  # its water
    for x in (-0.6, 0.6):
        frame.box((0.16, 3.3, 0.16), (x, 1.65, -2.8), WOOD)  # the trough's legs
    node("Frame", frame, (0, 0, 0), root)
    wheel = Part()
    wheel.cylinder(0.2, 1.9, (0, 0, 0), DARK, axis="x", segments=8)
    for x in (-0.7, 0.7):
        for i in range(12):
            a = 30 * i
            r = math.radians(a)
            # The rim: twelve straight pieces round the wheel.
            wheel.box((0.1, 0.12, 0.8), (x, 1.45 * math.cos(r), 1.45 * math.sin(r)), WOOD,
                      rotation=[("x", a)])
        for i in range(6):
            wheel.box((0.08, 2.9, 0.1), (x, 0, 0), WOOD, rotation=[("x", -30 * i)])  # spokes
    for i in range(12):
        a = 30 * i + 15
        r = math.radians(a)
        wheel.box((1.5, 0.05, 0.45), (0, 1.45 * math.cos(r), 1.45 * math.sin(r)),
                  rgb("#a0703e"), rotation=[("x", a - 90)])  # paddles
    node("Wheel", wheel, (0, 1.6, 0), root)
    kit.export("water_wheel", 800)


def market():
    """A market stall: counter, striped awning, crates of produce. Budget: 900 triangles."""
    kit.reset()
    root = node("Market")
    part = Part()
    part.box((4.0, 1.0, 1.2), (0, 0.5, 0.6), WOOD, bevel=0.03)
    for x in (-1.9, 1.9):
        for z in (-0.6, 1.3):
            part.box((0.12, 2.8, 0.12), (x, 1.4, z), WOOD)
    for i in range(8):
        colour = rgb("#d83a2e") if i % 2 == 0 else WHITE
        part.box((0.5, 0.08, 2.4), (-1.75 + i * 0.5, 2.9, 0.4), colour, rotation=[("x", -12)])
    part.box((4.0, 2.6, 0.1), (0, 1.3, -0.65), rgb("#c8b090"))
    produce = (rgb("#e0402a"), rgb("#f0a020"), rgb("#6ab030"), rgb("#f2d640"))
    for i, colour in enumerate(produce):
        x = -1.35 + i * 0.9
        part.box((0.8, 0.3, 0.6), (x, 1.15, 0.7), rgb("#a8743e"))
        for j in range(3):
            part.sphere(0.13, (x - 0.22 + j * 0.22, 1.35, 0.7), colour)
    part.box((2.0, 0.45, 0.06), (0, 3.4, 1.45), WHITE)  # sign
    node("Market", part, (0, 0, 0), root)
    kit.export("market", 900)


def tree():
    """A broadleaf tree: a trunk under three clumps of leaves. Budget: 400 triangles."""
    kit.reset()
    root = node("Tree")
    part = Part()
    part.cylinder(0.25, 2.6, (0, 1.3, 0), rgb("#6a4a2e"), segments=7, radius2=0.17)
    for at, r, colour in (((0, 3.4, 0), 1.6, "#4f8f34"), ((0.8, 2.9, 0.3), 1.1, "#5a9a3a"),
                          ((-0.7, 3.0, -0.4), 1.2, "#467f2e")):
        part.sphere(r, at, rgb(colour), subdivisions=2, scale=(1, 0.85, 1))
    node("Tree", part, (0, 0, 0), root)
    kit.export("tree", 400)


def pine():
    """A pine: three stacked cones. Budget: 200 triangles."""
    kit.reset()
    root = node("Pine")
    part = Part()
    part.cylinder(0.2, 1.4, (0, 0.7, 0), rgb("#5a3e26"), segments=6)
    for y, r in ((2.0, 1.6), (3.2, 1.25), (4.3, 0.85)):
        part.cylinder(r, 1.8, (0, y, 0), rgb("#2f6a36"), segments=9, radius2=0.05)
    node("Pine", part, (0, 0, 0), root)
    kit.export("pine", 200)


def fence():
    """One 3 m section of post-and-rail fence along X, made with Blender's Array modifier.
    Budget: 200 triangles."""
    kit.reset()
    root = node("Fence")
    part = Part()
    part.box((0.12, 1.2, 0.12), (-1.5, 0.6, 0), WOOD)
    part.box((1.5, 0.12, 0.06), (-0.75, 0.85, 0.07), rgb("#a0703e"))
    part.box((1.5, 0.12, 0.06), (-0.75, 0.45, 0.07), rgb("#a0703e"))
    obj = node("Fence", part, (0, 0, 0), root)
    array = obj.modifiers.new("Posts", "ARRAY")
    array.count = 2
    array.use_relative_offset = False
    array.use_constant_offset = True
    array.constant_offset_displace = (1.5, 0, 0)
    end = Part()
    end.box((0.12, 1.2, 0.12), (1.5, 0.6, 0), WOOD)
    node("EndPost", end, (0, 0, 0), root)
    kit.export("fence", 200)


def crate():
    """A wooden crate with planks and corner posts. Budget: 200 triangles."""
    kit.reset()
    root = node("Crate")
    part = Part()
    part.box((1.0, 1.0, 1.0), (0, 0.5, 0), rgb("#b07a42"), bevel=0.03)
    for y in (0.25, 0.75):
        part.box((1.04, 0.06, 1.04), (0, y, 0), rgb("#8a5a2e"))
    part.box((0.06, 1.35, 1.04), (0, 0.5, 0), rgb("#8a5a2e"), rotation=[("z", 45)])
    node("Crate", part, (0, 0, 0), root)
    kit.export("crate", 200)


def barrel():
    """An oil barrel with hoops. Budget: 250 triangles."""
    kit.reset()
    root = node("Barrel")
    part = Part()
    part.cylinder(0.3, 0.9, (0, 0.45, 0), rgb("#2f6ab0"), segments=14)
    for y in (0.15, 0.45, 0.75):
        part.cylinder(0.315, 0.05, (0, y, 0), rgb("#1e4a80"), segments=14)
    node("Barrel", part, (0, 0, 0), root)
    kit.export("barrel", 250)


def bale():
    """A round hay bale lying on its side, bound with twine. Budget: 250 triangles."""
    kit.reset()
    root = node("Bale")
    part = Part()
    part.cylinder(0.6, 1.2, (0, 0.6, 0), rgb("#d8b450"), axis="x", segments=16)
    part.cylinder(0.45, 1.22, (0, 0.6, 0), rgb("#c49a3a"), axis="x", segments=16)
    for x in (-0.3, 0.3):
        part.cylinder(0.61, 0.03, (x, 0.6, 0), rgb("#e8e0c8"), axis="x", segments=16)
    node("Bale", part, (0, 0, 0), root)
    kit.export("bale", 250)


def fire():
    """A camp fire: crossed logs and flames, the flames the node "Flames". Budget: 250."""
    kit.reset()
    root = node("Fire")
    part = Part()
    for a in (0, 60, 120):
        part.cylinder(0.09, 1.1, (0, 0.1, 0), rgb("#5a3a22"), axis="x", segments=6,
                      rotation=[("y", a)])
    for i in range(8):
        r = math.radians(45 * i)
        part.box((0.2, 0.14, 0.2), (0.6 * math.cos(r), 0.07, 0.6 * math.sin(r)), rgb("#7a7670"))
    node("Logs", part, (0, 0, 0), root)
    flames = Part()
    flames.cylinder(0.35, 0.9, (0, 0.55, 0), rgb("#ff7a1a"), segments=7, radius2=0.02)
    flames.cylinder(0.2, 1.2, (0.1, 0.7, 0.05), rgb("#ffc830"), segments=6, radius2=0.02)
    node("Flames", flames, (0, 0, 0), root)
    kit.export("fire", 250)


def pickup():
    """A fuel can to pick up, floating at about hand height. Budget: 150 triangles."""
    kit.reset()
    root = node("Pickup")
    part = Part()
    part.box((0.5, 0.6, 0.25), (0, 0.3, 0), rgb("#d82a1e"), bevel=0.04)
    part.box((0.3, 0.08, 0.1), (0, 0.66, 0), DARK)
    part.cylinder(0.05, 0.15, (0.15, 0.68, 0), rgb("#e8c020"), segments=6)
    node("Pickup", part, (0, 0.5, 0), root)
    kit.export("pickup", 150)


def marker():
    """A ring on the ground with a post, marking where to go. Budget: 200 triangles."""
    kit.reset()
    root = node("Marker")
    part = Part()
    for i in range(12):
        a = 30 * i
        r = math.radians(a)
        part.box((0.25, 0.05, 0.55), (1.0 * math.sin(r), 0.03, 1.0 * math.cos(r)),
                 rgb("#ffd21a"), rotation=[("y", a + 90)])
    part.cylinder(0.05, 1.6, (0, 0.8, 0), WHITE, segments=6)
    part.box((0.5, 0.35, 0.03), (0.25, 1.45, 0), rgb("#e02a20"))
    node("Marker", part, (0, 0, 0), root)
    kit.export("marker", 200)


def arrow():
    """A flat arrow pointing along +Z, bevelled. Budget: 120 triangles."""
    kit.reset()
    root = node("Arrow")
    part = Part()
    part.box((0.4, 0.12, 1.0), (0, 0, -0.3), rgb("#ffd21a"), bevel=0.02)
    # The head: a three-sided prism, one corner forward.
    part.cylinder(0.65, 0.12, (0, 0, 0.35), rgb("#ffd21a"), segments=3, rotation=[("y", 90)])
    node("Arrow", part, (0, 0, 0), root)
    kit.export("arrow", 120)


for make in (house, barn, silo, windmill, water_wheel, market, tree, pine, fence, crate, barrel, bale, fire,
             pickup, marker, arrow):
    make()
