#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// Lays the trail of worked-soil pieces below a hidden marker, one piece a frame, while the
// implement works inside the field.
class LandCultivateByIn : public Behaviour {
  FURROW_COMPONENT(LandCultivateByIn)
 public:
  static constexpr float first_drop = 3.0f;   // how far below the marker the first piece lies
  static constexpr float second_drop = 2.2f;  // and the second

  ObjectRef field;  // its box volume is the working area
  ObjectRef tractor;
  ObjectRef Invisible_Cube;
  ObjectRef pieceTemplate;
  ObjectRef obj1;  // the last piece of the first placement
  ObjectRef obj2;  // the last piece of the second placement
  bool toggle = false;
  int c = 0;  // pieces placed

  static void describe(ClassInfo<LandCultivateByIn>& c);
  void on_start() override;

 private:
  Sequence lay_trail();
  bool working_in_field() const;
  void place_piece();
};

}  // namespace furrow::game
