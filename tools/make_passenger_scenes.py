#!/usr/bin/env python3
"""Writes assets/scenes/1.json … 10.json, the ten passenger levels, from the route tables below.

Each level is a road through a town or the country with stop volumes along it, the passenger bus
(tagged "Player", with its body, its doors "Door1" and "Door2", the driver's camera and the
level's stop-trigger behaviour), the passengers waiting at their stops, the loading indicators,
guidance arrows, a radar, the camera and pause buttons and the pause, level-complete and
level-failed panels. The vehicle kit's templates give every level the chase camera rig as its
main view, the on-screen driving controls, the screen effects and the bus's painter; a few routes
carry power pickups on the road. A few levels add a hazard:
failure zones, a fire to put out, a checkpoint trail or a pedestrian. One function per piece of
a level. Each level names this generator in a top-level "generated_by" field, which the scene
loader does not read. Standard library only.
Run from anywhere: python3 tools/make_passenger_scenes.py [--out DIR]
"""

import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from generator import made_by, output_folder  # noqa: E402
from make_gameplay_scene import (  # noqa: E402  (shared building blocks, used read-only)
    BLUE, GREEN, ORANGE, PANEL_DIM, RESULT_PORTRAIT, STORE_URL, act, button, caption, image, mesh,
    model_part, obj, placed, rate_panel, rect, shape, solid, ui, vehicle_kit, volume, worded)

STOP_SPACING = 45        # metres between stops along the road
STOP_VOLUME = [10, 4, 10]
STOP_HEIGHT = 1.5        # centre height of the stop volumes
# The radar works in a plane this high above the road: its centre rides that far above the bus
# and each stop has a radar target that far above it, well clear of the scenery its view looks
# down on (the player's cameras leave the radar's layers out in any case).
RADAR_PLANE = 150
KERB = 5                 # where passengers wait, metres beside the road's centre line
WALK_SPEED = 1.5         # metres per second
# Where the bus's centre stands, along the road from a stop's centre, when the walkers of the
# stop hold it: just inside the stop volume. Passengers wait beside their door's place there.
ARRIVAL = -(STOP_VOLUME[2] / 2 + 3.75)
RADAR_RANGE = 60
CHECKPOINTS = 81         # the checkpoint trail's "Comp" volumes
VEHICLE = "templates/vehicle/"
# The chase camera looks at, and stands level with, this point above the bus: a metre over its
# roof, so the road ahead shows over the bus. It rests this far behind it, so the level opens
# with the camera where it settles.
CHASE_LOOK_HEIGHT = 4
CHASE_REST_DISTANCE = 7.5

# The routes. Each stop: its tag, and the walkers waiting there, each as (field, side) with
# side -1 left of the road (nearer Door1) or +1 right (nearer Door2). `turns` bends the road by
# that many degrees at each stop after the first. The walkers of the creation lists are the
# behaviours' own; "drop" and "female_1drop" are held back by the scene.
ROUTES = {
    1: ("PlayerCollision_1", "town", [
        ("level1start", [("male", -1)]),
        ("level1end", [("drop", 1)]),
    ], [0, 10]),
    2: ("PlayerCollision_2", "country", [
        ("Level2.1", [("male_1pick", -1)]),
        ("Level2.2", [("female_1pick", 1)]),
        ("Level2.3", [("female_1drop", -1)]),
    ], [0, 15, -10]),
    3: ("NewBehaviourScript2", "town", [
        ("Level3", [("f1", 1)]),
        ("Level3.1", [("m1", -1)]),
        ("Level3.2", [("m2", -1), ("f2", 1)]),
        ("Level3.3", []),
    ], [0, -20, 20, 10]),
    4: ("NewBehaviourScript", "country", [
        ("Level4", [("m1", -1)]),
        ("Level4.1", [("f1", 1)]),
        ("Level4.2", [("m2", -1), ("m3", 1)]),
        ("Level4.3", [("f2", 1), ("m4", -1)]),
        ("Level4.4", []),
    ], [0, 20, 0, -25, 10]),
    5: ("NewBehaviourScript1", "country", [
        ("Level5", [("f1", -1)]),
        ("Level5.1", [("m1", 1)]),
        ("Level5.2", [("m2", -1)]),
        ("Level5.3", [("f2", 1), ("m3", -1)]),
        ("Level5.4", [("m5", -1), ("m4", 1)]),
        ("Level5.5", [("m6", 1), ("f3", -1)]),
        ("Level5.6", []),
    ], [0, 10, 10, -10, -10, 15, 0]),
    6: ("PlyerCollision_6", "town", [
        ("FLevel1", [("m1", 1)]),
        ("FLevel1.1", [("f1", -1)]),
        ("FLevel1.2", []),
    ], [0, 60, 60]),
    7: ("PlayerCollision_7", "town", [
        ("FLevel2", [("f1", -1)]),
        ("FLevel2.1", [("m1", 1)]),
        ("FLevel2.2", [("f2", -1), ("m2", 1)]),
        ("Flevel2.3", []),
    ], [0, 20, -10, -15]),
    8: ("PlayerCollision_8", "country", [
        ("FLevel3", [("f1", 1)]),
        ("FLevel3.1", [("m1", -1)]),
        ("FLevel3.2", [("f2", 1), ("m2", -1)]),
        ("FLevel3.3", []),
    ], [0, -20, 15, 10]),
    9: ("PlayerCollision_9", "town", [
        ("s", [("m3", -1), ("m4", 1)]),
        ("FLevel3", [("f1", 1)]),
        ("FLevel3.1", [("m1", -1)]),
        ("FLevel3.2", [("f2", 1), ("m2", -1)]),
        ("FLevel3.3", []),
    ], [0, 15, -15, 20, -10]),
    10: ("PlayerCollision_10", "town", [
        ("s", [("m3", -1), ("m4", 1)]),
        ("FLevel3", [("f1", 1)]),
        ("FLevel3.1", [("m1", -1)]),
        ("FLevel3.2", [("f2", 1), ("m2", -1)]),
        ("FLevel3.3", [("m5", 1)]),
        ("stop", [("f3", -1), ("m6", 1)]),
        ("stopf", []),
    ], [0, 15, -15, 20, -10, -10, 15]),
}

