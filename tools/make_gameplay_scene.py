#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the tractor gameplay scene, from the tables below.

The scene holds every mission at once: the shared scenery, the plain tractor and the assembled
vehicles, the ten mission groups, the HUD and the panels. The mission controller shows the
selected mission's part when the scene starts. The scene names this generator in a top-level
"generated_by" field, which the scene loader does not read. Standard library only.
Run from anywhere: python3 tools/make_gameplay_scene.py [--out DIR]
"""

import json

from generator import made_by, output_folder

WHITE = [1, 1, 1, 1]
GREEN = [0.25, 0.65, 0.25, 1]
ORANGE = [0.9, 0.55, 0.15, 1]
BLUE = [0.2, 0.45, 0.8, 1]
STORE_URL = "https://play.google.com/store/apps/details?id=com.furrow.tractorfarming"

# ---------------------------------------------------------------------------------------------
# Building blocks


def obj(name, comps=(), children=(), **keys):
    """A scene object; keys: id, tag, layer, active, position, rotation, scale."""
    o = {}
    if "id" in keys:
        o["id"] = keys.pop("id")
    o["name"] = name
    o.update(keys)
    o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def mesh(kind, material):
    return {"type": "MeshRenderer", "mesh": kind, "material": material}


def shape(name, kind, material, position, scale, comps=(), **keys):
    return obj(name, [mesh(kind, material), *comps], position=position, scale=scale, **keys)


def volume(name, tag, position, size, comps=(), children=(), **keys):
    """A trigger volume carrying `tag`."""
    box = {"type": "BoxCollider", "size": size, "isTrigger": True}
    return obj(name, [box, *comps], children, tag=tag, position=position, **keys)


def act(target, component, operation, argument=None):
    a = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        a["argument"] = argument
    return a


def rect(x, y, w, h, parent=True, portrait=None):
    """A placement in fractions of the 1280 × 720 layout (or of the parent); `portrait` places it
    in fractions of the 720 × 1280 layout (or of the parent) on a screen taller than wide."""
    r = {"type": "RectTransform"}
    if parent:
        r["space"] = "Parent"
    r.update({"x": x, "y": y, "width": w, "height": h})
    if portrait:
        r["portrait"] = list(portrait)
    return r


def image(color):
    return {"type": "Image", "color": color}


def label(text, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align}


def ui(name, comps=(), children=(), **keys):
    return obj(name, comps, children, layer="UI", **keys)


def button(name, box, color, text, size, on_click=(), parent=True, **keys):
    """A canvas button with a caption; keys may add "down"/"up" pointer lists."""
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = list(on_click)
    if "down" in keys:
        b["onPointerDown"] = keys.pop("down")
    if "up" in keys:
        b["onPointerUp"] = keys.pop("up")
    return ui(name, [rect(*box, parent=parent), image(color), b, label(text, size)], **keys)


def with_reward(button_object, on_reward):
    """Lets a button's own RewardedAction run `on_reward` once a rewarded video was watched."""
    button_object["components"].append({"type": "RewardedAction", "onReward": on_reward})
    return button_object


def localized(ui_object, key):
    """Keeps the object's label in the interface language, from `key` of the language file."""
    ui_object["components"].append({"type": "LocalizationText", "key": key})
    return ui_object


def caption(name, box, text, size, color=WHITE, **keys):
    return ui(name, [rect(*box), label(text, size, color)], **keys)


def model_part(model, name="Model", position=(0, 0, 0), rotation=(0, 0, 0), children=(),
               **keys):  # keys: scale, active, id
    """A model of assets/models/ without a collider of its own: the part of a vehicle or prop
    whose collider the object above it carries. `children` name the model's nodes that need an
    id, components or a state of their own."""
    return obj(name, [{"type": "Model", "model": f"models/{model}.glb"}], children,
               position=list(position), rotation=list(rotation), **keys)


def placed(model, name, ident, position, rotation=(0, 0, 0), **keys):
    """A use of the model's template (model and box collider sized from it) under its own id."""
    return {"template": f"templates/models/{model}.json", "id": ident, "name": name,
            "position": list(position), "rotation": list(rotation), **keys}


# The vehicle kit's wheels stand 1.1 m before and behind the origin: each model is moved along
# so that its axles sit evenly about them, its tyres on the ground under the origin.
TRACTOR_MODEL_Z = -0.05  # axles at 1.2 and -1.1
HARVESTER_MODEL_Z = 0.35  # axles at 1.3 and -2.0
TRACTOR_HITCH = [0, 0.55, -2.05 + TRACTOR_MODEL_Z]


def tractor_body():
    """The tractor model, painted through its shared material."""
    return [model_part("tractor", "TractorModel", [0, 0, TRACTOR_MODEL_Z])]


def vehicle_kit(chassis_size=(2, 1.8, 4)):
    """What the vehicle physics kit needs on a drivable object: a 3 t chassis body with its centre
    of mass low between the axles, a chassis box clear of the ground, and the wheels' settings
    (see the Vehicle component for their units)."""
    return [
        {"type": "Rigidbody", "mass": 3000, "centerOfMass": [0, 0.5, 0]},
        {"type": "BoxCollider", "center": [0, 1.5, 0], "size": list(chassis_size)},
        {"type": "Vehicle", "maxSpeed": 30, "maxReverseSpeed": 10, "engineForce": 12000,
         "brakeForce": 6000, "coastForce": 800, "maxSteerAngle": 35, "steerSpeed": 90,
         "wheelBase": 2.2, "trackWidth": 1.9, "wheelRadius": 0.6, "wheelHeight": 0.6,
         "suspensionRestLength": 0.3, "suspensionStiffness": 30, "suspensionDamping": 4,
         "frictionSlip": 3, "rollInfluence": 0.1},
    ]


def view_camera(**keys):
    """A camera of the driver's view: everything but the map's marks."""
    return {"type": "Camera", "hiddenLayers": [MAP_LAYER], "fieldOfView": 60, **keys}


def solid():
    """A collider filling a box or cylinder mesh of unit size, as scaled by its object."""
    return {"type": "BoxCollider"}


# ---------------------------------------------------------------------------------------------
# The objects kept from the first version of the scene: camera, ground, the plain tractor model,
# the tractor painter and the shell's mission roots. The field is the terrain alone, so that its
# repaint is what the player sees.


def scenery_camera_and_ground():
    return [
        obj("MainCamera", [view_camera()], tag="MainCamera",
            position=[0, 6, -12], rotation=[20, 0, 0]),
        obj("Ground", [mesh("plane", "gameplay_ground"),
                       {"type": "BoxCollider", "center": [0, -0.5, 0]}], position=[0, 0, 0],
            scale=[200, 1, 200]),
    ]


# The plain tractor: the painted model, the attachment swap and its own back camera.
def plain_tractor():
    attach = {"type": "TractorAttach", "Tractor": "tractor", "BackCam": "backCamera",
              "MainCam": "vehicleCamera", "arroartoattached": "attachedArrow"}
    attach.update({field: ref for field, ref in ATTACH_PAIRS})
    attach.update({f"level_{k}tag": f"level{k}tag" for k, _, _ in ATTACH_VOLUMES})
    camera = obj("BackCamera", [view_camera(depth=1, lensShift=CHASE_LENS_SHIFT),
                                chase_camera("tractor")], id="backCamera", tag="MainCamera",
                 position=[0, 5, -9], rotation=[18, 0, 0])
    return obj("Tractor", [*vehicle_kit(), attach], [*tractor_body(), camera, *side_cameras()],
               id="tractor", tag="Player", position=[0, 0, 0])


TRACTOR_PAINT = [[0.78, 0.12, 0.08, 1], [0.18, 0.5, 0.16, 1], [0.92, 0.45, 0.08, 1],
                 [0.14, 0.32, 0.72, 1]]  # the model's paint: red, green, orange, blue


def tractor_paint():
    return obj("TractorPaint", [{
        "type": "tractorSelection", "tractorMaterial": "tractor", "redtractor": "redtractor",
        "greentractor": "greentractor", "orangeTractor": "orangetractor",
        "bluTractor": "bluetractor", "modelPaint": "tractor_paint",
        "paintColors": TRACTOR_PAINT}])


def shell_mission_roots():
    fields = {f"Level{k}": f"lev{k}" for k in range(1, 11)}
    roots = [obj(f"Lev_{k}", id=f"lev{k}", active=False) for k in range(1, 11)]
    for root in roots:
        del root["components"]
    return obj("Missions", [{"type": "LevelSelection", **fields}], roots)


# ---------------------------------------------------------------------------------------------
# Shared scenery (`envir`): farm, field on a painted terrain, roads, implements, targets.

# Terrain layers: 0 grass, 1 soil, 2 worked soil, 3 sown soil. The field is saved as bare soil, so
# the repaint from layer 1 to layer 2 turns all of it to worked soil.
TERRAIN_LAYERS = ["field_grass", "field_soil", "field_cultivated", "field_seeded"]
# The field's look when a mission starts, after the work of the missions before it: missions,
# the layer taken away and the one painted. Mission 3 and 4 come after cultivating, 5 to 7 after
# sowing.
FIELD_LOOKS = [([3, 4], 1, 2), ([5, 6, 7], 1, 3)]
FIELD_ORIGIN = [-20, 0.01, 10]
FIELD_SIZE = [40, 5, 30]

FARM = [  # model, name, position, turn about the vertical (degrees)
    ("barn", "Barn", [-35, 0, -13], 0),
    ("silo", "Silo", [-27, 0, -16.63], 0),  # its front at z = -14.5
    ("house", "House", [-46, 0, -2], 90),
    ("tree", "Tree1", [-45, 0, -20], 0),
    ("pine", "Tree2", [-22, 0, -21], 30),
    ("tree", "Tree3", [-48, 0, 8], 70),
    ("pine", "Tree4", [30, 0, -14], 0),
    ("tree", "Tree5", [44, 0, 6], 120),
    ("pine", "Tree6", [-30, 0, 44], 0),
    ("tree", "Tree7", [34, 0, 46], 200),
    ("bale", "Bale1", [-33, 0, -21], 0),
    ("bale", "Bale2", [-31.7, 0, -21], 0),
    ("bale", "Bale3", [-32.4, 1.2, -21], 0),
    ("crate", "Crate1", [-40, 0, -6], 0),
    ("crate", "Crate2", [-39, 0, -6.2], 20),
    ("barrel", "Barrel1", [-20.5, 0, -14], 0),
    ("barrel", "Barrel2", [-20.9, 0, -14.6], 0),
]
FENCE_LENGTH = 3.12  # metres: one fence model
FARM_FENCES = [  # name, middle, length, along x
    ("FenceNorth", [-32, 0.6, -3], 18, True),
    ("FenceWest", [-41, 0.6, -12], 18, False),
]


