#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/click_list.hpp"

namespace furrow {

// Keeps "target" shown exactly while none of the objects in "unless" has its own active flag
// set and, when "onlyWhile" names any, at least one of those has: a garage's "Select" button that
// gives way to the "Selected" mark and the buy offer, or a route's marker on the next stop (after
// the passengers of the stops before have boarded, until those of its own have). Checked after
// every frame's behaviours. In scene files: "target" (an object id), "unless", "onlyWhile" (lists
// of object ids).
class ShownUnless : public Behaviour {
  FURROW_COMPONENT(ShownUnless)
 public:
  static void describe(ClassInfo<ShownUnless>& c);
  void on_start() override { apply(); }
  void on_late_frame() override { apply(); }
  void apply();

 private:
  ObjectRef target_;
  std::vector<ObjectRef> unless_;
  std::vector<ObjectRef> only_while_;
};

// A button's way to set one text field of a behaviour before the next action of its click list
// runs: "Write" stores the text "value" into field "field" of the first "component" on "target".
// The class and field are checked when the scene loads. In scene files: "target", "component",
// "field", "value".
class FieldPreset : public Behaviour {
  FURROW_COMPONENT(FieldPreset)
 public:
  static void describe(ClassInfo<FieldPreset>& c);
  void on_create() override;
  void write();

 private:
  const FieldInfo& field_info() const;

  ObjectRef target_;
  std::string component_;
  std::string field_;
  std::string value_;
};

// Shows in a menu what the profile store holds: when its scene starts, runs "onMatch" if the
// text under "key" equals "value" (a garage's tick and glow on the tractor in use).
// In scene files: "key", "value", "onMatch" (a click list).
class StoreMatch : public Behaviour {
  FURROW_COMPONENT(StoreMatch)
 public:
  ClickList onMatch;

  static void describe(ClassInfo<StoreMatch>& c);
  void on_start() override;

 private:
  std::string key_;
  std::string value_;
};

// Tells the player that something was switched off for them: when "watched" loses its own active
// flag while this behaviour runs, "notice" is shown for "seconds" of real time (a mission card's
// "Tap to play" once its padlock goes). What the scene starts with counts as no change.
// In scene files: "watched", "notice" (object ids), "seconds".
class ChangeNotice : public Behaviour {
  FURROW_COMPONENT(ChangeNotice)
 public:
  static void describe(ClassInfo<ChangeNotice>& c);
  void on_late_frame() override;

 private:
  ObjectRef watched_;
  ObjectRef notice_;
  float seconds_ = 3;
  bool seen_ = false;
  bool was_shown_ = false;
  double shown_until_ = -1;
};

// Keeps its own object only where something can answer it: when its scene loads, the object is
// switched off unless the platform's "is it Android" answer equals "android" (a menu button whose
// only effect is a call to the channel's host). In scene files: "android" (true or false).
class PlatformOnly : public Behaviour {
  FURROW_COMPONENT(PlatformOnly)
 public:
  static void describe(ClassInfo<PlatformOnly>& c);
  void on_create() override;

 private:
  bool android_ = true;
};

}  // namespace furrow