# The loading indicators each stop shows (the same tables as the stop triggers').
INDICATORS = {
    1: [[], ["d"]],
    2: [[], ["d2"], ["d3"]],
    3: [[], ["d"], ["d1"], ["d2", "d3"]],
    4: [[], ["d"], ["d1"], ["d2", "d3"], ["d4", "d5"]],
    5: [[], ["d"], ["d1"], ["d2"], ["d3", "d4"], ["d5", "d6"], ["d7", "d8"]],
    6: [[], ["d"], ["d1"]],
    7: [[], ["d"], ["d1"], ["d2", "d3"]],
    8: [[], ["d"], ["d1"], ["d2", "d3"]],
    9: [[], ["d4", "d5"], ["d"], ["d1"], ["d2", "d3"]],
    10: [[], ["d4", "d5"], ["d"], ["d1"], ["d2", "d3"], ["d6"], ["d7", "d8"]],
}

# Walkers the scene holds back itself (not on their class's creation list).
HELD_BY_SCENE = {"drop", "female_1drop"}
FEMALE = {"f1", "f2", "f3", "female_1pick", "female_1drop"}

# The hazards of each level: failure zones, a fire, the checkpoint trail, a pedestrian.
FAILURE_ZONES = {1: "own", 3: "LevelFailed", 6: "LevelFailed"}
FIRE_LEVELS = {4}
CHECKPOINT_LEVELS = {5}
PEDESTRIAN_LEVELS = {2}

# ---------------------------------------------------------------------------------------------
# The road: stop positions and headings along a bending line from the start.


def stop_places(turns):
    """(x, z, heading in degrees) of each stop; the first lies straight ahead of the start."""
    places, x, z, heading = [], 0.0, 0.0, 0.0
    for turn in turns:
        heading += turn
        x += STOP_SPACING * math.sin(math.radians(heading))
        z += STOP_SPACING * math.cos(math.radians(heading))
        places.append((round(x, 3), round(z, 3), heading))
    return places


def beside(place, side, along=0.0):
    """A point `side` × KERB beside the road at a stop (left negative), `along` metres on."""
    x, z, heading = place
    h = math.radians(heading)
    right = (math.cos(h), -math.sin(h))
    forward = (math.sin(h), math.cos(h))
    return [round(x + side * KERB * right[0] + along * forward[0], 3), 0,
            round(z + side * KERB * right[1] + along * forward[1], 3)]


def road(places):
    points = road_points(places)
    pieces = []
    for k, ((x0, z0), (x1, z1)) in enumerate(zip(points, points[1:])):
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        pieces.append(shape(f"Road{k}", "box", "passenger_road",
                            [round((x0 + x1) / 2, 3), 0.02, round((z0 + z1) / 2, 3)],
                            [7, 0.04, round(length + 7, 3)], rotation=[0, round(yaw, 3), 0]))
    return obj("Road", children=pieces)


def ground():
    """A flat collider the bus drives on, with its grass plane."""
    return obj("Ground", [{"type": "BoxCollider", "center": [0, -0.5, 0],
                           "size": [600, 1, 600]}],
               [shape("Grass", "plane", "gameplay_ground", [0, 0, 0], [600, 1, 600])])


# Scenery keeps this far, in metres, from the road's edge and from every stop volume, so no solid
# collider stands in the way of the bus or of a walker.
ROAD_HALF_WIDTH = 3.5
CLEARANCE = 1.5
# Half the width of a tree's trunk collider, and its height: the crown is left open, so the
# chase camera passes through it.
TRUNK = (0.3, 2.0)


def road_points(places):
    """The road's centre line: from behind the start, through every stop, a little past the last."""
    points = [(0.0, -20.0)] + [(x, z) for x, z, _ in places]
    points.append((places[-1][0] + 20 * math.sin(math.radians(places[-1][2])),
                   places[-1][1] + 20 * math.cos(math.radians(places[-1][2]))))
    return points


def distance_to_segment(p, a, b):
    ax, az, bx, bz = *a, *b
    length2 = (bx - ax) ** 2 + (bz - az) ** 2
    t = max(0.0, min(1.0, ((p[0] - ax) * (bx - ax) + (p[1] - az) * (bz - az)) / length2))
    return math.hypot(p[0] - ax - t * (bx - ax), p[1] - az - t * (bz - az))


def keeps_clear(places, spot, radius, goals=()):
    """Whether a solid piece `radius` metres about `spot` (x, z) stays off the road and stops, and
    off the straight way between any two of the start, the stops and the `goals` (x, z) of the
    level's hazards, since a driver may cut a bend."""
    points = road_points(places)
    ends = [(0.0, 0.0)] + points + list(goals)
    ways = [(a, b) for j, b in enumerate(ends) for a in ends[:j]]
    road_gap = min(distance_to_segment(spot, a, b) for a, b in ways)
    stop_gap = min(math.hypot(spot[0] - x, spot[1] - z) for x, z, _ in places)
    stop_reach = math.hypot(STOP_VOLUME[0], STOP_VOLUME[2]) / 2
    return (road_gap >= ROAD_HALF_WIDTH + CLEARANCE + radius and
            stop_gap >= stop_reach + CLEARANCE + radius)