def fence_run(name, middle, length, along_x, height=0.6, solid_size=(1.2, 0.2)):
    """A solid run of fence models, `height` above the ground at its middle; its collider is
    `solid_size` high and thick."""
    count = round(length / FENCE_LENGTH)
    sections = []
    for k in range(count):
        offset = (k - (count - 1) / 2) * FENCE_LENGTH
        place = [offset, -height, 0] if along_x else [0, -height, offset]
        sections.append(model_part("fence", f"Section{k + 1}", place,
                                   [0, 0 if along_x else 90, 0]))
    tall, thick = solid_size
    run = count * FENCE_LENGTH
    size = [run, tall, thick] if along_x else [thick, tall, run]
    collider = {"type": "BoxCollider", "center": [0, tall / 2 - height, 0], "size": size}
    return obj(name, [collider], sections, position=middle)

# The road picture runs along an object's z, so a road running east and west is one turned a
# quarter round (else its centre dashes would cross it as stripes).
ROADS = [  # name, position, scale (width, height, length), turn about y
    ("RoadMain", [0, 0.03, -5], [6, 0.05, 80], 90),
    ("RoadToFarm", [-25, 0.03, -12], [6, 0.05, 14], 0),
    ("RoadToField", [0, 0.03, 4], [6, 0.05, 12], 0),
]

# Loose implements (GamePlayTractor field, object id, name, position on the ground) and where
# each one's attachment volume stands.
IMPLEMENTS = [
    ("Cultivator", "cultivator", "Cultivator", [8, 0, 0]),
    ("seedDrill", "seedDrill", "SeedDrill", [14, 0, 0]),
    ("waterTank", "waterTank", "WaterTank", [20, 0, 0]),
    ("sprayTank", "sprayTank", "SprayTank", [26, 0, 0]),
]


# Each implement: its model, the z of its hitch node and its collider (metres). The collider
# keeps to the machine's middle, clear of its drawbar, so the tractor backs up to the hitch and
# reaches the attachment volume.
IMPLEMENT_MODELS = {
    "Cultivator": ("cultivator", 1.3, [2.6, 1.2, 0.8]),
    "SeedDrill": ("seed_drill", 1.4, [2.6, 1.6, 1.0]),
    "WaterTank": ("water_tank", 1.6, [2.2, 2.0, 2.4]),
    "SprayTank": ("sprayer", 1.5, [2.4, 1.6, 1.2]),
}


HITCH_REACH = 1.5  # metres past a machine's hitch that its attachment volume takes a tractor
HITCH_MARK = 0.8  # metres past the hitch where the guidance points: clear ground by the drawbar


def hitch_mark(ident, hitch_z):
    """The place the guidance leads to, just off the machine's hitch (its +Z end)."""
    return obj("Hitch", id=f"{ident}Hitch", position=[0, 0, hitch_z + HITCH_MARK])


def loose_implement(name, ident, position):
    """Hidden until its own mission shows it; solid, so the tractor stops against it."""
    model, hitch_z, size = IMPLEMENT_MODELS[name]
    collider = {"type": "BoxCollider", "center": [0, size[1] / 2, 0], "size": size}
    return obj(name, [collider], [model_part(model), hitch_mark(ident, hitch_z)], id=ident,
               position=position, active=False)


def hitch_volume(k, tag, position, hitch_z, width, back_z):
    """Attachment volume `level_ktag` of the machine standing at `position`: from `back_z` (along
    the machine, behind its middle) to HITCH_REACH past its hitch and half a metre wider than it
    each side, so a tractor backing or driving up to the hitch takes it before it touches the
    machine."""
    front_z = hitch_z + HITCH_REACH
    centre = [position[0], 1, position[2] + (back_z + front_z) / 2]
    size = [max(3, width + 1), 2, front_z - back_z]
    return volume(f"level_{k}tag", tag, centre, size, id=f"level{k}tag", active=False)


def hitched(model, hitch_z, name, height=0.0):
    """The implement's model on the tractor's hitch, `height` above its working place."""
    return model_part(model, name, [0, height, TRACTOR_HITCH[2] - hitch_z])

# Attachment volumes: number k of `level_ktag`, tag, the machine it hitches (its id).
ATTACH_VOLUMES = [
    (1, "AC", "cultivator"),
    (2, "AD", "seedDrill"),
    (3, "AT", "waterTank"),
    (4, "AS", "sprayTank"),
    (6, "ATR", "trolley6"),
    (8, "LEV8", "trolley8"),
]
TRAILERS = {"trolley6": [-10, 0.8, 0], "trolley8": [-16, 0.8, 0]}  # loose trailers, where
TRAILER_WIDTH = 2.5


def attach_volumes():
    """Each machine's attachment volume; behind the middle it reaches as far as it always did
    (1.5 m past an implement's middle, 0.5 m past a trailer's)."""
    volumes = []
    for k, tag, ident in ATTACH_VOLUMES:
        if ident in TRAILERS:
            volumes.append(hitch_volume(k, tag, TRAILERS[ident], GRAIN_TRAILER_HITCH_Z,
                                        TRAILER_WIDTH, 0.5))
            continue
        _, _, name, position = next(i for i in IMPLEMENTS if i[1] == ident)
        _, hitch_z, size = IMPLEMENT_MODELS[name]
        volumes.append(hitch_volume(k, tag, position, hitch_z, size[0], -1.5))
    return obj("AttachVolumes", children=volumes)

# TractorAttach: field and the object it names (assembled vehicle, loose implement).
ATTACH_PAIRS = [
    ("Plough1", "whole1"), ("Plough2", "cultivator"),
    ("Drill1", "whole2"), ("Drill2", "seedDrill"),
    ("Tanker1", "whole3"), ("Tanker2", "waterTank"),
    ("Sprayer1", "whole4"), ("Sprayer2", "sprayTank"),
    ("Trolley1", "trolleyTractor6"), ("Trolley2", "trolley6"),
    ("TracTrolley8", "trolleyTractor8"), ("trolley", "trolley8"),
]

GREEN_CUBES = [("GreenCube1", "greenCube1", [-22, 1, -5]), ("GreenCube2", "greenCube2",
                                                             [30, 1, -5])]


def terrain():
    return obj("FieldTerrain", [
        {"type": "Terrain", "size": FIELD_SIZE, "heightmapResolution": 33,
         "layers": TERRAIN_LAYERS, "alphamapWidth": 64, "alphamapHeight": 48,
         "alphamapWeights": [0, 1, 0, 0]},
        {"type": "TerrainCollider"},
        {"type": "TerrainTextureChanger", "terrain": "fieldTerrain"},
        {"type": "field_texture_change", "fieldMaterial": "gameplay_field",
         "cultivatedTexture": "field_cultivated", "seeded": "field_seeded",
         "default1": "field_soil"},
        *[{"type": "MissionFieldLook", "terrain": "fieldTerrain", "missions": missions,
           "from": taken, "to": painted} for missions, taken, painted in FIELD_LOOKS],
    ], id="fieldTerrain", position=FIELD_ORIGIN)


# The trail lays its pieces 3.0 and 2.2 below the trail marker in turn. The marker rides rolled
# over (upside down) and the piece's plate hangs PIECE_DROP below the piece, so a piece placed
# with the marker's rolled-over turn shows its plate PIECE_DROP above it and one placed upright
# shows it PIECE_DROP below: both plates lie at the marker's height less 2.6, on the ground.
PIECE_DROP = 0.4
TRAIL_MARKER_HEIGHT = 2.62  # above the vehicle's origin: the plates lie just over the terrain


SOIL_PIECES = [  # name, id, plate material, layer taken away, layer painted
    ("WorkedSoil", "workedSoil", "gameplay_worked_soil", 1, 2),  # the cultivator's
    ("SownSoil", "sownSoil", "gameplay_sown_soil", 2, 3),  # the seed drill's, on worked soil
]


def soil_piece(name, ident, material, taken, painted):
    """A piece a trail copies: a level plate of worked (or sown) soil that paints the terrain
    under it as it is laid. The template itself stands far below the map and paints nothing."""
    plate = shape("Plate", "box", material, [0, -PIECE_DROP, 0], [2.4, 0.02, 0.9])
    painter = {"type": "SoilPainter", "terrain": "fieldTerrain", "radius": 1.3, "from": taken,
               "to": painted}
    return obj(name, [painter], [plate], id=ident, position=[0, -50, 0])


def field_area():
    """The field's working area, its gates and the worked-soil piece the trail copies. Work can
    start from the south gate or either side; the field is left through the north headland."""
    centre = [FIELD_ORIGIN[0] + FIELD_SIZE[0] / 2, 2, FIELD_ORIGIN[2] + FIELD_SIZE[2] / 2]
    area = obj("FieldArea", [{"type": "BoxCollider", "size": [FIELD_SIZE[0], 4, FIELD_SIZE[2]],
                              "isTrigger": True}], id="fieldArea", position=centre)
    gates = obj("FieldGates", children=[
        volume("FieldEntry", "Cul", [0, 1, 10], [40, 2, 1], id="fieldEntry"),
        volume("FieldEntryWest", "Cul", [-20, 1, 25], [1, 2, 30]),
        volume("FieldEntryEast", "Cul", [20, 1, 25], [1, 2, 30]),
        volume("FieldExitSwitch", "Uncul", [0, 1, 41], [40, 2, 1]),
        volume("FieldExit", "Unc", [0, 1, 42], [40, 2, 1]),
    ])
    return [area, gates, *[soil_piece(*piece) for piece in SOIL_PIECES], row_poles()]


