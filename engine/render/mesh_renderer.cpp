#include "engine/render/mesh_renderer.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/rendering.hpp"

namespace furrow {

void MeshRenderer::describe(ClassInfo<MeshRenderer>& c) {
  c.field("mesh", &MeshRenderer::mesh_)
      .field("material", &MeshRenderer::material_)
      .field("materials", &MeshRenderer::materials_);
}

void MeshRenderer::on_enable() {
  runtime().system<Rendering>().add(*this);
}

void MeshRenderer::on_disable() {
  runtime().system<Rendering>().remove(*this);
}

MaterialRef MeshRenderer::material() const {
  if (material_) return material_;
  return materials_.empty() ? nullptr : materials_.front();
}

const Material* MeshRenderer::first_material() const {
  if (material_) return material_.get();
  return materials_.empty() ? nullptr : materials_.front().get();
}

std::vector<MaterialRef> MeshRenderer::materials() const {
  auto all = materials_;
  if (!material_) return all;
  if (all.empty()) return {material_};
  all.front() = material_;
  return all;
}

void MeshRenderer::set_materials(std::vector<MaterialRef> materials) {
  materials_ = std::move(materials);
  material_ = nullptr;
}

}  // namespace furrow
