#pragma once

#include <array>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

// The built-in meshes: unit primitives, and the terrain's own heightfield.
enum class MeshKind { box, cylinder, sphere, plane, capsule, terrain };

template <>
struct EnumNames<MeshKind> {
  static constexpr std::array names = {"box", "cylinder", "sphere", "plane", "capsule", "terrain"};
};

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
  void set_mesh(MeshKind mesh) { mesh_ = mesh; }

  // The first material, or null. The instance is shared with every renderer that names it.
  MaterialRef material() const;
  // The same without sharing ownership, for drawing many renderers cheaply.
  const Material* first_material() const;
  void set_material(MaterialRef material) { material_ = std::move(material); }
  std::vector<MaterialRef> materials() const;
  void set_materials(std::vector<MaterialRef> materials);

 private:
  MeshKind mesh_ = MeshKind::box;
  MaterialRef material_;
  std::vector<MaterialRef> materials_;
};

}  // namespace furrow