BOUNDARY = 60  # metres from the middle of the map to its fence on every side


def boundary_fence():
    """A solid rail fence round the whole map, so no vehicle drives off onto the empty plane."""
    sides = [("North", [0, 0, BOUNDARY], [2 * BOUNDARY, 1, 1]),
             ("South", [0, 0, -BOUNDARY], [2 * BOUNDARY, 1, 1]),
             ("East", [BOUNDARY, 0, 0], [1, 1, 2 * BOUNDARY]),
             ("West", [-BOUNDARY, 0, 0], [1, 1, 2 * BOUNDARY])]
    fences = [fence_run(f"Fence{name}", [x, 0, z], max(w, d), w > d, 0, (3, 1))
              for name, (x, _, z), (w, _, d) in sides]
    return obj("BoundaryFence", children=fences)


ROW_POLES_X = (26, 32)  # the headland poles stand this far either side of the field's middle


def row_poles():
    """Two poles on each headland in line with each row of work markers: a driver lines up on
    the outer and then the inner pole to work a row straight across the field."""
    poles = []
    for row in range(MARKER_ROWS):
        z = MARKER_FIRST_ROW_Z + row * MARKER_ROW_SPACING
        for side, sign in (("W", -1), ("E", 1)):
            for place, x in zip(("Inner", "Outer"), ROW_POLES_X):
                poles.append(shape(f"RowPole{side}{place}{row + 1}", "cylinder",
                                   "tractor_orange", [sign * x, 1.5, z], [0.2, 3, 0.2]))
    # only the missions that work the field's rows of markers
    return obj("RowPoles", [{"type": "MissionOnly", "missions": [2, 4, 8]}], poles)


def gate_barrel(name, ident, position):
    """A solid barrel beside the field road's gate."""
    collider = {"type": "BoxCollider", "center": [0, -0.05, 0], "size": [0.62, 0.9, 0.62]}
    return obj(name, [collider], [model_part("barrel", position=[0, -0.5, 0])], id=ident,
               position=position)


def envir():
    farm = obj("Farm", children=[
        *[placed(model, name, name[0].lower() + name[1:], position, [0, turn, 0])
          for model, name, position, turn in FARM],
        *[fence_run(*run) for run in FARM_FENCES]])
    roads = obj("Roads", children=[shape(n, "box", "gameplay_road", p, s, rotation=[0, t, 0])
                                   for n, p, s, t in ROADS])
    implements = obj("Implements", children=[
        loose_implement(name, ident, position) for _, ident, name, position in IMPLEMENTS])
    volumes = attach_volumes()
    cubes = [obj(name, [
        {"type": "MeshRenderer", "mesh": "box", "material": "tractor_green", "enabled": False},
        {"type": "BoxCollider", "isTrigger": True},
        {"type": "GreenCubeDetect", "LevelComp": "levelComplete"}], id=ident, position=position,
        scale=[3, 2, 3]) for name, ident, position in GREEN_CUBES]
    markers = [
        obj("StandingCrop", id="harvest"),  # the crop is the harvest pieces themselves
        obj("MarkerCube", children=[model_part("marker", position=[0, -1, 0])], id="cube",
            position=[0, 1, 8]),
        volume("MarkerGate", "g", [0, 1, 7], [6, 2, 1]),
        gate_barrel("Cone1", "c1", [-4, 0.5, 9]),
        gate_barrel("Cone2", "c2", [4, 0.5, 9]),
        guide_arrow(),
        obj("RefPoint", id="refPoint", position=[0, 0, 2], rotation=[0, 0, 0]),
    ]
    return obj("Envir", [], [farm, terrain(), *field_area(), boundary_fence(), roads, implements,
                             volumes, *cubes, *markers], id="envir")


# ---------------------------------------------------------------------------------------------
# Assembled vehicles: a tractor with its implement, standing beside the loose implement.

def field_work(n, group):
    """The field-work behaviours of the vehicle of mission 2 (n = 1) or 4 (n = 2)."""
    return [
        {"type": "GasButton", "CultivateButton": "cultivateButton",
         "Arrow": f"{group}FieldArrow", "levelComp": "levelComplete", "cube": "cube"},
        {"type": "LevelCompleteTractor", "l": "levelComplete", "Comp": "hudComp",
         "Fail": "levelFailed", "q4": "q4"},
        {"type": "Field", "Cultivate": "cultivateButton", "hideCultivate": "workControls",
         "Cultivator1": f"whole{n}Lowered", "Cultivator2": f"whole{n}Raised",
         "Cube1": f"{group}InField", "Cube2": f"{group}OutOfField",
         "levelCompCube": f"{group}Markers"},
        {"type": "LandCultivateByIn", "field": "fieldArea", "tractor": f"whole{n}",
         "Invisible_Cube": f"whole{n}Trail", "pieceTemplate": SOIL_PIECES[n - 1][1]},
    ]


def watering(n, group):
    """Mission 6: the water tank's gauge fills while the water flows and completes the mission."""
    return [{"type": "Fountain_Move", "foutain": f"whole{n}Effect", "fiiler": "waterGauge",
             "cube1": f"{group}Wet1", "cube2": f"{group}Wet2", "cube3": f"{group}Wet3",
             "cube4": f"{group}Wet4", "CultivateButton": "waterButton",
             "Arrow": f"{group}FieldArrow", "cube": "cube", "LC": "levelComplete"}]


def spraying(n, group):
    """Mission 8: the sprayer sprays while it collects the field's 55 work markers."""
    return [
        {"type": "Spray", "foutain": f"whole{n}Effect", "CultivateButton": "sprayButton",
         "Arrow": f"{group}FieldArrow", "cube": "cube"},
        {"type": "WateringGauge", "fiiler": "sprayGauge"},
        {"type": "GasButton", "CultivateButton": "sprayButton", "Arrow": f"{group}FieldArrow",
         "levelComp": "levelComplete", "cube": "cube"},
        {"type": "LevelCompleteTractor", "l": "levelComplete", "Comp": "hudComp",
         "Fail": "levelFailed", "q4": "q4"},
    ]


def harvesting(n, group):
    """Mission 10: the harvester gathers the crop pieces."""
    pictures = {"pic": "harvestPic1", "pic2": "harvestPic2", "pic3": "harvestPic3",
                "pic4": "harvestPic4", "pic5": "harvestPic5"}
    return [{"type": "Harvest", **pictures, "com": "levelComplete", "cube": "cube"}]


def effect(n):
    return shape("Spray", "sphere", "tractor_blue", [0, 1.5, -4], [3, 0.4, 1.5],
                 id=f"whole{n}Effect", active=False)


# The assembled vehicles carry the same implement the player hitched (the harvester a box).
HITCHED = {1: "Cultivator", 2: "SeedDrill", 3: "WaterTank", 4: "SprayTank"}


def implement_parts(n, material):
    trail = obj("TrailMarker", id=f"whole{n}Trail", position=[0, TRAIL_MARKER_HEIGHT, -4],
                rotation=[0, 0, 180])
    if n not in HITCHED:  # the harvester: its header is its implement
        return [obj("ImplementLowered", id=f"whole{n}Lowered", active=False),
                obj("ImplementRaised", id=f"whole{n}Raised"), trail]
    model, hitch_z, _ = IMPLEMENT_MODELS[HITCHED[n]]
    lowered, raised = hitched(model, hitch_z, "ImplementLowered"), hitched(
        model, hitch_z, "ImplementRaised", 0.5)
    lowered.update(id=f"whole{n}Lowered", active=False)
    raised["id"] = f"whole{n}Raised"
    return [lowered, raised, trail]


# GamePlayTractor field, object name, position, implement material, its work and the mission
# group whose field objects the work uses.
ASSEMBLED = [
    ("wholeTractor1", "TractorWithCultivator", [8, 0, 3], "gameplay_implement", field_work,
     "lev1g"),
    ("wholeTractor2", "TractorWithSeedDrill", [14, 0, 3], "gameplay_implement", field_work,
     "lev2g"),
    ("wholeTractor3", "TractorWithWaterTank", [20, 0, 3], "tractor_blue", watering, "lev3g"),
    ("wholeTractor4", "TractorWithSprayer", [26, 0, 3], "tractor_blue", spraying, "lev4g"),
    ("wholeTractor5", "Harvester", [2, 0, -2], "tractor_orange", harvesting, "lev5g"),
]


def assembled(k, active=False, extra=()):
    """Assembled vehicle k (1 to 5) of the ASSEMBLED table."""
    _, name, position, material, work, group = ASSEMBLED[k - 1]
    water = flowing(effect(k)) if k == 3 else effect(k)
    body = harvester_body() if k == 5 else tractor_body()
    parts = [*body, *implement_parts(k, material), water, *extra]
    kit = vehicle_kit(HARVESTER_CHASSIS) if k == 5 else vehicle_kit()
    return obj(name, [*kit, *work(k, group)], parts, id=f"whole{k}", tag="chassiss",
               active=active, position=position)


# The tractors with implements stand hidden; the harvester belongs to its mission group.
def assembled_vehicles():
    return obj("AssembledVehicles", children=[assembled(k) for k in range(1, 5)])


VEHICLE_VIEWS = [  # id, name, distance and height behind the vehicle (metres), shown at first
    ("vehicleChaseView", "ChaseView", 11, 5.5, True),
    ("vehicleFarView", "FarView", 18, 9, False),
    ("vehicleLowView", "LowView", 7, 2.5, False),
    ("vehicleTopView", "TopView", 3, 18, False),
]


def vehicle_camera():
    """The kit's main camera: the views that follow whichever vehicle is active, shown together
    with the assembled vehicles; the camera button steps through them as it does through the
    plain tractor's."""
    views = [obj(name, [view_camera(), {"type": "FollowCamera", "distance": distance,
                                        "height": height, "lookHeight": 1.5, "smoothing": 4}],
                 id=ident, tag="MainCamera", active=shown, position=[0, 7, -14],
                 rotation=[20, 0, 0])
             for ident, name, distance, height, shown in VEHICLE_VIEWS]
    stepper = {"type": "CameraChange", "MainCamera": "vehicleChaseView",
               "LeftCamera": "vehicleFarView", "RightCamera": "vehicleLowView",
               "TopCamera": "vehicleTopView"}
    return obj("VehicleCamera", [stepper], views, id="vehicleCamera", active=False)