def clear_spot(places, place, side, along, radius, goals=()):
    """Where a solid piece `radius` metres across goes: `side` × KERB beside the road at `place`,
    `along` metres on, or pushed out from the road until it keeps clear; None if it never does."""
    for push in (1, 1.5, 2):
        spot = beside(place, side * push, along)
        if keeps_clear(places, (spot[0], spot[2]), radius, goals):
            return spot
    return None


def tree(name, model, spot, turn):
    """A tree whose collider is its trunk alone."""
    trunk = {"type": "BoxCollider", "center": [0, TRUNK[1] / 2, 0],
             "size": [2 * TRUNK[0], TRUNK[1], 2 * TRUNK[0]]}
    return obj(name, [trunk], [model_part(model)], position=[spot[0], 0, spot[2]],
               rotation=[0, turn, 0])


def fence_run(places, name, place, side, goals, sections=4):
    """A straight run of fence sections along the road, `side` × KERB beside it halfway to the
    stop, pushed out whole until every section keeps clear (or left out)."""
    length = 3.1
    alongs = [-STOP_SPACING / 2 + (j - (sections - 1) / 2) * length for j in range(sections)]
    for push in (1, 1.5, 2):
        spots = [beside(place, side * push, along) for along in alongs]
        if all(keeps_clear(places, (x, z), length / 2, goals) for x, _, z in spots):
            return [placed("fence", f"{name}{j}", f"{name}{j}".lower(), spot,
                           [0, place[2] - 90, 0]) for j, spot in enumerate(spots)]
    return []


def scenery(kind, places, goals=()):
    """Houses facing a town road, with trees behind and crates by the stops; trees, pines and
    fences along a country road. Every piece but a tree's crown is solid: the houses, taller than
    the chase camera, stop it too. A piece faces the road."""
    pieces = []

    def add(side, along, radius, make):
        spot = clear_spot(places, place, side, along, radius, goals)
        if spot:
            pieces.append(make(spot))

    for k, place in enumerate(places):
        for side in (-1, 1):
            tag = f"{k}{'LR'[side > 0]}"
            facing = place[2] - 90 * side
            middle = -STOP_SPACING / 2
            if kind == "town":
                add(side * 3, middle, 4.3,
                    lambda at: placed("house", f"House{tag}", f"house{tag}", at, [0, facing, 0]))
                add(side * 4.4, middle - 9, TRUNK[0],
                    lambda at: tree(f"Tree{tag}", "tree", at, facing))
                add(side * 1.8, 3, 0.75,
                    lambda at: placed("crate", f"Crate{tag}", f"crate{tag}", at, [0, 15 * side, 0]))
                add(side * 1.8, 4.6, 0.35,
                    lambda at: placed("barrel", f"Barrel{tag}", f"barrel{tag}", at))
            else:
                add(side * 3, middle, TRUNK[0], lambda at: tree(f"Tree{tag}", "tree", at, facing))
                add(side * 2.6, middle - 11, TRUNK[0],
                    lambda at: tree(f"Pine{tag}", "pine", at, facing))
                pieces += fence_run(places, f"Fence{tag}", place, side * 1.8, goals)
    return obj("Town" if kind == "town" else "Country", children=pieces)


# ---------------------------------------------------------------------------------------------
# The bus: body, doors, the driver's camera, radar, and the level's behaviours.

# The bus model, scaled so that it overhangs its 7.5 m chassis collider by little: 8.8 m long,
# 2.6 m tall. Its origin stands on the ground between the axles, as the vehicle kit's does.
BUS_SCALE = 0.85
BUS_FRONT = 5.17 * BUS_SCALE  # the model's front face, metres ahead of its origin
# The doors, at a walker's feet so that walkers cross level ground. Door 2 is the model's rear
# door on the right (1.09, -0.47 as scaled); the model has none on the left, where door 1 lets the
# walkers in at the front.
DOOR1 = [-1.25, 0, 2.5]
DOOR2 = [1.125, 0, -0.5]
WHEELS = [f"busWheel{k}" for k in range(4)]  # ids of the wheel nodes, which the vehicle kit turns
DOOR_NODES = ["busDoorFront", "busDoorRear"]  # ids of the model's door nodes, swung at the stops


def bus_body():
    """The bus model; the vehicle kit turns its wheel nodes, and the painter paints its body and
    wheels."""
    nodes = [obj("Body", id="busBody")] + [
        obj(name, id=ident) for ident, name in zip(WHEELS, ["WheelFL", "WheelFR", "WheelRL",
                                                            "WheelRR"])] + [
        obj(name, id=ident) for ident, name in zip(DOOR_NODES, ["DoorFront", "DoorRear"])]
    return [
        model_part("bus", "BusModel", scale=[BUS_SCALE] * 3, children=[obj("Bus", children=nodes)]),
        obj("Door1", position=DOOR1),
        obj("Door2", position=DOOR2),
    ]


def bus_kit():
    return vehicle_kit(chassis_size=(2.4, 1.8, 7.5))


# How far the driver's view and the cab stand ahead of where they stood for a 4 m half-length.
CAB_AHEAD = round(BUS_FRONT - 4.0, 3)


