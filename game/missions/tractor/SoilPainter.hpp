#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Sits on the worked-soil piece the trail copies: each copy, when it starts, repaints the
// terrain cells under it from one layer to another, so the field turns as the work goes.
class SoilPainter : public Behaviour {
  FURROW_COMPONENT(SoilPainter)
 public:
  ObjectRef terrain;  // carries the Terrain to paint
  float radius = 1;   // metres around the piece that are painted
  int from = 1;       // the layer taken away (bare soil)
  int to = 2;         // the layer painted (worked soil)

  static void describe(ClassInfo<SoilPainter>& c);
  void on_start() override;

  // Paints the cells within `radius` of `point`; a point off the terrain paints nothing.
  void paint_at(glm::vec3 point);
};

}  // namespace furrow::game