# ---------------------------------------------------------------------------------------------
# Mission groups of the tractor missions (GamePlayTractor's Lev_1 … Lev_10).

MARKER_ROWS = 5  # 55 markers: 5 rows of 11 across the field
MARKER_COLUMNS = 11
MARKER_FIRST_ROW_Z = 13
MARKER_ROW_SPACING = 6


def work_markers(group):
    """The 55 "comp" markers laid over the field, named comp01 … comp55."""
    markers = []
    for k in range(MARKER_ROWS * MARKER_COLUMNS):
        row, column = divmod(k, MARKER_COLUMNS)
        position = [-17.5 + column * 3.5, 0.5, MARKER_FIRST_ROW_Z + row * MARKER_ROW_SPACING]
        markers.append(volume(f"comp{k + 1:02d}", "comp", position, [1.5, 1, 1.5],
                              children=[model_part("marker", position=[0, -0.5, 0],
                                                   scale=[0.7] * 3)]))
    return obj("WorkMarkers", children=markers, id=f"{group}Markers", active=False)


def field_work_group(group):
    return [
        work_markers(group),
        field_arrow(group),
        shape("InFieldSign", "box", "tractor_green", [21, 1.5, 10], [0.2, 3, 0.2],
              id=f"{group}InField", active=False),
        shape("OutOfFieldSign", "box", "tractor_orange", [21, 1.5, 41], [0.2, 3, 0.2],
              id=f"{group}OutOfField", active=False),
    ]


def watering_group(group):
    """Mission 6: the arrow to the field and the wet patches shown while in the field."""
    patches = [shape(f"WetPatch{k}", "box", "gameplay_wet_soil", [-12 + 8 * k, 0.05, 25],
                     [6, 0.05, 26], id=f"{group}Wet{k}", active=False) for k in range(1, 5)]
    arrow = field_arrow(group)
    return [arrow, *patches]


def spraying_group(group):
    markers = work_markers(group)
    markers["active"] = True  # the sprayer has no lowering step: the markers wait in the field
    arrow = field_arrow(group)
    return [markers, arrow]


HARVEST_ROWS = 20  # 100 crop pieces: 5 lines of 20 running up the field, 8 m apart, so that
HARVEST_COLUMNS = 5  # the harvester's wide header takes one line a pass
HARVESTER_CHASSIS = (5, 1.8, 5)  # metres: the header is wider than the tractors


def harvest_group(group):
    """Missions 9 and 10: the harvester, which mission 9 drives to the farm from where it stands
    and mission 10 starts at the start pose, and the crop to harvest. One vehicle serves both
    missions, as the group is shown in both."""
    pieces = []
    for k in range(HARVEST_ROWS * HARVEST_COLUMNS):
        row, column = divmod(k, HARVEST_COLUMNS)
        position = [-16 + column * 8, 0.6, 12 + row * 1.4]
        pieces.append(volume(f"HR{k + 1:03d}", "HR", position, [1, 1.2, 1],
                             comps=[mesh("box", "gameplay_crop")]))
    stepper, views = driver_views("whole5")
    harvester = assembled(5, active=True, extra=[*views, *harvester_header()])
    harvester["components"].append(stepper)
    return [harvester,
            obj("Crop", children=pieces, id=f"{group}Crop")]


def driver_camera():
    """Rides behind the vehicle it belongs to; it ranks above the scenery camera while on."""
    return obj("DriverCamera", [view_camera(depth=1)], position=[0, 6.5, -13],
               rotation=[20, 0, 0])


def driver_views(vehicle):
    """The driver camera and the side and top views of a vehicle that brings its own camera,
    with the stepper the camera button runs (a CameraChange on the vehicle)."""
    main = driver_camera()
    main["id"] = f"{vehicle}DriverCamera"
    views = [obj(name, [view_camera(depth=1)], id=f"{vehicle}{name}", active=False,
                 position=position, rotation=rotation)
             for _, name, position, rotation in SIDE_CAMERAS]
    stepper = {"type": "CameraChange", "MainCamera": f"{vehicle}DriverCamera",
               "LeftCamera": f"{vehicle}LeftCamera", "RightCamera": f"{vehicle}RightCamera",
               "TopCamera": f"{vehicle}TopCamera"}
    return stepper, [main, *views]


# The vehicles that bring their own views: the harvester and the loaded tractors.
OWN_VIEW_VEHICLES = ["whole5", "lev7gTractor", "lev9gTractor", "lev10gTractor"]


GRAIN_TRAILER_HITCH_Z = 2.4


def grain_trailer(grain_shown):
    """The grain trailer on the tractor's hitch, its load of grain shown or not."""
    grain = obj("GrainTrailer", children=[obj("Bed", children=[
        obj("Grain", active=grain_shown)])])
    return model_part("grain_trailer", "Trailer", [0, 0, TRACTOR_HITCH[2] - GRAIN_TRAILER_HITCH_Z],
                      children=[grain])


def trailer_pair(k, tractor_position, trailer_position):
    """Missions 11 (k = 6) and 13 (k = 8): the loose trailer, the tractor with it (the grain
    heaps on its trailer hidden at first), the grain heaps in the field and the loading point."""
    aboard = [shape(f"GrainAboard{h}", "sphere", "gameplay_grain", [0, 1.8, -2.4 - 1.1 * h],
                    [1.2, 0.8, 1.2], id=f"aboard{k}_{h}", active=False) for h in range(1, 4)]
    trailer = grain_trailer(grain_shown=False)
    loading = {"type": "wheetload", "wheetinfield1": f"heap{k}_1", "wheetinfield2": f"heap{k}_2",
               "wheetinfiled3": f"heap{k}_3", "wheetOntroly": f"aboard{k}_1",
               "wheetintroly2": f"aboard{k}_2", "wheetintroly3": f"aboard{k}_3",
               "complete": "levelComplete"}
    assembled = obj(f"TractorWithTrailer{k}", [*vehicle_kit(), loading],
                    [*tractor_body(), trailer, *aboard], id=f"trolleyTractor{k}",
                    tag="chassiss", active=False, position=tractor_position)
    collider = {"type": "BoxCollider", "center": [0, 0.2, -0.2],
                "size": [TRAILER_WIDTH, 2, 4.6]}
    loose = obj(f"Trailer{k}", [collider], [
        model_part("grain_trailer", position=[0, -0.8, 0]),
        hitch_mark(f"trolley{k}", GRAIN_TRAILER_HITCH_Z)], id=f"trolley{k}",
        position=trailer_position)
    heaps = [shape(f"GrainHeap{h}", "sphere", "gameplay_grain", [-6 + 4 * h, 0.8, 12],
                   [2.5, 1.6, 2.5], id=f"heap{k}_{h}") for h in range(1, 4)]
    point = volume("LoadingPoint", "Load3", [2, 1, 8], [4, 2, 4], id=f"loadingPoint{k}")
    return [assembled, loose, *heaps, point]


# Missions 12, 14 and 15: where the loaded tractor starts and where it sells the crop.
DELIVERIES = {
    7: ([0, 0, 6], [-30, 1, 40]),
    9: ([-20, 0, -5], [40, 1, -30]),
    10: ([30, 0, -5], [-40, 1, 30]),
}


def delivery_group(k):
    start, market = DELIVERIES[k]
    group = f"lev{k}g"
    switch = {"type": "GasButton", "CultivateButton": "cultivateButton",
              "Arrow": f"{group}Arrow", "levelComp": "levelComplete", "cube": "cube"}
    trailer = grain_trailer(grain_shown=True)
    stepper, views = driver_views(f"{group}Tractor")
    tractor = obj("LoadedTractor", [*vehicle_kit(), switch, stepper],
                  [*tractor_body(), trailer, *views], id=f"{group}Tractor",
                  tag="chassiss", position=start)
    arrow = obj("MarketArrow", children=[  # a wide marker ring on the market's ground
        model_part("marker", position=[0, -4, 0], scale=[2, 2, 2])],
        id=f"{group}Arrow", position=[market[0], 4, market[2]])
    side = 1 if market[0] > 0 else -1  # the stall stands on the market's outer side
    stall = placed("market", "MarketStall", f"{group}Stall", [market[0] + 5 * side, 0, market[2]],
                   [0, -90 * side, 0])
    return [tractor, arrow, volume("Market", "stop", market, [6, 3, 6], id=f"{group}Market"),
            stall]


GROUP_CONTENT = {
    1: lambda: field_work_group("lev1g"),
    2: lambda: field_work_group("lev2g"),
    3: lambda: watering_group("lev3g"),
    4: lambda: spraying_group("lev4g"),
    5: lambda: harvest_group("lev5g"),
    6: lambda: trailer_pair(6, [-10, 0, 4], TRAILERS["trolley6"]),
    7: lambda: delivery_group(7),
    8: lambda: trailer_pair(8, [-16, 0, 4], TRAILERS["trolley8"]),
    9: lambda: delivery_group(9),
    10: lambda: delivery_group(10),
}


def tractor_missions():
    groups = [obj(f"Lev_{k}", children=GROUP_CONTENT.get(k, lambda: [])(), id=f"lev{k}g",
                  active=False) for k in range(1, 11)]
    return obj("TractorMissions", children=groups)


# ---------------------------------------------------------------------------------------------
# The mission controller and the clock.

OBJECTIVES = [  # GamePlayTractor field, text
    ("AttachCult", "Attach the cultivator"),
    ("cultivateFarm", "Cultivate the field"),
    ("attachSeed", "Attach the seed drill"),
    ("sowSeed", "Sow the seed"),
    ("attachWater", "Attach the water tank"),
    ("spreadWater", "Water the field"),
    ("attachSprayer", "Attach the sprayer"),
    ("sprayField", "Spray the field"),
    ("reachFarm", "Drive to the farm"),
    ("harvestCrop", "Harvest the crop"),
    ("loadHarvest", "Load the harvest"),
    ("sellCrop", "Sell the crop"),
]

