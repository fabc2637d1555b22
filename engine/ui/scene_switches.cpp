/*
 * Small behaviours that scene files set up to switch objects, fields and click lists. ShownUnless,
 * ChangeNotice and PlatformOnly act on active flags, FieldPreset writes a field through the
 * registry's description of it, and StoreMatch runs a click list. ShownUnless and ChangeNotice
 * compare states in the late frame step, so they see what the frame's behaviours have changed.
 */
#include "engine/ui/scene_switches.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {

void ShownUnless::describe(ClassInfo<ShownUnless>& c) {
  c.field("target", &ShownUnless::target_)
      .field("unless", &ShownUnless::unless_)
      .field("onlyWhile", &ShownUnless::only_while_);
}

namespace {

// An object counts by its own flag, even below an inactive parent; a reference that finds no
// object counts as not shown. An empty list gives false.
bool any_shown(const std::vector<ObjectRef>& objects) {
  return std::any_of(objects.begin(), objects.end(), [](const ObjectRef& ref) {
    const GameObject* object = ref.try_get();
    return object && object->active_self();
  });
}

}  // namespace

void ShownUnless::apply() {
  GameObject* target = target_.try_get();
  if (!target) return;
  // One active object in "unless" hides the target whatever "onlyWhile" says. The empty check is
  // needed because any_shown is false for an empty list, which would hide the target for good.
  const bool shown = !any_shown(unless_) && (only_while_.empty() || any_shown(only_while_));
  // This runs every frame, so the flag is set just when it differs.
  if (target->active_self() != shown) target->set_active(shown);
}

void FieldPreset::describe(ClassInfo<FieldPreset>& c) {
  c.field("target", &FieldPreset::target_)
      .field("component", &FieldPreset::component_)
      .field("field", &FieldPreset::field_)
      .field("value", &FieldPreset::value_)
      .operation("Write", &FieldPreset::write);
}

const FieldInfo& FieldPreset::field_info() const {
  const TypeInfo* type = registry().find(component_);
  if (!type) throw std::invalid_argument("FieldPreset: unknown class '" + component_ + "'");
  const FieldInfo* field = type->field(field_);
  if (!field) {
    throw std::invalid_argument("FieldPreset: " + component_ + " has no field '" + field_ + "'");
  }
  return *field;
}

void FieldPreset::on_create() {
  // Called for its exceptions alone: a wrong class or field name is reported at creation instead
  // of at the first click.
  field_info();
}

namespace {

// A preset writes a text, never an object reference.
class NoRefs : public RefReader {
 public:
  ObjectRef object(const std::string& id) const override {
    throw std::invalid_argument("FieldPreset values cannot name objects ('" + id + "')");
  }
};

}  // namespace

void FieldPreset::write() {
  GameObject* target = target_.try_get();
  if (!target) throw MissingReference("FieldPreset: the target object is missing");
  const TypeInfo* type = registry().find(component_);
  for (const auto& component : target->components()) {
    if (type->is_instance(*component)) {
      // The text goes in as a JSON string through the field's own reader; a reader that asks for
      // an object by id gets the exception from NoRefs. The return leaves later components of the
      // class untouched.
      field_info().read(*component, Json(value_), NoRefs());
      return;
    }
  }
  throw MissingReference("FieldPreset: no " + component_ + " on " + target->path());
}

void StoreMatch::describe(ClassInfo<StoreMatch>& c) {
  c.field("key", &StoreMatch::key_)
      .field("value", &StoreMatch::value_)
      .field("onMatch", &StoreMatch::onMatch);
}

void StoreMatch::on_start() {
  // Compared once, at the start, as exact text; a later change in the store does not run the list.
  if (runtime().store().read_text(key_) == value_) run(onMatch, *this);
}

void ChangeNotice::describe(ClassInfo<ChangeNotice>& c) {
  c.field("watched", &ChangeNotice::watched_)
      .field("notice", &ChangeNotice::notice_)
      .field("seconds", &ChangeNotice::seconds_);
}

void ChangeNotice::on_late_frame() {
  const GameObject* watched = watched_.try_get();
  GameObject* notice = notice_.try_get();
  if (!watched || !notice) return;
  const double now = runtime().time().real_now;
  const bool shown = watched->active_self();
  // The first pass just records the state, since seen_ is still false. If the object goes off at
  // 10 with 3 seconds set, the notice stays until 13, even if the object comes back; going off
  // again in that time starts a new span.
  if (seen_ && was_shown_ && !shown) shown_until_ = now + seconds_;
  seen_ = true;
  was_shown_ = shown;
  const bool show_notice = now < shown_until_;
  if (notice->active_self() != show_notice) notice->set_active(show_notice);
}

void PlatformOnly::describe(ClassInfo<PlatformOnly>& c) {
  c.field("android", &PlatformOnly::android_);
}

void PlatformOnly::on_create() {
  // This can switch the object off but not on, so one the scene keeps inactive stays so on either
  // platform.
  if (runtime().system<Platform>().is_android() != android_) owner().set_active(false);
}

}  // namespace furrow
