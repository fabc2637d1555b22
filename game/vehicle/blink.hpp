#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Cycles the main texture of its renderer's material through three pictures, one every 0.25 s.
class blink : public Behaviour {
  FURROW_COMPONENT(blink)
 public:
  static constexpr double step_seconds = 0.25;  // scaled time

  TextureRef a, b, c;

  static void describe(ClassInfo<blink>& c);
  void on_create() override;

 private:
  Sequence cycle();
  void show(const TextureRef& picture);
};

}  // namespace furrow::game