MARKS = ["h1", "h2", "h3", "h4", "q1", "q2", "q3", "q4"]
FUEL = [f"f{k}" for k in range(1, 9)]
MISSION_TIME_LIMIT = "180"


def controller():
    tractor = {"type": "GamePlayTractor", "envir": "envir"}
    tractor.update({f"Lev_{k}": f"lev{k}g" for k in range(1, 11)})
    tractor.update({field: f"obj_{field}" for field, _ in OBJECTIVES})
    tractor.update({"tractor": "tractor", "back_camera": "backCamera"})
    tractor.update({field: f"whole{k}" for k, (field, *_) in enumerate(ASSEMBLED, start=1)})
    tractor.update({"vehicleMainCamera": "vehicleCamera", "refPoint": "refPoint"})
    tractor.update({field: ident for field, ident, _, _ in IMPLEMENTS})
    tractor.update({"GreenCube1": "greenCube1", "GreenCube2": "greenCube2", "harvest": "harvest",
                    "cube": "cube", "C1": "c1", "C2": "c2"})
    tractor.update({mark: mark for mark in MARKS})
    tractor.update({"Pause": "pausePanel", "comp": "hudComp", "f": "hudFuel", "m": "hudMap",
                    "nextBtn": "nextButton", "storeUrl": STORE_URL})
    clock = {"type": "TimerTest", "levelTime": "levelTime", "LevelFailPanel": "levelFailed",
             "rewardedPanel": "rewardedPanel", "novideotext": "noVideoText",
             "completePanel": "levelComplete"}
    clock.update({f: f for f in FUEL})
    # TimerTest is the mission's one clock: it follows refills and continues, so the immediate-GUI
    # countdown (timerClass), which follows neither, is not placed in this scene.
    return obj("MissionController", [tractor, clock], id="missionController")


# ---------------------------------------------------------------------------------------------
# Canvas: the HUD, the pause, complete, fail and rewarded-continue panels.

def pause_button():
    return worded(button("PauseButton", (0.91, 0.03, 0.06, 0.1), [0.1, 0.15, 0.2, 0.8], "II", 36,
                         [act("missionController", "GamePlayTractor", "PausePanel")],
                         parent=False), "icon_pause")


GREY = [0.5, 0.5, 0.55, 1]
PANEL_DIM = {"type": "ModalPanel", "dim": [0, 0, 0, 0.6]}


def worded(thing, key):
    """Keeps the label of `thing` in the player's language, from the line `key` of My/lang."""
    thing["components"].append({"type": "LocalizationText", "key": key})
    return thing


def video_button(name, box, color, key, size, on_click, aspect, **keys):
    """A button that opens a rewarded video: a square video mark at its left, the caption beside
    it; `aspect` is the button's width over its height on the screen."""
    mark = 0.7 / aspect
    return ui(name, [rect(*box), image(color), {"type": "Button", "onClick": list(on_click)}], [
        ui("VideoMark", [rect(0.04, 0.15, mark, 0.7), {"type": "Image", "picture": "menu_video"}]),
        worded(caption("Label", (0.06 + mark, 0, 0.9 - mark, 1), "", size), key),
    ], **keys)


def pause_panel():
    return ui("PausePanel", [rect(0.3, 0.15, 0.4, 0.7, parent=False),
                             image([0.08, 0.12, 0.16, 0.92]), PANEL_DIM,
                             {"type": "ChangeScene", "number": 1}], [
        worded(caption("Title", (0.1, 0.05, 0.8, 0.2), "Paused", 44), "panel_paused"),
        worded(button("ResumeButton", (0.2, 0.3, 0.6, 0.16), GREEN, "Resume", 30,
                      [act("missionController", "GamePlayTractor", "Resume")]), "panel_resume"),
        worded(button("RestartButton", (0.2, 0.52, 0.6, 0.16), ORANGE, "Restart", 30,
                      [act("missionController", "GamePlayTractor", "restart")]), "panel_restart"),
        worded(button("MenuButton", (0.2, 0.74, 0.6, 0.16), BLUE, "Menu", 30,
                      [act("missionController", "GamePlayTractor", "Main_Menu")]), "panel_menu"),
    ], id="pausePanel", active=False)


# Standing, a result panel takes the upper part of the screen and the rate-us dialog the part
# below it.
RESULT_PORTRAIT = (0.08, 0.08, 0.84, 0.55)


def rate_panel():
    """Beside the complete panel, never over its buttons."""
    return ui("Rateus", [rect(0.65, 0.3, 0.3, 0.4, parent=False,
                              portrait=(0.08, 0.66, 0.84, 0.2)),
                         image([0.1, 0.15, 0.2, 0.95])], [
        worded(caption("Message", (0.05, 0.08, 0.9, 0.4), "Enjoying Furrow? Rate us!", 24),
               "panel_rate_question"),
        worded(button("RateButton", (0.06, 0.58, 0.42, 0.3), GREEN, "Rate", 28,
                      [act("levelComplete", "completeadd", "rate_us")]), "panel_rate"),
        worded(button("CloseButton", (0.52, 0.58, 0.42, 0.3), GREY, "Later", 28,
                      [act("levelComplete", "completeadd", "CloseRate")]), "panel_later"),
    ], id="rateus", active=False)


def complete_panel():
    return ui("LevelComplete", [
        rect(0.17, 0.1, 0.44, 0.8, parent=False, portrait=RESULT_PORTRAIT),
        image([0.96, 0.92, 0.8, 0.97]), PANEL_DIM,
        {"type": "completeadd", "Rateus": "rateus", "storeUrl": STORE_URL},
        {"type": "level_unlock"},
        {"type": "ChangeScene", "number": 2},
    ], [
        worded(caption("Title", (0.05, 0.04, 0.9, 0.14), "Level Complete", 44,
                       [0.2, 0.45, 0.15, 1]), "panel_complete"),
        worded(caption("Reward", (0.1, 0.19, 0.8, 0.08), "+100 coins", 30, [0.75, 0.5, 0.05, 1]),
               "panel_coins_100"),
        worded(button("NextButton", (0.15, 0.3, 0.7, 0.13), GREEN, "Next", 30,
                      [act("missionController", "GamePlayTractor", "Next")], id="nextButton"),
               "panel_next"),
        worded(button("RestartButton", (0.15, 0.46, 0.7, 0.13), ORANGE, "Restart", 30,
                      [act("missionController", "GamePlayTractor", "restart")]), "panel_restart"),
        worded(button("MenuButton", (0.15, 0.62, 0.7, 0.13), BLUE, "Menu", 30,
                      [act("missionController", "GamePlayTractor", "Main_Menu")]), "panel_menu"),
        video_button("NextVideoButton", (0.15, 0.81, 0.7, 0.13), GREEN, "panel_next_video", 26,
                     [act("missionController", "GamePlayTractor", "NextJILI")], aspect=5.25),
        rate_panel(),
    ], id="levelComplete", active=False)


def failed_panel():
    """The tractor missions are lost only when the clock, which is also the fuel, runs out."""
    return ui("LevelFailed", [rect(0.3, 0.08, 0.4, 0.84, parent=False),
                              image([0.3, 0.1, 0.08, 0.95]), PANEL_DIM,
                              {"type": "ChangeScene", "number": 3}], [
        worded(caption("Title", (0.1, 0.03, 0.8, 0.13), "Level Failed", 44), "panel_failed"),
        worded(caption("Reason", (0.05, 0.16, 0.9, 0.1), "Time is up: out of fuel", 26,
                       [1, 0.85, 0.5, 1]), "panel_reason_fuel"),
        worded(caption("NoVideoText", (0.1, 0.26, 0.8, 0.07), "No video watched", 22,
                       id="noVideoText", active=False), "panel_no_video"),
        video_button("ContinueButton", (0.15, 0.35, 0.7, 0.12), GREEN, "panel_refuel", 26,
                     [act("rewardedPanel", "GameObject", "SetActive", True)], aspect=4.9),
        video_button("RestartVideoButton", (0.15, 0.505, 0.7, 0.12), ORANGE,
                     "panel_restart_video", 26,
                     [act("missionController", "GamePlayTractor", "restartJILI")], aspect=4.9),
        worded(button("RestartButton", (0.15, 0.66, 0.7, 0.12), ORANGE, "Restart", 30,
                      [act("missionController", "GamePlayTractor", "restart")]), "panel_restart"),
        worded(button("MenuButton", (0.15, 0.815, 0.7, 0.12), BLUE, "Menu", 30,
                      [act("missionController", "GamePlayTractor", "Main_Menu")]), "panel_menu"),
    ], id="levelFailed", active=False)


def rewarded_panel():
    """Continue after a time-out by watching a video, or decline; it covers the failed panel."""
    return ui("RewardedPanel", [rect(0.3, 0.25, 0.4, 0.5, parent=False),
                                image([0.1, 0.15, 0.2, 0.97]), PANEL_DIM], [
        worded(caption("Message", (0.05, 0.08, 0.9, 0.34), "Out of fuel! Watch a video to go on",
                       28), "panel_refuel_question"),
        with_reward(
            video_button("WatchButton", (0.08, 0.52, 0.58, 0.3), GREEN, "panel_watch", 28, [
                act("missionController", "TimerTest", "watchVideo"),
                act("continueVideo", "RewardedAction", "Watch")], aspect=2.75,
                id="continueVideo"),
            [act("missionController", "TimerTest", "grantReward"),
             act("levelFailed", "GameObject", "SetActive", False)]),
        worded(button("CrossButton", (0.72, 0.52, 0.2, 0.3), GREY, "X", 28,
                      [act("missionController", "TimerTest", "crossBtn")]), "icon_close"),
    ], id="rewardedPanel", active=False)


# Under the camera and pause buttons: x, y, width, height, square in layout pixels (192 × 192);
# the map camera draws into this frame on every screen shape. Standing, it moves below the
# objective lines, as large again.
MAP_BOX = (0.835, 0.16, 0.15, round(0.15 * 1280 / 720, 5))
MAP_BOX_PORTRAIT = (0.7, 0.21, 0.28, round(0.28 * 720 / 1280, 5))


