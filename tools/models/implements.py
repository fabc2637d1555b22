"""The implements a tractor pulls: cultivator, seed drill, sprayer, water tank, grain trailer
(run by tools/regenerate_models.sh). Each stands on the ground at its origin, drawbar towards +Z
ending at the node "Hitch"; wheels, where it has them, are nodes named Wheel<side>.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
from kit import Part, node, rgb, wheel  # noqa: E402

DARK = rgb("#2e2e30")
STEEL = rgb("#a0a2a6")
RED = rgb("#c0392b")


def drawbar(part, length, height, colour=DARK):
    part.box((0.12, 0.12, length), (0, height, length / 2), colour)
    part.box((0.4, 0.1, 0.12), (0, height, 0.1), colour)


def cultivator():
    """A frame of spring tines and a crumbler roller. Budget: 1200 triangles."""
    kit.reset()
    root = node("Cultivator")
    part = Part()
    part.box((2.8, 0.18, 0.18), (0, 0.75, 0.3), RED, bevel=0.02)
    part.box((2.8, 0.18, 0.18), (0, 0.75, -0.5), RED, bevel=0.02)
    for x in (-1.3, 1.3):
        part.box((0.12, 0.14, 1.3), (x, 0.75, -0.1), RED)
    drawbar(part, 1.3, 0.75, RED)
    # Two rows of tines, staggered, copied along the frame.
    for row, z in ((0, 0.3), (1, -0.5)):
        for i in range(6):
            x = -1.15 + i * 0.46 + row * 0.23
            part.box((0.06, 0.7, 0.06), (x, 0.4, z - 0.1), STEEL, rotation=[("x", 25)])
            part.box((0.08, 0.05, 0.22), (x, 0.06, z - 0.22), STEEL)
    part.cylinder(0.22, 2.7, (0, 0.22, -1.05), STEEL, axis="x", segments=12)
    for i in range(7):
        part.cylinder(0.25, 0.05, (-1.2 + i * 0.4, 0.22, -1.05), DARK, axis="x", segments=12)
    part.box((0.08, 0.5, 0.7), (-1.3, 0.5, -0.8), RED)
    part.box((0.08, 0.5, 0.7), (1.3, 0.5, -0.8), RED)
    node("Body", part, (0, 0, 0), root)
    kit.hitch((0, 0.75, 1.3), root)
    kit.export("cultivator", 1200)


def seed_drill():
    """A seed hopper over a row of coulter discs, on two wheels. Budget: 1800 triangles."""
    kit.reset()
    blue = rgb("#2a62b8")
    root = node("SeedDrill")
    part = Part()
    part.box((2.7, 0.7, 0.9), (0, 1.35, -0.3), blue, bevel=0.05, taper=(1.05, 1.25))
    part.box((2.8, 0.08, 1.2), (0, 1.75, -0.3), rgb("#f0f0f0"), bevel=0.02)  # lid
    part.box((2.8, 0.16, 0.16), (0, 0.85, 0.25), DARK)
    part.box((2.8, 0.16, 0.16), (0, 0.85, -0.85), DARK)
    drawbar(part, 1.4, 0.85)
    for i in range(9):
        x = -1.2 + i * 0.3
        part.cylinder(0.18, 0.04, (x, 0.18, -0.55), STEEL, axis="x", segments=10)
        part.box((0.04, 0.6, 0.05), (x, 0.5, -0.55), DARK)
        part.cylinder(0.02, 0.6, (x, 1.0, -0.4), rgb("#303030"), segments=4,
                      rotation=[("x", -15)])  # seed tubes
    node("Body", part, (0, 0, 0), root)
    for name, x in (("WheelL", -1.55), ("WheelR", 1.55)):
        wheel(name, 0.38, 0.22, (x, 0.38, -0.3), root, lugs=10)
    kit.hitch((0, 0.85, 1.4), root)
    kit.export("seed_drill", 1800)


def sprayer():
    """A trailed sprayer: a white tank, folded-out booms with nozzles. Budget: 2000 triangles."""
    kit.reset()
    root = node("Sprayer")
    part = Part()
    part.cylinder(0.6, 2.0, (0, 1.35, -0.4), rgb("#f2f2ee"), axis="z", segments=16)
    part.cylinder(0.2, 0.15, (0, 2.0, -0.2), rgb("#e0b020"), segments=8)  # filler cap
    part.box((1.1, 0.15, 2.6), (0, 0.7, -0.2), rgb("#d8a01a"))
    drawbar(part, 1.5, 0.7, rgb("#d8a01a"))
    part.box((0.3, 1.0, 0.2), (0, 1.1, -1.55), DARK)
    node("Body", part, (0, 0, 0), root)
    # The right boom with its nozzles; a Mirror modifier makes the left one.
    booms = Part()
    booms.box((5.5, 0.08, 0.08), (2.9, 1.0, -1.62), rgb("#d8a01a"))
    booms.box((5.0, 0.05, 0.05), (2.7, 1.4, -1.62), rgb("#d8a01a"), rotation=[("z", -4)])
    for i in range(7):
        booms.box((0.05, 0.2, 0.05), (0.6 + i * 0.8, 0.85, -1.62), DARK)
    node("Booms", booms, (0, 0, 0), root, mirror_x=True)
    for name, x in (("WheelL", -0.8), ("WheelR", 0.8)):
        wheel(name, 0.55, 0.28, (x, 0.55, -0.4), root, lugs=12)
    kit.hitch((0, 0.7, 1.5), root)
    kit.export("sprayer", 2000)


def water_tank():
    """A water bowser: a blue tank on a single axle. Budget: 1600 triangles."""
    kit.reset()
    blue = rgb("#3a8ad0")
    root = node("WaterTank")
    part = Part()
    part.cylinder(0.75, 3.0, (0, 1.5, -0.3), blue, axis="z", segments=16)
    for z in (-1.5, -0.3, 0.9):
        part.cylinder(0.78, 0.08, (0, 1.5, z), STEEL, axis="z", segments=16)  # bands
    part.cylinder(0.22, 0.18, (0, 2.3, -0.3), STEEL, segments=8)
    part.cylinder(0.08, 0.3, (0, 0.8, -1.85), DARK, axis="z", segments=8)  # tap
    part.box((1.2, 0.18, 3.2), (0, 0.72, -0.3), DARK)
    drawbar(part, 1.6, 0.72)
    node("Body", part, (0, 0, 0), root)
    for name, x in (("WheelL", -0.9), ("WheelR", 0.9)):
        wheel(name, 0.5, 0.28, (x, 0.5, -0.4), root, lugs=12)
    kit.hitch((0, 0.72, 1.6), root)
    kit.export("water_tank", 1600)


def grain_trailer():
    """A tipping grain trailer on two axles; the tipping body is the node "Bed", hinged at its
    back edge, and the grain heap inside it the node "Grain". Budget: 2600 triangles."""
    kit.reset()
    root = node("GrainTrailer")
    chassis = Part()
    chassis.box((1.4, 0.2, 4.4), (0, 0.75, -0.4), DARK)
    drawbar(chassis, 2.4, 0.75)
    for z in (-0.9, -2.0):
        chassis.box((2.0, 0.12, 0.12), (0, 0.55, z), DARK)
    node("Body", chassis, (0, 0, 0), root)
    bed = Part()
    red = rgb("#b83022")
    bed.box((2.3, 0.12, 4.6), (0, 0.06, 2.3), red)
    for side in (-1, 1):
        bed.box((0.08, 1.0, 4.6), (side * 1.15, 0.56, 2.3), red, rotation=[("z", side * -6)])
        for z in (0.6, 1.8, 3.0, 4.2):
            bed.box((0.1, 1.0, 0.1), (side * 1.2, 0.56, z), rgb("#8a2418"))  # side ribs
    bed.box((2.3, 1.0, 0.08), (0, 0.56, 4.6), red)
    bed.box((2.3, 1.0, 0.08), (0, 0.56, 0.0), red)
    bed_node = node("Bed", bed, (0, 0.9, -2.7), root)
    grain = Part()
    grain.box((2.1, 0.5, 4.4), (0, 0.35, 2.3), rgb("#e2b64a"), taper=(0.85, 0.92))
    node("Grain", grain, (0, 0, 0), bed_node)
    for name, x, z in (("WheelFL", -1.0, -0.9), ("WheelFR", 1.0, -0.9),
                       ("WheelRL", -1.0, -2.0), ("WheelRR", 1.0, -2.0)):
        wheel(name, 0.5, 0.3, (x, 0.5, z), root, lugs=12)
    kit.hitch((0, 0.75, 2.4), root)
    kit.export("grain_trailer", 2600)


for make in (cultivator, seed_drill, sprayer, water_tank, grain_trailer):
    make()
