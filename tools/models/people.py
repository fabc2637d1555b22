"""The people: two passengers and the pedestrian (run by tools/regenerate_models.sh). Each
stands on the ground at its origin facing +Z, built of nodes the clips move: "Figure" (the hips,
parent of everything), "Torso" (with the head), "ArmL", "ArmR", "LegL", "LegR", each pivoting at
its joint. Clips: "walk" (a 1 s loop), "idle" (a 2 s loop) and "fall" (0.6 s, ends lying down).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
from kit import Part, key_location, key_rotation, node, rgb  # noqa: E402

SKIN = rgb("#e8b894")
FPS = 30


def figure(name, file, shirt, trousers, hair, height=1.0, budget=700):
    """A low-poly person about 1.75 m tall times `height`. Budget: `budget` triangles."""
    kit.reset()
    h = height
    root = node(name)
    hips = node("Figure", part_of(lambda p: p.box((0.36, 0.2, 0.22), (0, 0, 0), trousers)),
                (0, 0.95 * h, 0), root)
    torso = Part()
    torso.box((0.42, 0.55, 0.24), (0, 0.33 * h, 0), shirt, bevel=0.04, taper=(1.1, 1.0))
    torso.box((0.1, 0.08, 0.1), (0, 0.64 * h, 0), SKIN)  # neck
    torso.sphere(0.13, (0, 0.78 * h, 0.0), SKIN, subdivisions=2, scale=(0.9, 1.05, 1))
    torso.sphere(0.135, (0, 0.83 * h, -0.02), hair, subdivisions=1, scale=(0.95, 0.7, 1))
    node("Torso", torso, (0, 0.08 * h, 0), hips)
    for side, suffix in ((-1, "L"), (1, "R")):
        arm = Part()
        arm.box((0.11, 0.34, 0.11), (0, -0.17 * h, 0), shirt, bevel=0.02)
        arm.box((0.09, 0.28, 0.09), (0, -0.45 * h, 0), SKIN)
        node("Arm" + suffix, arm, (side * 0.27, 0.6 * h, 0), hips)
        leg = Part()
        leg.box((0.14, 0.82, 0.14), (0, -0.42 * h, 0), trousers, bevel=0.02)
        leg.box((0.14, 0.08, 0.24), (0, -0.9 * h, 0.04), rgb("#2a2220"))  # shoe
        node("Leg" + suffix, leg, (side * 0.1, -0.03, 0), hips)
    objects = {o.name: o for o in [hips] + list(hips.children_recursive)}
    add_clips(objects, h)
    kit.export(file, budget)


def part_of(build):
    part = Part()
    build(part)
    return part


def add_clips(o, h):
    def walk():
        for frame, swing in ((0, 28), (15, -28), (30, 28)):
            key_rotation(o["LegL"], frame, swing)
            key_rotation(o["LegR"], frame, -swing)
            key_rotation(o["ArmL"], frame, -swing * 0.8)
            key_rotation(o["ArmR"], frame, swing * 0.8)
        for frame, lift in ((0, 0.0), (8, 0.04), (15, 0.0), (23, 0.04), (30, 0.0)):
            key_location(o["Figure"], frame, (0, 0.95 * h + lift, 0))
        return [o["LegL"], o["LegR"], o["ArmL"], o["ArmR"], o["Figure"]]

    def stand_straight(frames):
        """Keys the legs straight and the hips at rest, so a clip after the walk stands still."""
        for frame in frames:
            key_rotation(o["LegL"], frame, 0)
            key_rotation(o["LegR"], frame, 0)
        return [o["LegL"], o["LegR"]]

    def idle():
        for frame, sway in ((0, 0.0), (30, 4.0), (60, 0.0)):
            key_rotation(o["ArmL"], frame, sway, axis="z")
            key_rotation(o["ArmR"], frame, -sway, axis="z")
            key_rotation(o["Torso"], frame, sway * 0.5)
            key_location(o["Figure"], frame, (0, 0.95 * h, 0))
        return [o["ArmL"], o["ArmR"], o["Torso"], o["Figure"]] + stand_straight((0, 60))

    def fall():
        stand_straight((0, 18))
        key_rotation(o["Figure"], 0, 0)
        key_rotation(o["Figure"], 18, -90)
        key_location(o["Figure"], 0, (0, 0.95 * h, 0))
        key_location(o["Figure"], 18, (0, 0.15, -0.5))
        for frame, spread in ((0, 0), (18, 70)):
            key_rotation(o["ArmL"], frame, spread, axis="z")
            key_rotation(o["ArmR"], frame, -spread, axis="z")
        return [o["Figure"], o["ArmL"], o["ArmR"], o["LegL"], o["LegR"]]

    for name, keys in (("walk", walk), ("idle", idle), ("fall", fall)):
        kit.clip(name, keys)


figure("PassengerA", "passenger_a", rgb("#3a7ac8"), rgb("#2e3440"), rgb("#3a2618"))
figure("PassengerB", "passenger_b", rgb("#d0463a"), rgb("#5a4a3a"), rgb("#d8b050"), height=0.94)
figure("Pedestrian", "pedestrian", rgb("#4a9a4a"), rgb("#3a3a58"), rgb("#1a1a1a"), height=1.04)