def map_camera():
    """The map: the whole farm seen from straight above, north up, in the map's corner; it shows
    and hides with the map."""
    return obj("MapCamera", [{"type": "Camera", "fieldOfView": 30, "depth": 2,
                              "viewport": list(MAP_BOX)}],
               position=[0, 150, 5], rotation=[90, 0, 0], id="mapCamera")


def hud():
    # Standing, the objective and the step take the width beside the clock and fuel panel, below
    # the camera and pause buttons.
    objectives = ui("Objectives", [rect(0.25, 0.02, 0.5, 0.1, parent=False,
                                        portrait=(0.2, 0.08, 0.77, 0.06))], [
        localized(caption(field, (0, 0, 1, 1), text, 34, id=f"obj_{field}", active=False),
                  f"objective_{field}") for field, text in OBJECTIVES])
    # The work marks show one by one as markers are collected, each over its empty place.
    marks = [ui(mark, [rect(0.02 + 0.12 * k, 0.1, 0.1, 0.8), image(GREEN)], id=mark,
                active=False) for k, mark in enumerate(MARKS)]
    # In the missions that collect work markers, the marks' empty places and their caption.
    places = [ui(f"Place{k + 1}", [rect(0.02 + 0.12 * k, 0.1, 0.1, 0.8), image(HUD_BACKING)])
              for k in range(len(MARKS))]
    words = ui("Caption", [rect(0.3, -0.95, 0.4, 0.85), image(HUD_BACKING), label("", 20),
                           {"type": "LocalizationText", "key": "hud_progress"}])
    track = ui("Track", [rect(0, 0, 1, 1), {"type": "MissionOnly", "missions": [2, 4, 8]}],
               [words, *places])
    comp = ui("Progress", [rect(0.25, 0.9, 0.5, 0.05, parent=False,
                                portrait=(0.2, 0.8, 0.6, 0.025))], [track, *marks],
              id="hudComp")
    minimap = ui("Map", [rect(*MAP_BOX, parent=False, portrait=MAP_BOX_PORTRAIT),
                         image([0.3, 0.5, 0.3, 0.2]),
                         {"type": "ViewFrame", "camera": "mapCamera"}],
                 [map_camera()], id="hudMap")
    return [objectives, guide_text(), comp, clock_and_fuel(), minimap, *field_buttons(),
            *watering_hud(), harvest_hud()]


HUD_BACKING = [0.05, 0.08, 0.1, 0.7]
# The gauge's eight images, f1 (last eighth) to f8 (full): each is the bar filled to its level,
# green while there is plenty, orange, then red near the end.
FUEL_COLOURS = {1: [0.85, 0.2, 0.15, 1], 2: [0.85, 0.2, 0.15, 1], 3: ORANGE, 4: ORANGE}


FUEL_PANEL = (0.015, 0.03, 0.085, 0.6)  # the clock and fuel panel on the screen
REFILL_BOX = (0.08, 0.84, 0.84, 0.14)  # the refill button within it


def clock_and_fuel():
    """The mission's one clock (TimerTest's seconds left) over its fuel gauge, on one dark
    panel in the top-left corner, each under its caption; the refill button below."""
    def words(name, box, key, text, size):
        return ui(name, [rect(*box), label(text, size, [0.8, 0.85, 0.9, 1]),
                         {"type": "LocalizationText", "key": key}])
    bar = (0.25, 0.32, 0.5, 0.49)  # the gauge's frame within the panel
    gauge = [ui(f, [rect(bar[0], bar[1] + bar[3] * (1 - k / 8), bar[2], bar[3] * k / 8),
                    image(FUEL_COLOURS.get(k, GREEN))], id=f, active=(f == "f8"))
             for k, f in enumerate(FUEL, start=1)]
    frame = ui("FuelFrame", [rect(*bar), image([0.2, 0.22, 0.25, 1])])
    time = ui("LevelTime", [rect(0, 0.07, 1, 0.14), label(MISSION_TIME_LIMIT, 44)],
              id="levelTime")
    refill = button("AddOilButton", REFILL_BOX, GREEN, "+", 22,
                    [act("missionController", "TimerTest", "AddOil")])
    refill["components"].append({"type": "LocalizationText", "key": "hud_refill"})
    with_icon(refill, "mission_refuel", FUEL_PANEL[2] * REFILL_BOX[2],
              FUEL_PANEL[3] * REFILL_BOX[3])
    return ui("Fuel", [rect(*FUEL_PANEL, parent=False), image(HUD_BACKING)], [
        words("TimeCaption", (0, 0.01, 1, 0.06), "hud_time", "Seconds left", 18), time,
        words("FuelCaption", (0, 0.26, 1, 0.06), "hud_fuel", "Fuel", 18), frame, *gauge,
        refill], id="hudFuel")


# In the 720 × 1280 layout: the gauge's frame under the clock and fuel panel, and the gauge in it
# (the frame's icon above the gauge), each as large as lying down.
GAUGE_FRAME_PORTRAIT = (0.0264, 0.3648, 0.03 * 1280 / 720, 0.57 * 720 / 1280)
GAUGE_PORTRAIT = (0.0361, 0.3992, 0.02 * 1280 / 720, 0.5 * 720 / 1280)


def gauge(name, ident, box, color, portrait=None):
    return ui(name, [rect(*box, parent=False, portrait=portrait), image(color) | {"fillAmount": 0,
                                                               "fillMethod": "Vertical"}],
              id=ident)


def watering_hud():
    """The water and spray buttons (shown in the field) and their gauges."""
    water = worded(button("WaterButton", (0.8, 0.45, 0.16, 0.12), BLUE, "Water", 26,
                          [act("whole3", "Fountain_Move", "Watering")], parent=False,
                          id="waterButton", active=False), "btn_water")
    spray = worded(button("SprayButton", (0.8, 0.6, 0.16, 0.12), BLUE, "Spray", 26,
                          [act("whole4", "Spray", "Watering"),
                           act("whole4", "WateringGauge", "Watering")],
                          parent=False, id="sprayButton", active=False), "btn_spray")
    with_icon(stand(water, 0.42), "mission_water", 0.16, 0.12)
    with_icon(stand(spray, 0.5), "mission_spray", 0.16, 0.12)
    # Beside the clock panel; only one of them fills in any mission. Behind them, in the missions
    # that fill one, the gauge's empty frame under the icon of what fills it.
    # Standing, the objective and the step take the width beside the clock panel, so the gauge
    # stands under the panel at the left edge instead.
    water_gauge = gauge("WaterGauge", "waterGauge", (0.113, 0.13, 0.02, 0.5), BLUE, GAUGE_PORTRAIT)
    spray_gauge = gauge("SprayGauge", "sprayGauge", (0.113, 0.13, 0.02, 0.5), GREEN,
                        GAUGE_PORTRAIT)
    spray_gauge["components"][1]["enabled"] = False
    icons = [ui(name, [rect(0, 0.01, 1, 0.09), {"type": "Image", "picture": picture},
                       {"type": "MissionOnly", "missions": [mission]}])
             for name, picture, mission in (("WaterIcon", "mission_water", 6),
                                            ("SprayIcon", "mission_spray", 8))]
    frame = ui("GaugeFrame", [rect(0.108, 0.07, 0.03, 0.57, parent=False,
                                   portrait=GAUGE_FRAME_PORTRAIT), image(HUD_BACKING),
                              {"type": "MissionOnly", "missions": [6, 8]}], icons)
    return [water, spray, frame, water_gauge, spray_gauge]


def harvest_hud():
    """The harvest progress pictures, shown past 20, 35, 55 and 80 pieces and at 100."""
    pictures = [ui(f"HarvestPicture{k}", [rect(0.02 + 0.19 * (k - 1), 0.1, 0.17, 0.8),
                                          image(ORANGE)], id=f"harvestPic{k}", active=False)
                for k in range(1, 6)]
    return ui("HarvestProgress", [rect(0.3, 0.82, 0.4, 0.06, parent=False)], pictures)


SCREEN_ASPECT = 1280 / 720  # the screen the buttons' icons are made square on


def with_icon(thing, picture, width, height, missions=None, name="Icon"):
    """Puts a mission icon over the caption of a button `width` × `height` of the screen: the
    icon square in the button's upper part, the caption along its bottom. `missions` limits the
    icon to those missions (a button whose work differs by mission)."""
    side = 0.56  # of the button's height
    across = side * height / width / SCREEN_ASPECT
    icon = ui(name, [rect((1 - across) / 2, 0.05, across, side),
                     {"type": "Image", "picture": picture}])
    if missions:
        icon["components"].append({"type": "MissionOnly", "missions": missions})
    thing.setdefault("children", []).append(icon)
    caption_label = next(c for c in thing["components"] if c["type"] == "Label")
    caption_label["alignment"] = "LowerCenter"
    return thing


# Standing, the mission buttons keep their size in a column at the right edge, under the map and
# clear of the tractor in the middle of the view: its x and width in the 720 × 1280 layout.
COLUMN_X, COLUMN_WIDTH = 0.7, 0.16 * 1280 / 720


def stand(thing, y):
    """Places a 0.16 × 0.12 mission button in the right column at `y` on a tall screen."""
    next(c for c in thing["components"] if c["type"] == "RectTransform")["portrait"] = [
        COLUMN_X, y, COLUMN_WIDTH, 0.12 * 720 / 1280]
    return thing


