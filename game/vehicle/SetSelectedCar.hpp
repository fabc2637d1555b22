#pragma once

#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Paints a vehicle's body parts and wheels with the materials chosen in the profile store.
class SetSelectedCar : public Behaviour {
  FURROW_COMPONENT(SetSelectedCar)
 public:
  static constexpr int default_body = 0;
  static constexpr int default_wheel = 4;

  std::vector<MaterialRef> colors;
  std::vector<ObjectRef> body;   // body parts, painted colors[selectedBody]
  std::vector<ObjectRef> wheel;  // wheels, painted colors[selectedWheel]

  static void describe(ClassInfo<SetSelectedCar>& c);
  void on_create() override;

 private:
  void paint(const std::vector<ObjectRef>& parts, int index) const;
};

}  // namespace furrow::game
