#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The built-in meshes: unit primitives, and the terrain's own heightfield.
// `model` is a mesh of a model file, set by the Model component that owns the renderer.
enum class MeshKind { box, cylinder, sphere, plane, capsule, terrain, model };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::array names = {"box",     "cylinder", "sphere", "plane",
                                       "capsule", "terrain",  "model"};
};

struct ModelMesh;

// Draws a mesh with shared materials while enabled and active. In scene files: "mesh" (one of
// the names above), "material" (a material name) and/or "materials" (names, one per sub-mesh;
// "material" takes the first place when both are given).
class MeshRenderer : public Behaviour {
  FURROW_COMPONENT(MeshRenderer)
 public:
  static void describe(ClassInfo<MeshRenderer>& c);

  void on_enable() override;
  void on_disable() override;

  MeshKind mesh() const { return mesh_; }
  void set_mesh(MeshKind mesh);
  // A model's mesh: its parts draw with the materials in order, one each.
  const std::shared_ptr<const ModelMesh>& shape() const { return shape_; }
  void set_shape(std::shared_ptr<const ModelMesh> shape);

  // The first material, or null. The instance is shared with every renderer that names it.
  MaterialRef material() const;
  // The same without sharing ownership, for drawing many renderers cheaply.
  const Material* first_material() const;
  void set_material(MaterialRef material);
  std::vector<MaterialRef> materials() const;
  void set_materials(std::vector<MaterialRef> materials);

 private:
  // Tells the renderers' list that what this one draws changed.
  void changed() const;

  MeshKind mesh_ = MeshKind::box;
  MaterialRef material_;
  std::vector<MaterialRef> materials_;
  std::shared_ptr<const ModelMesh> shape_;
};

}  // namespace furrow