def field_buttons():
    """Start working, and while working: the work (gas) button and the stop button."""
    fields = ["whole1", "whole2"]
    # Beside the work column rather than in it: crossing a side gate while working shows it
    # again together with the Work and Raise buttons.
    start = worded(button("CultivateButton", (0.63, 0.44, 0.16, 0.12), GREEN, "Cultivate", 26,
                          [act(v, "Field", "CulivateLand") for v in fields],
                          parent=False, id="cultivateButton", active=False), "btn_cultivate")
    stand(start, 0.595)
    with_icon(start, "mission_cultivate", 0.16, 0.12, [2], "CultivateIcon")
    with_icon(start, "mission_sow", 0.16, 0.12, [4], "SowIcon")
    gas = worded(button("WorkButton", (0.0, 0.0, 1, 0.45), ORANGE, "Work", 26,
                        down=[act("whole1", "GasButton", "PointerDown")],
                        up=[act("whole1", "GasButton", "PointerUp")], id="workButton"),
                 "btn_work")
    with_icon(gas, "mission_work", 0.16, 0.29 * 0.45)
    stop = worded(button("StopButton", (0.0, 0.55, 1, 0.45), BLUE, "Raise", 26,
                         [act(v, "Field", "UnCulivateLand") for v in fields], id="raiseButton"),
                  "btn_raise")
    with_icon(stop, "mission_raise", 0.16, 0.29 * 0.45)
    # under the map and clear of the throttle below
    standing = (COLUMN_X, 0.42, COLUMN_WIDTH, 0.29 * 720 / 1280)
    controls = ui("WorkControls", [rect(0.8, 0.44, 0.16, 0.29, parent=False, portrait=standing)],
                  [gas, stop], id="workControls", active=False)
    return [start, controls]


def canvas():
    """The HUD and the controls first, so that the panels draw over them."""
    return ui("Canvas", [
        {"type": "Canvas", "sortOrder": 0},
        {"type": "GamePlay", "PausePanel": "pausePanel"},
        {"type": "CanvasControl", "PausePanel": "pausePanel", "Level10": "lev10"},
    ], [*hud(), camera_button(), driving_controls(), pause_button(), pause_panel(),
        complete_panel(), failed_panel(), rewarded_panel()], id="canvas")


# ---------------------------------------------------------------------------------------------
# Driving: the chase camera and the side, right and top cameras of the plain tractor, the camera
# button, the on-screen driving controls, the harvester's header control, the windmill, the pond
# with its water wheel, the barn fan and the quality-switched screen effects.

# The plain tractor's cameras that the camera button steps through, after its chase camera.
SIDE_CAMERAS = [  # id, name, position, rotation
    ("tractorLeftCamera", "LeftCamera", [-7, 3, 0], [15, 90, 0]),
    ("tractorRightCamera", "RightCamera", [7, 3, 0], [15, -90, 0]),
    ("tractorTopCamera", "TopCamera", [0, 14, -2], [80, 0, 0]),
]


# The chase camera rides level with its look-at point, 4 m over the tractor and 7.5 m behind it;
# its picture is shifted up by 0.36 of its height, so that it shows the ground under that point of
# view: the tractor stands in the middle of the screen, over the corner controls, with the field
# ahead of it up to the horizon a seventh of the way down.
CHASE_HEIGHT = 4
CHASE_LENS_SHIFT = 0.36


def chase_camera(target):
    """Follows `target` from behind; only the Default layer (buildings, ground, terrain) blocks
    it. The look-at point stands above the cab, outside the tractor's own collider."""
    return {"type": "CarCamera", "target": target, "height": CHASE_HEIGHT, "velocityDamping": 3,
            "ignoreLayers": {"except": ["Default"]}}


# The tractor's own cameras rank above the scenery camera while they are on (tag and depth).
def side_cameras():
    return [obj(name, [view_camera(depth=1)], id=ident,
                tag="MainCamera", active=False, position=position, rotation=rotation)
            for ident, name, position, rotation in SIDE_CAMERAS]


def camera_stepper():
    return obj("CameraStepper", [{"type": "CameraChange", "MainCamera": "backCamera",
                                  "LeftCamera": "tractorLeftCamera",
                                  "RightCamera": "tractorRightCamera",
                                  "TopCamera": "tractorTopCamera"}], id="cameraStepper")


def camera_button():
    return worded(button("CameraButton", (0.83, 0.03, 0.06, 0.1), [0.1, 0.15, 0.2, 0.8], "CAM",
                         22, [act(stepper, "CameraChange", "CamChangeLeft")
                              for stepper in ["cameraStepper", "vehicleCamera",
                                              *OWN_VIEW_VEHICLES]],
                         parent=False), "hud_camera")


CONTROL_TINT = [1, 1, 1, 0.7]  # the on-screen controls let the view show through


def hold(name, box, picture, down, up):
    """A control that acts while a finger holds it: `down` on touch, `up` on release."""
    return ui(name, [rect(*box, parent=False),
                     {"type": "Image", "picture": picture, "color": CONTROL_TINT},
                     {"type": "Button", "onPointerDown": [down], "onPointerUp": [up]}])


def driving_controls():
    """Steering bottom left, brake and throttle bottom right, clear of the middle of the view;
    their touch state lives in `controler`."""
    def on(operation, argument=None):
        return act("drivingControls", "controler", operation, argument)
    return ui("DrivingControls", [{"type": "controler", "gearVal": 1}], [
        drives(hold("SteerLeft", (0.02, 0.74, 0.1, 0.22), "vehicle_left",
                    on("SteerPointerDown", -1.0), on("SteerPointerUp")), steer=-1),
        drives(hold("SteerRight", (0.135, 0.74, 0.1, 0.22), "vehicle_right",
                    on("SteerPointerDown", 1.0), on("SteerPointerUp")), steer=1),
        drives(hold("HandBrake", (0.765, 0.78, 0.09, 0.18), "vehicle_handbrake",
                    on("HandBrakeDown", 1.0), on("HandBrakeUp")), brake=1, reverses=True),
        drives(hold("Throttle", (0.87, 0.74, 0.11, 0.22), "vehicle_gas",
                    on("PointerDown"), on("PointerUp")), throttle=1),
    ], id="drivingControls")


def drives(control, **values):
    """Makes a held control also drive the vehicle kit: its values join the driving input while
    a finger is on it (the brake backs up once the vehicle stands)."""
    ident = control.setdefault("id", control["name"][0].lower() + control["name"][1:])
    control["components"].append({"type": "DriveButton", **values})
    button = next(c for c in control["components"] if c["type"] == "Button")
    button["onPointerDown"].append(act(ident, "DriveButton", "Press"))
    button["onPointerUp"].append(act(ident, "DriveButton", "Release"))
    return control


HEADER_REST = [0, 0.45, 3.1 + HARVESTER_MODEL_Z]  # the header node's place on the model


def harvester_body():
    """The harvester model; its header node is what the header controls move."""
    header = obj("Header", id="header")
    return [model_part("harvester", "HarvesterModel", [0, 0, HARVESTER_MODEL_Z],
                       children=[obj("Harvester", children=[header])])]


def header_pose(offset):
    return [HEADER_REST[i] + offset[i] for i in range(3)]


def harvester_header():
    """The harvester's cutting header and the two buttons that lower and raise it a step per
    touch; the buttons sit on the harvester's own canvas, so they show only with it."""
    def mover(name, box, picture, pose, key, text):
        control = hold(name, box, picture,
                       act(f"{pose}Control", "ObjectUpDown", "onpointerdownfn"),
                       act(f"{pose}Control", "ObjectUpDown", "onpointerupfn"))
        control["children"] = [ui("Caption", [rect(-0.2, 1.0, 1.4, 0.3), label(text, 20),
                                              {"type": "LocalizationText", "key": key}])]
        control["id"] = f"{pose}Control"
        control["components"].append({"type": "ObjectUpDown", "movedObject": "header",
                                      "movetotarget": pose})
        return control
    return [
        # lowered: down and out to the crop, tipped forward; raised: up clear of it
        obj("HeaderLowered", id="headerLowered", position=header_pose([0, -0.25, 0.786]),
            rotation=[10, 0, 0]),
        obj("HeaderRaised", id="headerRaised", position=header_pose([0, 0.4, 0])),
        ui("HeaderControls", [{"type": "Canvas", "sortOrder": 1}], [
            mover("LowerHeader", (0.8, 0.47, 0.075, 0.13), "vehicle_reverse", "headerLowered",
                  "btn_lower_header", "Lower"),
            mover("RaiseHeader", (0.895, 0.47, 0.075, 0.13), "vehicle_gas", "headerRaised",
                  "btn_raise_header", "Raise"),
        ]),
    ]


def windmill():
    """A windmill west of the field, facing it: the blades turn, the beacon on top blinks."""
    blades = obj("Blades", [{"type": "Rotate", "speed": 2}])
    model = model_part("windmill", children=[obj("Windmill", children=[blades])])
    beacon = shape("Beacon", "sphere", "vehicle_beacon", [0, 13.1, 0], [0.4, 0.4, 0.4], comps=[
        {"type": "blink", "a": "vehicle_beacon_red", "b": "vehicle_beacon_dark",
         "c": "vehicle_beacon_amber"}])
    tower = {"type": "BoxCollider", "center": [0, 6.4, 0], "size": [2.6, 12.8, 2.6]}
    return obj("Windmill", [tower], [model, beacon], position=[-39, 0, 20], rotation=[0, 90, 0])


def pond():
    """A pond east of the field with rippling water and a turning water wheel."""
    water = shape("Water", "plane", "vehicle_water", [0, 0.04, 0], [10, 1, 8], comps=[
        {"type": "BumpTextureTileAnimation", "uvAnimationTileX": 4, "uvAnimationTileY": 4,
         "framesPerSecond": 8}])
    # The model twice: its frame standing, and its wheel turned about the axle (the wheel
    # node's X axis) by a pivot whose own Z axis, the one Rotation turns, lies along it.
    frame = model_part("water_wheel", "WaterWheelFrame", [5.5, 0, 0], children=[
        obj("WaterWheel", children=[obj("Wheel", active=False)])])
    turning = model_part("water_wheel", "Wheel", [0, -1.6, 0], [0, -90, 0], children=[
        obj("WaterWheel", children=[obj("Frame", active=False)])])
    wheel = obj("WaterWheel", [{"type": "Rotation", "sp": 1.5}], [turning],
                position=[5.5, 1.6, 0], rotation=[0, 90, 0])
    return obj("Pond", children=[water, frame, wheel], position=[38, 0, 22])