def cab():
    """What the driver's camera sees of the bus: the dashboard and steering wheel below the view's
    middle and the windscreen's pillars and top bar at its edges, just ahead of the body's front
    face, where they show from the driver's seat. They are on their own layer, which the chase
    camera leaves out, since from behind they would stand in the air ahead of the bus."""
    parts = [
        shape("Dashboard", "box", "gameplay_tyre", [0, 1.8, 4.9], [2.4, 0.5, 0.5]),
        shape("SteeringWheel", "cylinder", "vehicle_paint_chrome", [-0.5, 2.0, 4.75],
              [0.32, 0.03, 0.32], rotation=[-60, 0, 0]),
        shape("PillarLeft", "box", "passenger_bus", [-1.15, 2.5, 5.3], [0.2, 1.6, 0.2]),
        shape("PillarRight", "box", "passenger_bus", [1.15, 2.5, 5.3], [0.2, 1.6, 0.2]),
        shape("TopBar", "box", "passenger_bus", [0, 3.0, 5.3], [2.5, 0.25, 0.2]),
    ]
    for part in parts:
        part["layer"] = "Cab"
    return obj("Cab", children=parts, layer="Cab", position=[0, 0, CAB_AHEAD])


def driver_camera():
    """The driver's view through the windscreen, just ahead of the body's front face (from inside
    the body its faces would fill the view); off until the camera button shows it."""
    return {"template": VEHICLE + "driver_camera.json", "id": "driverCamera",
            "position": [0, 2.4, round(4.15 + CAB_AHEAD, 3)], "active": False}


# The radar's frame on the canvas (x, y, width, height from the top left): a square of 166 layout
# pixels at the left, below the camera button. The radar's
# camera draws into the frame on every screen shape.
RADAR_BOX = [0.01, 0.21, round(0.23 * 720 / 1280, 5), 0.23]
RADAR_BOX_PORTRAIT = [0.02, 0.16, 0.23, round(0.23 * 720 / 1280, 5)]  # below the objective line


def radar(n):
    """The radar follows the bus; its targets stand above the stops. Its view looks down on the
    blips from high enough to see the rim, drawing only the radar layer into its corner; the
    player's cameras leave the radar's layers out."""
    tracked = [f"stop{k}Radar" for k in range(len(ROUTES[n][2]))]
    behaviour = {"type": "Radar_TUT", "trackedObjects": tracked, "radarPrefeb": "radarBlip",
                 "switchDistance": RADAR_RANGE, "helpTransform": "radarHelp"}
    view = obj("RadarCamera", [{"type": "Camera", "fieldOfView": 60, "depth": 1,
                                "shownLayers": ["Radar"], "viewport": RADAR_BOX}],
               position=[0, 110, 0], rotation=[90, 0, 0], id="radarCamera")
    marker = obj("BusMarker", children=[
        shape("Body", "box", "radar_bus", [0, 0, 0], [3.5, 0.3, 7], layer="Radar"),
        shape("Nose", "box", "radar_bus", [0, 0, 4], [2, 0.3, 2], rotation=[0, 45, 0],
              layer="Radar"),
    ], layer="Radar", position=[0, 2, 0])
    backdrop = shape("RadarGround", "box", "radar_ground", [0, -4, 0], [140, 0.2, 140],
                     layer="Radar")
    return obj("Radar", [behaviour], [obj("RadarHelp", id="radarHelp"), view, marker, backdrop],
               position=[0, RADAR_PLANE, 0])


def radar_roads(places):
    """The road again in the radar's plane, on the radar's layer, so the radar shows the way."""
    pieces = road(places)["children"]
    for piece in pieces:
        piece["layer"] = "Radar"
        piece["position"][1] = RADAR_PLANE - 2
        piece["components"][0]["material"] = "radar_road"
    return obj("RadarRoad", children=pieces, layer="Radar")


def radar_blip():
    """The template of blips and edge blips, kept out of sight below the ground."""
    return obj("RadarBlip", [mesh("sphere", "tractor_red")], id="radarBlip", layer="Invesible",
               position=[0, -50, 0], scale=[4, 0.3, 4])


def stop_trigger(n):
    cls, _, stops, _ = ROUTES[n]
    fields = {"type": cls, "LevelComplete": "levelComplete"}
    for k, (_, walkers) in enumerate(stops):
        fields.update({field: f"walker_{field}" for field, _ in walkers})
        fields.update({d: f"indicator_{d}" for d in INDICATORS[n][k]})
    if FAILURE_ZONES.get(n) == "own":
        fields["LevelFailed"] = "levelFailed"
    return fields


def bus_doors(n):
    """The model's doors swing open while the level's passengers walk to the bus or a stop's
    loading marks show, and shut before it drives on."""
    _, _, route, _ = ROUTES[n]
    return {"type": "BusDoors", "doors": DOOR_NODES,
            "passengers": [f"walker_{field}" for _, walkers in route for field, _ in walkers],
            "indicators": [f"indicator_{d}" for row in INDICATORS[n] for d in row]}


def bus(n):
    behaviours = [stop_trigger(n), bus_doors(n)]
    if FAILURE_ZONES.get(n) == "LevelFailed":
        behaviours.append({"type": "LevelFailed", "Levelfailed": "levelFailed"})
    if n in CHECKPOINT_LEVELS:
        behaviours.append({"type": "LevelComplete", "Levelcomplete": "levelComplete",
                           "Cubes": ["checkpointStart"] + [f"comp{k}" for k in
                                                           range(1, CHECKPOINTS + 1)]})
    children = [*bus_body(), cab(), driver_camera(), radar(n)]
    if n in PEDESTRIAN_LEVELS:
        children.append(obj("TruckBumper", [{"type": "BoxCollider", "size": [2.4, 1, 0.5]}],
                            tag="Truck", position=[0, 0.8, 4.2]))
    return obj("Bus", [*bus_kit(), *behaviours], children, id="bus", tag="Player",
               position=[0, 0, 0])


