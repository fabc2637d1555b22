"""Shared pieces of the model generators, run inside Blender (bpy).

Generators describe models in the game's axes: metres, +X right, +Y up, +Z forward. The kit turns
them into Blender's (+Z up, -Y forward) so that the glTF exporter's Y-up conversion gives the
game's axes back. Colour comes from vertex colours over one plain material per model, so a whole
node draws in one call; a part may name another material (a paint the game recolours).
"""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

PLAIN = "model_plain"


def out_dir():
    """The folder given after `--` as `--out DIR`, else assets/models/."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if "--out" in args:
        return args[args.index("--out") + 1]
    return os.path.join(os.path.dirname(__file__), "..", "..", "assets", "models")


def to_blender(v):
    x, y, z = v
    return Vector((x, -z, y))


def size_to_blender(s):
    x, y, z = s
    return Vector((x, z, y))


def rgb(hex_colour):
    """'#rrggbb' as linear floats (Blender stores corner colours in sRGB bytes)."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (1.0,)


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.frame_start = 0
    bpy.context.scene.render.fps = 30


def material(name, colour=(1, 1, 1, 1), metallic=0.0, roughness=0.8):
    mat = bpy.data.materials.get(name)
    if mat:
        return mat
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = colour
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    return mat


class Part:
    """The mesh of one node, built from solids each with its colour and material."""

    def __init__(self):
        self.bm = bmesh.new()
        self.col = self.bm.loops.layers.color.new("Col")
        self.materials = []

    def _slot(self, mat):
        name = mat or PLAIN
        if name not in self.materials:
            self.materials.append(name)
        return self.materials.index(name)

    def _paint(self, faces, colour, mat):
        slot = self._slot(mat)
        for f in faces:
            f.material_index = slot
            f.smooth = False
            for loop in f.loops:
                loop[self.col] = colour

    def _place(self, verts, at, rotation):
        """Turns by `rotation`, a list of (game axis, degrees) applied in order, then moves."""
        m = Matrix()
        for axis, degrees in rotation or []:
            blender_axis, sign = {"x": ("X", 1), "y": ("Z", 1), "z": ("Y", -1)}[axis]
            m = Matrix.Rotation(math.radians(degrees) * sign, 4, blender_axis) @ m
        bmesh.ops.transform(self.bm, matrix=Matrix.Translation(to_blender(at)) @ m, verts=verts)

    def _new_faces(self, before):
        return [f for f in self.bm.faces if f not in before]

    def box(self, size, at, colour, bevel=0.0, mat=None, rotation=None, taper=None):
        """A box `size` across centred at `at`; `bevel` rounds its edges; `taper` scales its top."""
        before = set(self.bm.faces)
        made = bmesh.ops.create_cube(self.bm, size=1.0)
        verts = made["verts"]
        bmesh.ops.scale(self.bm, vec=size_to_blender(size), verts=verts)
        if taper:
            for v in verts:
                if v.co.z > 0:
                    v.co.x *= taper[0]
                    v.co.y *= taper[1]
        if bevel > 0:
            edges = list({e for v in verts for e in v.link_edges})
            bmesh.ops.bevel(self.bm, geom=verts + edges, offset=bevel, segments=1,
                                     affect="EDGES", profile=0.5)
        faces = self._new_faces(before)
        verts = list({v for f in faces for v in f.verts})
        self._place(verts, at, rotation)
        self._paint(faces, colour, mat)
        return verts

    def cylinder(self, radius, depth, at, colour, axis="y", segments=12, mat=None, radius2=None,
                 rotation=None):
        """A cylinder (a cone with `radius2`) along the game axis `axis`."""
        before = set(self.bm.faces)
        made = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                     radius2=radius if radius2 is None else radius2, depth=depth)
        verts = made["verts"]
        turn = {"y": Matrix(), "x": Matrix.Rotation(math.radians(90), 4, "Y"),
                "z": Matrix.Rotation(math.radians(90), 4, "X")}[axis]
        bmesh.ops.transform(self.bm, matrix=turn, verts=verts)
        self._place(verts, at, rotation)
        self._paint(self._new_faces(before), colour, mat)
        return verts

    def sphere(self, radius, at, colour, subdivisions=1, mat=None, scale=(1, 1, 1)):
        before = set(self.bm.faces)
        made = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius)
        verts = made["verts"]
        bmesh.ops.scale(self.bm, vec=size_to_blender(scale), verts=verts)
        self._place(verts, at, None)
        self._paint(self._new_faces(before), colour, mat)
        return verts

    def triangles(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)


def to_point_colours(mesh):
    """Moves the corner colours onto the vertices. Every solid has vertices of its own, so this
    loses nothing, and Blender 3.4's exporter mixes up corner colours but not vertex ones."""
    corner = mesh.color_attributes["Col"]
    colours = [None] * len(mesh.vertices)
    for loop in mesh.loops:
        colours[loop.vertex_index] = tuple(corner.data[loop.index].color)
    mesh.color_attributes.remove(corner)
    point = mesh.color_attributes.new("Col", "BYTE_COLOR", "POINT")
    for i, colour in enumerate(colours):
        point.data[i].color = colour or (1, 1, 1, 1)
    mesh.color_attributes.active_color = point


