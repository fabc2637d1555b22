"""The vehicles: tractor, harvester, bus and delivery van (run by tools/regenerate_models.sh).

Each stands on the ground at its origin, front towards +Z, with its wheels as nodes named
WheelFL, WheelFR, WheelRL, WheelRR (front/rear, left/right) turning about X.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
from kit import Part, node, rgb, wheel  # noqa: E402

DARK = rgb("#2e2e30")
STEEL = rgb("#8a8c90")
LIGHT = rgb("#fff6c8")
WHITE = rgb("#ffffff")
GLASS = "model_glass"


def glass_material():
    kit.material(GLASS, (0.55, 0.75, 0.85, 0.45), roughness=0.1)


def tractor():
    """A farm tractor: bonnet, cab on four posts, exhaust, fenders, big lugged rear tyres.
    Budget: 3200 triangles. Painted parts use the shared material "tractor_paint"."""
    kit.reset()
    glass_material()
    paint = "tractor_paint"
    kit.material(paint, (0.75, 0.1, 0.08, 1))
    root = node("Tractor")
    # One material a node (the exporter mixes up vertex colours of nodes with two): the paint
    # is "Body", which the garage recolours, and the rest the "Chassis".
    paint_part = Part()
    body = Part()
    body.box((0.7, 0.35, 3.0), (0, 0.6, 0.1), DARK)  # chassis rails
    paint_part.box((0.95, 0.75, 1.55), (0, 1.1, 0.85), WHITE, bevel=0.09, mat=paint, taper=(0.9, 0.95))
    body.box((0.8, 0.55, 0.06), (0, 1.05, 1.64), DARK, bevel=0.02)  # grille
    for side in (-1, 1):
        body.box((0.16, 0.1, 0.04), (side * 0.3, 1.33, 1.64), LIGHT)  # headlights
        paint_part.box((0.5, 0.08, 1.25), (side * 0.9, 1.5, -1.05), WHITE, bevel=0.03, mat=paint)
        body.box((0.06, 0.5, 0.06), (side * 0.9, 1.2, -0.5), DARK)  # fender stays
        for z in (-0.05, -1.1):
            body.box((0.07, 1.25, 0.07), (side * 0.62, 2.0, z), DARK)  # cab posts
        body.box((0.04, 0.2, 0.05), (side * 0.5, 2.1, 0.02), DARK)  # mirrors
    paint_part.box((1.35, 0.35, 1.3), (0, 1.25, -0.58), WHITE, bevel=0.05, mat=paint)  # cab base
    paint_part.box((1.45, 0.12, 1.45), (0, 2.66, -0.58), WHITE, bevel=0.05, mat=paint)  # roof
    body.box((0.45, 0.12, 0.45), (0, 1.55, -0.8), DARK)  # seat
    body.box((0.45, 0.5, 0.1), (0, 1.8, -1.0), DARK)
    body.cylinder(0.17, 0.04, (0, 1.9, -0.25), DARK, axis="y", segments=10,
                  rotation=[("x", -40)])  # steering wheel
    body.cylinder(0.055, 1.05, (0.32, 2.0, 1.25), DARK, segments=8)  # exhaust
    body.cylinder(0.075, 0.12, (0.32, 2.5, 1.25), STEEL, segments=8)
    body.box((0.3, 0.25, 0.35), (0, 0.75, -1.65), DARK)  # hitch
    body.box((0.2, 0.1, 0.45), (0, 0.55, -1.85), STEEL)
    body.box((0.15, 0.15, 0.3), (0, 2.78, -0.58), rgb("#ff9a1a"))  # beacon
    node("Body", paint_part, (0, 0, 0), root)
    node("Chassis", body, (0, 0, 0), root)
    cab = Part()
    cab.box((1.2, 1.15, 1.1), (0, 2.0, -0.58), WHITE, mat=GLASS)
    node("Cab", cab, (0, 0, 0), root)
    for name, x, z, r, w in (("WheelFL", -0.8, 1.2, 0.48, 0.32), ("WheelFR", 0.8, 1.2, 0.48, 0.32),
                             ("WheelRL", -0.86, -1.1, 0.78, 0.5),
                             ("WheelRR", 0.86, -1.1, 0.78, 0.5)):
        wheel(name, r, w, (x, r, z), root, lugs=12 if r < 0.6 else 16, rim="#e0b020")
    kit.hitch((0, 0.55, -2.05), root)
    kit.export("tractor", 3200)


def harvester():
    """A combine harvester with its header (the cutting table and reel) as the node "Header",
    the reel as "Reel" under it, and an unloading pipe. Budget: 3600 triangles."""
    kit.reset()
    glass_material()
    green = rgb("#3f8f2f")
    root = node("Harvester")
    body = Part()
    body.box((2.2, 1.9, 4.4), (0, 2.1, -0.3), green, bevel=0.12)
    body.box((2.0, 0.7, 1.4), (0, 3.4, -1.0), green, bevel=0.1, taper=(0.9, 0.8))  # grain tank
    body.box((1.6, 0.3, 1.6), (0, 4.15, 1.15), WHITE, bevel=0.05)  # cab roof
    body.box((1.0, 1.3, 1.4), (0, 1.2, 2.1), DARK)  # feeder house
    body.box((0.7, 0.3, 0.7), (0.8, 3.9, -2.2), DARK)  # engine grille
    body.cylinder(0.06, 0.7, (0.8, 4.3, -2.2), DARK, segments=8)
    body.cylinder(0.16, 3.6, (1.5, 3.8, -0.4), green, axis="x", segments=8,
                  rotation=[("z", 10)])  # unloading pipe
    for side in (-1, 1):
        body.box((0.05, 0.05, 0.2), (side * 0.7, 3.5, 1.95), LIGHT)
    body.box((0.9, 0.12, 0.9), (0, 2.65, -2.7), DARK)  # ladder landing
    node("Body", body, (0, 0, 0), root)
    cab = Part()
    cab.box((1.5, 1.1, 1.5), (0, 3.5, 1.15), WHITE, mat=GLASS)
    node("Cab", cab, (0, 0, 0), root)
    header = Part()
    header.box((5.0, 0.35, 1.3), (0, 0, 0.4), rgb("#d7c21c"), bevel=0.05)
    header.box((5.0, 0.7, 0.12), (0, 0.35, -0.2), rgb("#d7c21c"))
    for side in (-1, 1):
        header.box((0.1, 0.9, 1.4), (side * 2.5, 0.3, 0.35), rgb("#d7c21c"), taper=(1, 0.6))
    for i in range(10):
        header.box((0.04, 0.06, 0.35), (-2.25 + i * 0.5, -0.12, 1.1), STEEL)  # knife guards
    header_node = node("Header", header, (0, 0.45, 3.1), root)
    reel = Part()
    reel.cylinder(0.08, 4.8, (0, 0, 0), STEEL, axis="x", segments=8)
    for i in range(5):
        a = math.radians(72 * i)
        reel.box((4.8, 0.05, 0.08), (0, 0.45 * math.cos(a), 0.45 * math.sin(a)), rgb("#c83a1c"))
    node("Reel", reel, (0, 0.9, 0.6), header_node)
    for name, x, z, r, w in (("WheelFL", -1.25, 1.3, 0.9, 0.6), ("WheelFR", 1.25, 1.3, 0.9, 0.6),
                             ("WheelRL", -1.05, -2.0, 0.55, 0.35),
                             ("WheelRR", 1.05, -2.0, 0.55, 0.35)):
        wheel(name, r, w, (x, r, z), root, lugs=14)
    kit.export("harvester", 3600)


def bus():
    """A yellow school-style bus: windows down both sides, a windscreen, and two doors on its
    right side as the nodes "DoorFront" and "DoorRear", hinged at their front edge.
    Budget: 2600 triangles. The body and doors are painted with the shared material
    "vehicle_paint_yellow", which the bus's painter swaps for the chosen colour; the bumper,
    stripe, lights and mirrors are the node "Trim"."""
    kit.reset()
    glass_material()
    paint = "vehicle_paint_yellow"
    kit.material(paint, (0.95, 0.75, 0.1, 1))
    yellow = WHITE
    root = node("Bus")
    body = Part()
    body.box((2.5, 2.4, 10.0), (0, 1.75, 0), yellow, bevel=0.18, mat=paint)
    body.box((2.2, 0.15, 8.5), (0, 3.0, -0.4), yellow, mat=paint)  # roof hatch rail
    node("Body", body, (0, 0, 0), root)
    trim = Part()
    trim.box((2.55, 0.25, 10.05), (0, 0.7, 0), DARK)  # bumper strip
    trim.box((2.56, 0.08, 9.6), (0, 1.35, 0), rgb("#1a1a1a"))  # side stripe
    for side in (-1, 1):
        trim.box((0.12, 0.18, 0.3), (side * 0.85, 0.95, 5.02), LIGHT)
        trim.box((0.12, 0.18, 0.3), (side * 0.85, 0.95, -5.02), rgb("#e02020"))
        trim.box((0.05, 0.25, 0.2), (side * 1.35, 2.5, 4.9), DARK)  # mirrors
    node("Trim", trim, (0, 0, 0), root)
    windows = Part()
    windows.box((2.2, 0.9, 0.06), (0, 2.35, 5.0), WHITE, mat=GLASS)  # windscreen
    windows.box((2.2, 0.7, 0.06), (0, 2.45, -5.0), WHITE, mat=GLASS)
    for i in range(7):
        z = 3.6 - i * 1.25
        windows.box((0.06, 0.8, 1.05), (-1.26, 2.4, z), WHITE, mat=GLASS)
        if i not in (0, 4):
            windows.box((0.06, 0.8, 1.05), (1.26, 2.4, z), WHITE, mat=GLASS)
    node("Windows", windows, (0, 0, 0), root)
    for name, z in (("DoorFront", 4.45), ("DoorRear", -0.55)):
        door = Part()
        door.box((0.08, 2.1, 1.0), (0, 1.05, -0.5), yellow, mat=paint)
        pane = Part()
        pane.box((0.1, 1.4, 0.8), (0, 1.35, -0.5), WHITE, mat=GLASS)
        hinge = node(name, door, (1.28, 0.45, z), root)
        node(name + "Glass", pane, (0, 0, 0), hinge)
    for name, x, z in (("WheelFL", -1.05, 3.4), ("WheelFR", 1.05, 3.4),
                       ("WheelRL", -1.05, -3.0), ("WheelRR", 1.05, -3.0)):
        wheel(name, 0.5, 0.35, (x, 0.5, z), root, lugs=10, rim="#b8b8b8")
    kit.export("bus", 2600)


def delivery():
    """A delivery van: a cab and a box body. Budget: 2200 triangles."""
    kit.reset()
    glass_material()
    white = rgb("#eeeeea")
    blue = rgb("#2a5fb0")
    root = node("Delivery")
    body = Part()
    body.box((2.1, 1.5, 1.8), (0, 1.35, 2.1), white, bevel=0.15, taper=(1, 0.8))  # cab
    body.box((2.3, 2.3, 3.8), (0, 1.85, -0.7), white, bevel=0.08)  # cargo box
    body.box((2.32, 0.4, 3.82), (0, 1.3, -0.7), blue)
    body.box((2.2, 0.3, 5.8), (0, 0.55, 0.3), DARK)  # chassis
    for side in (-1, 1):
        body.box((0.3, 0.15, 0.04), (side * 0.75, 1.0, 3.02), LIGHT)
    node("Body", body, (0, 0, 0), root)
    windows = Part()
    windows.box((1.9, 0.6, 0.5), (0, 1.85, 2.55), WHITE, mat=GLASS, rotation=[("x", -20)])
    node("Windows", windows, (0, 0, 0), root)
    for name, x, z in (("WheelFL", -0.95, 2.1), ("WheelFR", 0.95, 2.1),
                       ("WheelRL", -0.95, -1.4), ("WheelRR", 0.95, -1.4)):
        wheel(name, 0.45, 0.3, (x, 0.45, z), root, lugs=10, rim="#c0c0c0")
    kit.export("delivery", 2200)


for make in (tractor, harvester, bus, delivery):
    make()
