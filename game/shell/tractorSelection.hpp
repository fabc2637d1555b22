#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Paints the gameplay tractor in the colour chosen in the garage, stored under "tractor": the
// chosen texture on `tractorMaterial`, and on `modelPaint`, the tractor model's paint, the
// matching one of `paintColors` (red, green, orange, blue).
class tractorSelection : public Behaviour {
  FURROW_COMPONENT(tractorSelection)
 public:
  MaterialRef tractorMaterial;  // shared by every tractor model
  TextureRef redtractor;
  TextureRef greentractor;
  TextureRef orangeTractor;
  TextureRef bluTractor;
  MaterialRef modelPaint;
  std::vector<glm::vec4> paintColors;

  static void describe(ClassInfo<tractorSelection>& c);
  void on_create() override;
};

}  // namespace furrow::game
