#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the harvesting vehicle: counts the crop pieces it drives through, shows the progress
// pictures and completes the mission at 100 pieces.
class Harvest : public Behaviour {
  FURROW_COMPONENT(Harvest)
 public:
  static constexpr int goal = 100;

  static inline int count = 0;  // pieces gathered in this mission run
  float temp = 0;               // the count after the last piece
  bool fil = false;             // set by the first piece
  ObjectRef pic;                // progress pictures, shown past 20, 35, 55, 80 and at 100 pieces
  ObjectRef pic2;
  ObjectRef pic3;
  ObjectRef pic4;
  ObjectRef pic5;
  ObjectRef com;   // the mission's complete panel
  ObjectRef cube;  // marker hidden on a "g" contact

  static void describe(ClassInfo<Harvest>& c);
  void on_start() override;
  void on_trigger(ObjectRef other) override;
  void on_frame() override;

 private:
  void gather(GameObject& piece);
  void show_progress();
};

}  // namespace furrow::game