# ---------------------------------------------------------------------------------------------
# Stops: the volumes, the waiting passengers, the indicators and the guidance arrows.


# The walkers' figures, and the model's clips the behaviours' clip names play.
FIGURES = {"Female": "passenger_b", "Male": "passenger_a"}
CLIP_ALIASES = {"maleWalk": "walk", "Daying_on_belt": "fall"}


def figure(model, clips):
    """A person model on its object, standing at its origin, with a clip player of `clips`."""
    return [{"type": "Model", "model": f"models/{model}.glb", "holdAtEnd": ["fall"],
             "clipAliases": CLIP_ALIASES},
            {"type": "Animation", "clips": clips, "clip": "idle"}]


def walker(field, side, place):
    gender = "Female" if field in FEMALE else "Male"
    components = [*figure(FIGURES[gender], ["idle", "walk", "maleWalk"]),
                  {"type": "PassengerScript", "speedMoving": WALK_SPEED, "Gender": gender}]
    if field in HELD_BY_SCENE:
        components[-1]["enabled"] = False
    spot = beside(place, side, along=ARRIVAL + (DOOR1 if side < 0 else DOOR2)[2])
    # Turned to the road, as a walker will turn to walk to it.
    return obj(f"Passenger_{field}", components, id=f"walker_{field}",
               position=[spot[0], 0, spot[2]], rotation=[0, place[2] - 90 * side, 0])


def indicator(d, place, k):
    x, z, _ = place
    return shape(f"Loading_{d}", "cylinder", "tractor_green", [x, 5 + 1.2 * k, z],
                 [1.5, 0.3, 1.5], id=f"indicator_{d}", active=False)


def stops(n):
    _, _, route, turns = ROUTES[n]
    places = stop_places(turns)
    volumes, walkers, indicators, signs = [], [], [], []
    for k, ((tag, waiting), place) in enumerate(zip(route, places)):
        x, z, heading = place
        target = obj("RadarTarget", id=f"stop{k}Radar", position=[0, RADAR_PLANE - STOP_HEIGHT, 0])
        volumes.append(volume(f"Stop{k + 1}", tag, [x, STOP_HEIGHT, z], STOP_VOLUME,
                              id=f"stop{k}", rotation=[0, heading, 0], children=[target]))
        walkers += [walker(field, side, place) for field, side in waiting]
        indicators += [indicator(d, place, j) for j, d in enumerate(INDICATORS[n][k])]
        sign = beside(place, 1.4)
        signs.append(shape(f"StopSign{k + 1}", "box", "tractor_blue", [sign[0], 2, sign[2]],
                           [0.2, 4, 1.2]))
    return [obj("Stops", children=volumes), obj("Passengers", children=walkers),
            obj("LoadingIndicators", children=indicators), obj("StopSigns", children=signs),
            road(places)]


def road_arrow():
    """A yellow arrow lying on the road, pointing along its object's forward axis."""
    return [shape("Stem", "box", "passenger_marker", [0, 0, -0.5], [0.9, 0.04, 3]),
            shape("HeadLeft", "box", "passenger_marker", [-0.55, 0, 1.05], [0.7, 0.04, 2],
                  rotation=[0, 40, 0]),
            shape("HeadRight", "box", "passenger_marker", [0.55, 0, 1.05], [0.7, 0.04, 2],
                  rotation=[0, -40, 0])]


def next_stop(n):
    """The next stop of the route, marked three ways: a beacon over it in the world, a yellow blip
    on the radar and the objective line. Stop k is next once the passengers of every stop before
    it have boarded (a boarded walker is switched off) and until its own have."""
    _, _, route, turns = ROUTES[n]
    places = stop_places(turns)
    markers, switches = [], []
    for k, ((_, waiting), (x, z, _)) in enumerate(zip(route, places)):
        earlier = [f"walker_{field}" for _, walkers in route[:k] for field, _ in walkers]
        own = [f"walker_{field}" for field, _ in waiting]
        last = k == len(route) - 1
        markers.append(obj(f"Stop{k + 1}Marker", children=[
            shape("Beacon", "cylinder", "passenger_marker", [x, 7, z], [0.5, 14, 0.5]),
            shape("Ring", "cylinder", "passenger_marker", [x, 0.05, z], [7, 0.04, 7]),
            shape("RadarMark", "sphere", "radar_next", [x, RADAR_PLANE + 1, z], [9, 0.3, 9],
                  layer="Radar"),
        ], id=f"nextStop{k}", active=False))
        for target in (f"nextStop{k}", f"objective{k}"):
            switch = {"type": "ShownUnless", "target": target, "unless": earlier}
            if not last:
                switch["onlyWhile"] = own
            switches.append(switch)
    return obj("NextStop", switches, markers)


def objective_lines(n):
    """The objective line at the top of the screen, one per stop: the way to it and its number."""
    count = len(ROUTES[n][2])
    lines = []
    for k in range(count):
        last = k == count - 1
        text = worded(caption("Text", (0.03, 0, 0.75, 1),
                              "Drive to the last stop" if last else
                              "Drive to the next stop and pick up the passengers", 24),
                      "route_objective_last" if last else "route_objective")
        # Standing, the line takes the width below the camera and pause buttons.
        lines.append(ui(f"Objective{k + 1}", [rect(0.3, 0.015, 0.56, 0.08, parent=False,
                                                   portrait=(0.02, 0.085, 0.96, 0.055)),
                                             image([0.05, 0.08, 0.1, 0.7])], [
            text, caption("Count", (0.8, 0, 0.18, 1), f"{k + 1}/{count}", 26, [1, 0.85, 0.3, 1]),
        ], id=f"objective{k}", active=False))
    return ui("Objective", [rect(0, 0, 1, 1, parent=False)], lines)


