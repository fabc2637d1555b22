/*
 * Holds what a component draws and keeps it in the Rendering system's list while enabled. Setters
 * store first, then report the change. The single material and the list are stored apart and
 * merged only when read, the single one winning first place.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

void MeshRenderer::describe(ClassInfo<MeshRenderer>& c) {
  // A write to these, by a field preset say, changes what the renderers' list must draw.
  c.field("mesh", &MeshRenderer::mesh_, &MeshRenderer::changed)
      .field("material", &MeshRenderer::material_, &MeshRenderer::changed)
      .field("materials", &MeshRenderer::materials_, &MeshRenderer::changed);
}

void MeshRenderer::on_enable() {
  runtime().system<Rendering>().add(*this);
}

void MeshRenderer::on_disable() {
  runtime().system<Rendering>().remove(*this);
}

void MeshRenderer::set_mesh(MeshKind mesh) {
  mesh_ = mesh;
  changed();
}

void MeshRenderer::set_shape(std::shared_ptr<const ModelMesh> shape) {
  shape_ = std::move(shape);
  mesh_ = MeshKind::model;
  changed();
}

// Leaves materials_ alone, so a null here uncovers the list's first entry again.
void MeshRenderer::set_material(MaterialRef material) {
  material_ = std::move(material);
  changed();
}

// While inactive it reports nothing, as on_enable adds the renderer later.
void MeshRenderer::changed() const {
  if (is_active_and_enabled()) runtime().system<Rendering>().note_changed();
}

MaterialRef MeshRenderer::material() const {
  if (material_) return material_;
  return materials_.empty() ? nullptr : materials_.front();
}

const Material* MeshRenderer::first_material() const {
  if (material_) return material_.get();
  return materials_.empty() ? nullptr : materials_.front().get();
}

// With material_ A and materials_ {B, C} this returns {A, C}; B stays stored.
std::vector<MaterialRef> MeshRenderer::materials() const {
  auto all = materials_;
  if (!material_) return all;
  if (all.empty()) return {material_};
  all.front() = material_;
  return all;
}

// Clears material_, which would otherwise hide the new list's first entry.
void MeshRenderer::set_materials(std::vector<MaterialRef> materials) {
  materials_ = std::move(materials);
  material_ = nullptr;
  changed();
}

}  // namespace furrow
