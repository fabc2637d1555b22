"""Writes a scene template for each model under assets/models/ into
assets/scenes/templates/models/<model>.json: the model, a box collider sized from the model's
bounds, and the nodes the game's behaviours look for (wheels, doors, header, blades...) as named
children with ids, so a scene using the template can point at them ("tractor/WheelFL").

The bounds come from the accessors' min and max in the .glb, through the nodes' transforms.
"""

import json
import struct
from pathlib import Path

import generator

# The nodes a scene or behaviour names, by model; every other node is left to the model.
NAMED = ("Body", "Chassis", "Cab", "WheelFL", "WheelFR", "WheelRL", "WheelRR", "WheelL", "WheelR",
         "Hitch", "Header", "Reel", "Booms", "DoorFront", "DoorRear", "Windows", "Bed", "Grain",
         "Blades", "Wheel", "Flames", "Figure", "Torso", "ArmL", "ArmR", "LegL", "LegR")
# Models a vehicle passes through or picks up: their colliders are triggers.
TRIGGERS = {"marker", "pickup", "arrow"}
PEOPLE = {"passenger_a", "passenger_b", "pedestrian"}


def read_glb(path):
    data = path.read_bytes()
    magic, _version, _length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise SystemExit(f"{path}: not a glTF binary")
    chunk_length, chunk_type = struct.unpack_from("<II", data, 12)
    if chunk_type != 0x4E4F534A:
        raise SystemExit(f"{path}: its first chunk is not JSON")
    return json.loads(data[20:20 + chunk_length])


def rotate(q, v):
    x, y, z, w = q
    # v + 2w(q×v) + 2q×(q×v)
    cx, cy, cz = y * v[2] - z * v[1], z * v[0] - x * v[2], x * v[1] - y * v[0]
    cx, cy, cz = cx * 2, cy * 2, cz * 2
    return (v[0] + w * cx + (y * cz - z * cy), v[1] + w * cy + (z * cx - x * cz),
            v[2] + w * cz + (x * cy - y * cx))


def transform(node, point):
    s = node.get("scale", [1, 1, 1])
    p = [point[i] * s[i] for i in range(3)]
    p = rotate(node.get("rotation", [0, 0, 0, 1]), p)
    t = node.get("translation", [0, 0, 0])
    return [p[i] + t[i] for i in range(3)]


def bounds(gltf):
    low, high = [1e9] * 3, [-1e9] * 3

    def visit(index, chain):
        node = gltf["nodes"][index]
        chain = [node] + chain
        if "mesh" in node:
            for part in gltf["meshes"][node["mesh"]]["primitives"]:
                accessor = gltf["accessors"][part["attributes"]["POSITION"]]
                lo, hi = accessor["min"], accessor["max"]
                for corner in range(8):
                    p = [hi[i] if corner >> i & 1 else lo[i] for i in range(3)]
                    for n in chain:
                        p = transform(n, p)
                    for i in range(3):
                        low[i] = min(low[i], p[i])
                        high[i] = max(high[i], p[i])
        for child in node.get("children", []):
            visit(child, chain)

    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        visit(root, [])
    return low, high


def named_children(gltf, index):
    """The node's children that are named nodes, or lead to one, as template objects."""
    objects = []
    for child in gltf["nodes"][index].get("children", []):
        name = gltf["nodes"][child]["name"]
        inner = named_children(gltf, child)
        if name not in NAMED and not inner:
            continue
        entry = {"name": name}
        if name in NAMED:
            entry["id"] = name
        if inner:
            entry["children"] = inner
        objects.append(entry)
    return objects


def rounded(values):
    return [round(v, 3) for v in values]


def template(path):
    gltf = read_glb(path)
    low, high = bounds(gltf)
    size = [high[i] - low[i] for i in range(3)]
    centre = [(high[i] + low[i]) / 2 for i in range(3)]
    name = path.stem
    collider = {"type": "BoxCollider", "center": rounded(centre), "size": rounded(size)}
    if name in TRIGGERS:
        collider["isTrigger"] = True
    components = [{"type": "Model", "model": f"models/{path.name}"}, collider]
    if name in PEOPLE:
        clips = [a["name"] for a in gltf.get("animations", [])]
        components[0]["holdAtEnd"] = ["fall"]
        components.append({"type": "Animation", "clips": clips, "clip": "idle",
                           "playAutomatically": True})
    children = []
    for root in gltf["scenes"][gltf.get("scene", 0)]["nodes"]:
        inner = named_children(gltf, root)
        if inner:
            children.append({"name": gltf["nodes"][root]["name"], "children": inner})
    obj = {"name": "".join(part.capitalize() for part in name.split("_")),
           "components": components}
    if children:
        obj["children"] = children
    return {"generated_by": generator.made_by(__file__), "object": obj}


def main():
    out = generator.output_folder(__doc__) / "scenes" / "templates" / "models"
    out.mkdir(parents=True, exist_ok=True)
    for path in sorted((generator.ASSETS / "models").glob("*.glb")):
        text = json.dumps(template(path), indent=1) + "\n"
        (out / (path.stem + ".json")).write_text(text)


if __name__ == "__main__":
    main()