def guidance_arrows(n):
    """One arrow at the start and one at each stop but the last, each turned to the next stop."""
    places = stop_places(ROUTES[n][3])
    starts = [(0, 0)] + [(x, z) for x, z, _ in places[:-1]]
    arrows = [obj(f"Arrow{k}", [{"type": "ArrowMovement", "CheckPoints": [f"stop{k}"]}],
                  road_arrow(), position=[x, 0.06, z + 8 * (k == 0)])
              for k, (x, z) in enumerate(starts)]
    return obj("GuidanceArrows", children=arrows)


# ---------------------------------------------------------------------------------------------
# Hazards.


def failure_zones(n):
    """Ponds beside the road: driving into one fails the level. Each is a rippling water surface
    just above the grass inside a muddy bank, both flat on the ground; the trigger volume above
    them is what the route's failure reads."""
    places = stop_places(ROUTES[n][3])
    ponds = []
    for k, place in enumerate(places[:2]):
        spot = beside(place, 2.4 * (-1) ** k, along=-12)
        bank = shape("Bank", "plane", "gameplay_wet_soil", [0, -0.98, 0], [11.5, 1, 11.5])
        water = shape("Water", "plane", "vehicle_water", [0, -0.96, 0], [10, 1, 10], comps=[
            {"type": "BumpTextureTileAnimation", "uvAnimationTileX": 4, "uvAnimationTileY": 4,
             "framesPerSecond": 8}])
        ponds.append(volume(f"Pond{k + 1}", "fl", [spot[0], 1, spot[2]], [10, 2, 10],
                            children=[bank, water]))
    return obj("FailureZones", children=ponds)


def fire_spot(n):
    return beside(stop_places(ROUTES[n][3])[1], 4)


def fire(n):
    """A burning barn beside the second stop: driving into its fire puts it out and wins."""
    spot = fire_spot(n)
    flames = [obj(f"Flame{k}", children=[model_part("fire", scale=[1.8, 2.2, 1.8])], tag="Fire",
                  position=[spot[0] + dx, 0, spot[2] + dz]) for k, (dx, dz) in
              enumerate([(-2, 0), (0, 2), (2, 0)])]
    zone = volume("FireZone", "Untagged", [spot[0], 2, spot[2]], [8, 3, 8],
                  comps=[{"type": "colldetection", "LevelCompleted": "levelComplete"}])
    barn = model_part("barn", "BurningBarn", [spot[0], 0, spot[2] + 6], [0, 90, 0])  # flames at its wall
    return obj("Fire", children=[barn, zone, *flames])


def checkpoint_trail(n):
    """81 "Comp" checkpoints spread evenly along the road, clear of the bus at the start and
    the last just before the final stop."""
    points = [(0.0, 0.0)] + [(x, z) for x, z, _ in stop_places(ROUTES[n][3])]
    legs = [(a, b, math.hypot(b[0] - a[0], b[1] - a[1])) for a, b in zip(points, points[1:])]
    first, last = 10.0, sum(length for _, _, length in legs) - 6.0
    comps = []
    for k in range(1, CHECKPOINTS + 1):
        s = first + (k - 1) * (last - first) / (CHECKPOINTS - 1)
        for a, b, length in legs:
            if s <= length:
                break
            s -= length
        t = s / length
        position = [round(a[0] + t * (b[0] - a[0]), 3), 0.6, round(a[1] + t * (b[1] - a[1]), 3)]
        yaw = round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 3)
        comps.append(volume(f"Comp{k:02d}", "Comp", position, [6, 1.2, 1],
                            comps=[mesh("box", "tractor_orange")], id=f"comp{k}",
                            rotation=[0, yaw, 0]))
    start = shape("CheckpointStart", "box", "tractor_red", [0, 3, 6], [7, 0.4, 0.4],
                  id="checkpointStart")
    return obj("CheckpointTrail", children=[start, *comps])


def pedestrian(n):
    """A worker by the road before the first stop; a hit from the bus's truck bumper kills him.
    His body is a dynamic one, since the bumper is a fixed collider that moves with the bus."""
    spot = beside(stop_places(ROUTES[n][3])[0], -1, along=-15)
    return obj("Pedestrian", [
        *figure("pedestrian", ["idle", "Daying_on_belt"]),
        {"type": "Rigidbody", "mass": 70},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "dieanim"},
    ], position=[spot[0], 0, spot[2]], rotation=[0, 90, 0])


def hazards(n):
    pieces = []
    if n in FAILURE_ZONES:
        pieces.append(failure_zones(n))
    if n in FIRE_LEVELS:
        pieces.append(fire(n))
    if n in CHECKPOINT_LEVELS:
        pieces.append(checkpoint_trail(n))
    if n in PEDESTRIAN_LEVELS:
        pieces.append(pedestrian(n))
    return pieces


# ---------------------------------------------------------------------------------------------
# The vehicle kit: the chase camera, the driving controls, the screen effects,
# the bus's painter and the power pickups.


