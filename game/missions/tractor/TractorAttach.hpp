#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// On the plain tractor: an attachment volume swaps the tractor and the loose implement for the
// assembled vehicle standing beside it, and hands the view to that vehicle's main camera.
class TractorAttach : public Behaviour {
  FURROW_COMPONENT(TractorAttach)
 public:
  ObjectRef Tractor;
  ObjectRef BackCam;
  ObjectRef MainCam;
  ObjectRef arroartoattached;
  ObjectRef Plough1;  // assembled tractor and cultivator
  ObjectRef Plough2;  // the loose cultivator
  ObjectRef Drill1;
  ObjectRef Drill2;
  ObjectRef Sprayer1;
  ObjectRef Sprayer2;
  ObjectRef Tanker1;
  ObjectRef Tanker2;
  ObjectRef Trolley1;
  ObjectRef Trolley2;
  ObjectRef TracTrolley8;
  ObjectRef trolley;
  ObjectRef level_1tag;
  ObjectRef level_2tag;
  ObjectRef level_3tag;
  ObjectRef level_4tag;
  ObjectRef level_6tag;
  ObjectRef level_8tag;

  static void describe(ClassInfo<TractorAttach>& c);
  void on_start() override;
  void on_trigger(ObjectRef other) override;

  // Leaves only the current mission's attachment volume active.
  void tags();

 private:
  ObjectRef TractorAttach::*volume_of_mission(int mission) const;
  void swap_to_assembled();
};

}  // namespace furrow::game