def barn_fan():
    blades = [shape(f"FanBlade{k}", "box", "gameplay_tyre", [0, 0, 0], [0.25, 1.6, 0.05],
                    rotation=[0, 0, 90 * k]) for k in range(2)]
    # under the barn's gable, just out from its front wall
    return obj("BarnFan", [{"type": "Rotation", "sp": 12}], blades, position=[-35, 5.8, -7.65])


def flowing(water):
    """The water tank's jet: the ripple sheet runs over it as a flip-book while it flows."""
    water["components"][0]["material"] = "vehicle_water"
    water["components"].append({"type": "BumpTextureTileAnimation", "uvAnimationTileX": 4,
                                "uvAnimationTileY": 4, "framesPerSecond": 60})
    return water


def screen_effects():
    return {"template": "templates/vehicle/screen_effects.json", "id": "screenEffects"}


def driving_scenery():
    return [windmill(), pond(), barn_fan(), camera_stepper(), screen_effects()]


# ---------------------------------------------------------------------------------------------
# Guidance arrows (`arrows`): one arrow set per kind of mission, shown by the selected mission;
# each arrow turns toward its checkpoint (`ArrowMovement`).

GUIDANCE_SETS = [  # arrows field, set name, checkpoint, its position, the arrows' positions
    # Field work: the step guidance's arrow and the field road's arrow already lead to the
    # field, so the set keeps its checkpoint and stands no arrow of its own.
    ("randomarrows", "FieldArrows", "FieldCheckpoint", [0, 1, 25], []),
    ("level9arrows", "FarmArrows", "FarmCheckpoint", GREEN_CUBES[0][2],  # mission 9
     [[2, 6, 4], [-12, 5, -4]]),
    ("citytarrows", "CityArrows", "CityMarketCheckpoint", DELIVERIES[7][1],  # mission 12
     [[0, 5, 12]]),
    ("kotanaiarrows", "CountryArrows", "CountryMarketCheckpoint", DELIVERIES[9][1],  # 14
     [[-16, 5, -5]]),
    ("cityfarrows", "CityFarArrows", "FarMarketCheckpoint", DELIVERIES[10][1],  # mission 15
     [[26, 5, -5]]),
]


def passenger_guidance_arrows():
    """The five arrow sets, hidden until `arrows` shows the selected mission's set."""
    sets = []
    for field, name, checkpoint, target, places in GUIDANCE_SETS:
        point = obj(checkpoint, id=f"{field}Checkpoint", position=target)
        arrows = [arrow_shape(f"Arrow{k + 1}", place, comps=[
            {"type": "ArrowMovement", "CheckPoints": [f"{field}Checkpoint"]}])
            for k, place in enumerate(places)]
        sets.append(obj(name, children=[point, *arrows], id=field, active=False))
    return obj("GuidanceArrows", [{"type": "arrows", **{f: f for f, *_ in GUIDANCE_SETS}}], sets)


# ---------------------------------------------------------------------------------------------
# Step-by-step guidance (`MissionGuide`): each mission's steps, each with its language key, the
# object it drives to (a group of markers or crop: the nearest of them) and the object whose
# showing means the step is done. The beacon stands over the target, the arrow over the vehicle
# points at it, and the map marks both on the map's own layer, which the driving cameras leave
# out.

MAP_LAYER = "Radar"  # the map's marks; only the map camera draws them
GROUP_TARGETS = ("Markers", "Crop")  # targets whose nearest active child is the target
ATTACH_STEP = {  # arrival missions: implement, assembled vehicle, language key
    1: ("cultivator", "whole1", "guide_attach_cultivator"),
    3: ("seedDrill", "whole2", "guide_attach_seed"),
    5: ("waterTank", "whole3", "guide_attach_water"),
    7: ("sprayTank", "whole4", "guide_attach_sprayer"),
}


def guide_rows(mission):
    """Vehicles, steps (key, target, done when) and captions (button, key) of a mission."""
    done = "levelComplete"
    if mission in ATTACH_STEP:
        implement, vehicle, key = ATTACH_STEP[mission]
        return (["tractor", vehicle], [(key, f"{implement}Hitch", vehicle),
                                       ("guide_green_marker", "greenCube1", done)], [])
    if mission in (2, 4):
        vehicle, markers = ("whole1", "lev1gMarkers") if mission == 2 else ("whole2",
                                                                            "lev2gMarkers")
        press, start = ("guide_press_cultivate", "btn_cultivate") if mission == 2 else (
            "guide_press_sow", "btn_sow")
        return ([vehicle], [("guide_enter_field", "fieldEntry", "cultivateButton"),
                            (press, "fieldArea", markers),
                            ("guide_work_markers", markers, done)],
                [("cultivateButton", start), ("workButton", "btn_work"),
                 ("raiseButton", "btn_raise")])
    if mission == 6:
        return (["whole3"], [("guide_enter_field", "fieldEntry", "waterButton"),
                             ("guide_water", "fieldArea", done)],
                [("waterButton", "btn_water")])
    if mission == 8:
        return (["whole4"], [("guide_enter_field", "fieldEntry", "sprayButton"),
                             ("guide_spray_markers", "lev4gMarkers", done)],
                [("sprayButton", "btn_spray")])
    if mission == 9:
        return (["whole5"], [("guide_drive_farm", "greenCube1", done)], [])
    if mission == 10:
        return (["whole5"], [("guide_harvest", "lev5gCrop", done)], [])
    if mission in (11, 13):
        k = 6 if mission == 11 else 8
        return (["tractor", f"trolleyTractor{k}"], [
            ("guide_attach_trailer", f"trolley{k}Hitch", f"trolleyTractor{k}"),
            ("guide_loading_point", f"loadingPoint{k}", f"aboard{k}_1"),
            ("guide_wait_loading", f"loadingPoint{k}", done)], [])
    group = {12: "lev7g", 14: "lev9g", 15: "lev10g"}[mission]
    return ([f"{group}Tractor"], [("guide_market", f"{group}Market", done)], [])


def mission_guide(mission):
    vehicles, steps, captions = guide_rows(mission)
    return {"type": "MissionGuide", "mission": mission,
            "steps": [key for key, _, _ in steps], "targets": [t for _, t, _ in steps],
            "groupTargets": sorted({t for _, t, _ in steps if t.endswith(GROUP_TARGETS)}),
            "doneWhen": [d for _, _, d in steps], "vehicles": vehicles, "label": "guideText",
            "captions": [c for c, _ in captions], "captionKeys": [k for _, k in captions],
            "beacon": "guideBeacon", "arrow": "attachedArrow", "mapPlayer": "mapPlayer",
            "mapTarget": "mapTarget", "arrowHeight": guide_arrow_height(mission)}


def guide_arrow_height(mission):
    """Metres over the vehicle: just over a tractor's cab, where the plain tractor's chase view
    shows it below the step's text; over the harvester's taller cab in its missions."""
    return 3.8 if mission in (9, 10) else 3.4


ARROW_SCALE = 1.4  # the arrow model is 1.7 m long: seen from the driving views, 2.4 m


def arrow_shape(name, position, comps=(), **keys):
    """The arrow model, pointing along its object's forward (+Z) axis."""
    # tipped up a little, so the views from behind see its face rather than its edge
    arrow = model_part("arrow", "Arrow", rotation=[-15, 0, 0], scale=[ARROW_SCALE] * 3)
    return obj(name, list(comps), [arrow], position=position, **keys)


def field_arrow(group):
    """GasButton's arrow to the field: over the field road, pointing up it to the gate. Only the
    group's field mission shows it (the group's other mission, of attaching the implement, leads
    elsewhere)."""
    work_mission = 2 * int(group[3])  # lev1g: mission 2, lev2g: 4, lev3g: 6, lev4g: 8
    return arrow_shape("FieldArrow", [0, 2.5, 6], id=f"{group}FieldArrow",
                       comps=[{"type": "MissionOnly", "missions": [work_mission]}])


def guide_arrow():
    """The arrow over the vehicle (TractorAttach's `arroartoattached`), pointing at the step's
    target."""
    return arrow_shape("AttachedArrow", [0, 4, 0], id="attachedArrow", active=False)


def mission_guides():
    beacon = obj("Beacon", children=[
        shape("Ball", "sphere", "vehicle_paint_yellow", [0, 0, 0], [1.4, 1.4, 1.4]),
        shape("Post", "cylinder", "vehicle_paint_yellow", [0, -1.6, 0], [0.25, 2.2, 0.25]),
    ], id="guideBeacon", active=False)
    player = obj("MapPlayer", children=[
        shape("Body", "box", "vehicle_paint_white", [0, 0, -1], [3, 1, 5], layer=MAP_LAYER),
        shape("Nose", "box", "vehicle_paint_white", [0, 0, 2.2], [1.4, 1, 2], layer=MAP_LAYER),
    ], id="mapPlayer", layer=MAP_LAYER, active=False)
    target = shape("MapTarget", "sphere", "tractor_red", [0, 0, 0], [6, 1, 6], id="mapTarget",
                   layer=MAP_LAYER, active=False)
    return obj("Guidance", [mission_guide(m) for m in range(1, 16)], [beacon, player, target])


def guide_text():
    """The current step, under the objective, on a dark backing so it reads on any ground."""
    return ui("GuideText", [rect(0.2, 0.12, 0.6, 0.07, parent=False,
                                 portrait=(0.2, 0.145, 0.77, 0.05)),
                            image([0.05, 0.08, 0.1, 0.6]), label("", 28)], id="guideText",
              active=False)


# ---------------------------------------------------------------------------------------------

def scene():
    return {"generated_by": made_by(__file__), "objects": [
        *scenery_camera_and_ground(), plain_tractor(), tractor_paint(), shell_mission_roots(),
        canvas(), envir(), assembled_vehicles(), vehicle_camera(), tractor_missions(),
        controller(), *driving_scenery(), passenger_guidance_arrows(), mission_guides(),
    ]}


def main():
    out = output_folder(__doc__) / "scenes"
    out.mkdir(parents=True, exist_ok=True)
    text = json.dumps(scene(), indent=1, ensure_ascii=False) + "\n"
    (out / "GamePlay.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