def chase_camera():
    """The level's main view, following the bus from its scene place behind it. Colliders on the
    Default layer (houses, the ground) pull it in front of them; its ray passes through trigger
    volumes (stops, ponds, checkpoints, all lower than it anyway), and the UI, radar and hidden
    layers never stop it."""
    return {"template": VEHICLE + "chase_camera.json", "id": "chaseCamera",
            "position": [0, CHASE_LOOK_HEIGHT, -CHASE_REST_DISTANCE],
            "components": [{"type": "Camera", "hiddenLayers": ["Radar", "Invesible", "Cab"]},
                           {"type": "CarCamera", "target": "bus", "height": CHASE_LOOK_HEIGHT,
                            "ignoreLayers": {"except": ["Default"]}}]}


def driving_controls():
    return {"template": VEHICLE + "driving_controls.json", "id": "drivingControls"}


def screen_effects():
    return {"template": VEHICLE + "screen_effects.json", "id": "screenEffects"}


def bus_paint():
    """Paints the bus's body with the stored choice of the vehicle palette. The wheels keep the
    model's own tyres and rims: the palette's tyre paint would cover the rims too."""
    return {"template": VEHICLE + "vehicle_paint.json", "id": "busPaint",
            "components": [{"type": "SetSelectedCar", "body": ["busBody"], "wheel": []}]}


# Routes with power pickups, and where they lie: (stop k, fraction t) is t of the way the bus
# drives to stop k. Two on the first leg, one on the second.
PICKUP_LEVELS = {1, 4, 9}
PICKUP_SPOTS = [(0, 0.35), (0, 0.55), (1, 0.6)]
PICKUP_HEIGHT = 1.2  # the pickup (radius 0.6) spans 0.6 to 1.8 m, the height of the bus's chassis


def route_point(places, k, t):
    """The road point t of the way to stop k from the start, or from where the bus stood at the
    stop before (held just inside its volume)."""
    if k == 0:
        start = (0.0, 0.0)
    else:
        x, z, heading = places[k - 1]
        h = math.radians(heading)
        start = (x + ARRIVAL * math.sin(h), z + ARRIVAL * math.cos(h))
    x, z, _ = places[k]
    return [round(start[0] + t * (x - start[0]), 3), PICKUP_HEIGHT,
            round(start[1] + t * (z - start[1]), 3)]


def pickups(n):
    """Power pickups over the road, each with its power label. A pickup is collected by a
    collision contact with the bus, so each has a body of its own: a free 1 kg one without
    gravity, which the 3 t bus knocks aside in passing. A fixed collider would stop the bus dead
    and a trigger volume would never be collected."""
    places = stop_places(ROUTES[n][3])
    pieces = [{"template": VEHICLE + "power_pickup.json", "id": f"pickup{j + 1}",
               "name": f"Pickup{j + 1}", "position": route_point(places, k, t),
               "components": [{"type": "Rigidbody", "mass": 1, "useGravity": False}]}
              for j, (k, t) in enumerate(PICKUP_SPOTS)]
    return obj("Pickups", children=pieces)


def vehicle_pieces(n):
    pieces = [chase_camera(), driving_controls(), screen_effects(), bus_paint()]
    if n in PICKUP_LEVELS:
        pieces.append(pickups(n))
    return pieces


# ---------------------------------------------------------------------------------------------
# Canvas: the camera and pause buttons, the pause, level-complete and level-failed panels, all
# served by the canvas's GamePlay as in the tractor scene; the back key leads to the main menu.


def controller_action(operation):
    return act("canvas", "GamePlay", operation)


def next_button(n, box):
    """Route n's way on: the publisher's level button of route n + 1, which starts it once it is
    unlocked and offers the video that unlocks it before; after the last route, the menu."""
    if n == len(ROUTES):
        return worded(button("NextButton", box, GREEN, "Menu", 30, [controller_action("Menu")]),
                      "panel_next")
    padlock = ui("Lock", [rect(0, 0, 1, 1), image([0, 0, 0, 0.35])], [
        ui("VideoMark", [rect(0.04, 0.15, 0.13, 0.7), {"type": "Image", "picture": "menu_video"}]),
    ])
    return ui("NextButton", [rect(*box), image(GREEN), {"type": "Button"},
                             {"type": "LevelSelectBtn", "levelName": n + 1}], [
        worded(caption("Caption", (0.2, 0, 0.55, 1), "Next route", 30), "panel_next_route"),
        caption("Num", (0.75, 0.1, 0.2, 0.8), str(n + 1), 30),
        padlock,
    ])


# The panels' place on a screen taller than wide: in the middle, most of its width.
PANEL_PORTRAIT = (0.08, 0.2, 0.84, 0.6)


def complete_panel(n):
    return ui("LevelComplete", [
        rect(0.17, 0.1, 0.44, 0.8, parent=False, portrait=RESULT_PORTRAIT),
        image([0.96, 0.92, 0.8, 0.97]), PANEL_DIM,
        {"type": "completeadd", "Rateus": "rateus", "storeUrl": STORE_URL},
        {"type": "ChangeScene", "number": 2},
    ], [
        worded(caption("Title", (0.05, 0.04, 0.9, 0.15), "Level Complete", 44,
                       [0.2, 0.45, 0.15, 1]), "panel_complete"),
        worded(caption("Reward", (0.1, 0.2, 0.8, 0.09), "+100 coins", 30, [0.75, 0.5, 0.05, 1]),
               "panel_coins_100"),
        next_button(n, (0.15, 0.34, 0.7, 0.15)),
        worded(button("RestartButton", (0.15, 0.55, 0.7, 0.15), ORANGE, "Restart", 30,
                      [controller_action("Restart")]), "panel_restart"),
        worded(button("MenuButton", (0.15, 0.76, 0.7, 0.15), BLUE, "Menu", 30,
                      [controller_action("Menu")]), "panel_menu"),
        rate_panel(),
    ], id="levelComplete", active=False)