def node(name, part=None, at=(0, 0, 0), parent=None, mirror_x=False):
    """A node of the model: an empty, or `part`'s mesh. `mirror_x` adds a Mirror modifier, so the
    part is built for one side and the exporter applies the other."""
    data = None
    if part is not None:
        # Named materials (a paint the game recolours) take the first places, so the game's
        # "first material" of a node is its paint.
        order = sorted(range(len(part.materials)), key=lambda i: part.materials[i] == PLAIN)
        new_slot = {old: new for new, old in enumerate(order)}
        for f in part.bm.faces:
            f.material_index = new_slot[f.material_index]
        part.materials = [part.materials[i] for i in order]
        data = bpy.data.meshes.new(name)
        part.bm.to_mesh(data)
        part.bm.free()
        to_point_colours(data)
        for mat_name in part.materials:
            data.materials.append(bpy.data.materials.get(mat_name) or material(mat_name))
    obj = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = to_blender(at)
    if parent is not None:
        obj.parent = parent
    if mirror_x and data is not None:
        mod = obj.modifiers.new("Mirror", "MIRROR")
        mod.use_axis = (True, False, False)
    return obj


def key_rotation(obj, frame, degrees, axis="x"):
    """A rotation key (game axis, degrees) on `obj` at `frame`."""
    obj.rotation_mode = "XYZ"
    e = [0.0, 0.0, 0.0]
    index = {"x": 0, "y": 2, "z": 1}[axis]
    sign = -1 if axis == "z" else 1
    e[index] = math.radians(degrees) * sign
    obj.rotation_euler = e
    obj.keyframe_insert("rotation_euler", frame=frame)


def key_location(obj, frame, at):
    obj.location = to_blender(at)
    obj.keyframe_insert("location", frame=frame)


def clip(name, keys):
    """A named clip: `keys(obj_list)` sets keyframes; each animated object's action is pushed to
    an NLA track of that name, which the exporter turns into one glTF animation."""
    touched = keys()
    for obj in touched:
        action = obj.animation_data.action
        action.name = f"{name}_{obj.name}"
        track = obj.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, int(action.frame_range[0]), action)
        obj.animation_data.action = None


def triangles_of_scene():
    depsgraph = bpy.context.evaluated_depsgraph_get()
    total = 0
    for obj in bpy.context.scene.objects:
        if obj.type != "MESH":
            continue
        mesh = obj.evaluated_get(depsgraph).to_mesh()
        total += sum(len(p.vertices) - 2 for p in mesh.polygons)
        obj.evaluated_get(depsgraph).to_mesh_clear()
    return total


def export(name, budget):
    """Checks the triangle budget and writes assets/models/<name>.glb."""
    total = triangles_of_scene()
    if total > budget:
        raise SystemExit(f"{name}: {total} triangles, over its budget of {budget}")
    path = os.path.abspath(os.path.join(out_dir(), name + ".glb"))
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                              export_colors=True, export_normals=True, export_texcoords=True,
                              export_animations=True, export_nla_strips=True,
                              export_cameras=False, export_lights=False, export_extras=False,
                              export_yup=True, use_selection=False, export_def_bones=False,
                              export_force_sampling=True, export_frame_range=False)
    print(f"model {name}: {total} triangles (budget {budget})")


def wheel(name, radius, width, at, parent, lugs=14, tyre="#262626", rim="#d8d8d0", rim_mat=None):
    """A lugged tyre on a rim, turning about the game's X axis, as its own node."""
    part = Part()
    part.cylinder(radius * 0.9, width, (0, 0, 0), rgb(tyre), axis="x", segments=16)
    lug = rgb("#1c1c1c")
    # The lugs: one tread bar copied round the tyre, tilted alternately like a tractor's chevrons.
    for i in range(lugs):
        angle = 360 * i / lugs
        a = math.radians(angle)
        centre = (0, radius * 0.93 * math.cos(a), radius * 0.93 * math.sin(a))
        part.box((width * 0.98, radius * 0.12, radius * 0.16), centre, lug,
                 rotation=[("y", 18 if i % 2 else -18), ("x", angle)])
    part.cylinder(radius * 0.58, width * 1.04, (0, 0, 0), rgb(rim), axis="x", segments=12,
                  mat=rim_mat)
    part.cylinder(radius * 0.2, width * 1.14, (0, 0, 0), rgb("#555550"), axis="x", segments=8)
    return node(name, part, at, parent)


def hitch(at, parent=None):
    """An empty where a tractor's drawbar or an implement's hitch meets."""
    return node("Hitch", None, at, parent)