def failed_panel(n):
    """The routes are lost only in a pond."""
    return ui("LevelFailed", [rect(0.3, 0.12, 0.4, 0.76, parent=False, portrait=PANEL_PORTRAIT),
                              image([0.3, 0.1, 0.08, 0.95]), PANEL_DIM,
                              {"type": "ChangeScene", "number": 3}], [
        worded(caption("Title", (0.1, 0.04, 0.8, 0.16), "Level Failed", 44), "panel_failed"),
        worded(caption("Reason", (0.05, 0.21, 0.9, 0.1), "The bus drove into a pond", 26,
                       [1, 0.85, 0.5, 1]), "panel_reason_pond"),
        next_button(n, (0.15, 0.36, 0.7, 0.16)),
        worded(button("RestartButton", (0.15, 0.56, 0.7, 0.16), ORANGE, "Restart", 30,
                      [controller_action("Restart")]), "panel_restart"),
        worded(button("MenuButton", (0.15, 0.76, 0.7, 0.16), BLUE, "Menu", 30,
                      [controller_action("Menu")]), "panel_menu"),
    ], id="levelFailed", active=False)


def radar_frame():
    """The radar's frame: a thin dark backing the radar's camera draws into."""
    return ui("RadarFrame", [rect(*RADAR_BOX, parent=False, portrait=RADAR_BOX_PORTRAIT),
                             image([0, 0, 0, 0.35]),
                             {"type": "ViewFrame", "camera": "radarCamera"}])


def click_sound():
    return act("canvas", "AudioSource", "Play")


def view_button(name, ident, shows, hides, other, active):
    """One of the two camera buttons in one place: it shows the camera `shows`, hides `hides`,
    and gives way to the other button."""
    return worded(button(name, (0.16, 0.03, 0.07, 0.1), [0.1, 0.15, 0.2, 0.8], "CAM", 22, [
        click_sound(), act(hides, "GameObject", "SetActive", False),
        act(shows, "GameObject", "SetActive", True), act(other, "GameObject", "SetActive", True),
        act(ident, "GameObject", "SetActive", False)], parent=False, id=ident, active=active),
        "hud_camera")


def camera_buttons():
    """The chase camera (the main view) and the driver's camera, in turn."""
    return [view_button("DriverViewButton", "toDriverView", "driverCamera", "chaseCamera",
                        "toChaseView", True),
            view_button("ChaseViewButton", "toChaseView", "chaseCamera", "driverCamera",
                        "toDriverView", False)]


def pause_button():
    return worded(button("PauseButton", (0.91, 0.03, 0.06, 0.1), [0.1, 0.15, 0.2, 0.8], "II", 36,
                         [click_sound(), controller_action("Pause")], parent=False),
                  "icon_pause")


def pause_panel():
    return ui("PausePanel", [rect(0.3, 0.15, 0.4, 0.7, parent=False,
                                  portrait=(0.1, 0.25, 0.8, 0.5)),
                             image([0.08, 0.12, 0.16, 0.92]), PANEL_DIM], [
        worded(caption("Title", (0.1, 0.05, 0.8, 0.2), "Paused", 44), "panel_paused"),
        worded(button("ResumeButton", (0.2, 0.3, 0.6, 0.16), GREEN, "Resume", 30,
                      [click_sound(), controller_action("Resume")]), "panel_resume"),
        worded(button("RestartButton", (0.2, 0.52, 0.6, 0.16), ORANGE, "Restart", 30,
                      [click_sound(), controller_action("Restart")]), "panel_restart"),
        worded(button("MenuButton", (0.2, 0.74, 0.6, 0.16), BLUE, "Menu", 30,
                      [click_sound(), controller_action("Menu")]), "panel_menu"),
    ], id="pausePanel", active=False)


def canvas(n):
    """The buttons pause, resume, restart the level and go to the menu through the canvas's
    GamePlay; so does the back key."""
    return ui("Canvas", [
        {"type": "Canvas", "sortOrder": 0}, {"type": "GamePlay", "PausePanel": "pausePanel"},
        {"type": "AudioSource", "clip": "button_click", "playOnAwake": False},
        {"type": "KeyAction", "key": "Escape", "onKey": [controller_action("Menu")]},
    ], [radar_frame(), objective_lines(n), *camera_buttons(), pause_button(), pause_panel(),
        complete_panel(n), failed_panel(n)], id="canvas")


# ---------------------------------------------------------------------------------------------


def level(n):
    assert len(ROUTES[n][2]) == len(ROUTES[n][3]) == len(INDICATORS[n]), n
    kind = ROUTES[n][1]
    places = stop_places(ROUTES[n][3])
    goals = [(fire_spot(n)[0], fire_spot(n)[2])] if n in FIRE_LEVELS else []
    return {"generated_by": made_by(__file__), "objects": [
        ground(), scenery(kind, places, goals), bus(n), radar_blip(), radar_roads(places), *stops(n),
        next_stop(n), guidance_arrows(n),
        *hazards(n), *vehicle_pieces(n), canvas(n),
    ]}


def main():
    out = output_folder(__doc__) / "scenes"
    out.mkdir(parents=True, exist_ok=True)
    for n in ROUTES:
        text = json.dumps(level(n), indent=1, ensure_ascii=False) + "\n"
        (out / f"{n}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
