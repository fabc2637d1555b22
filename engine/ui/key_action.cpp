/*
 * Makes a key press run a click list: the key's name is made canonical once, at creation, and each
 * frame asks Input about that name.
 */
#include "engine/ui/key_action.hpp"

#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"
#include "engine/ui/input.hpp"

namespace furrow {

void KeyAction::describe(ClassInfo<KeyAction>& c) {
  c.field("key", &KeyAction::key_).field("onKey", &KeyAction::on_key_);
}

void KeyAction::on_create() {
  try {
    canonical_ = key_name(key_);
  } catch (const std::invalid_argument& error) {
    // Thrown again with the object's path in front, so the message tells which object holds the
    // bad name.
    throw DataError(owner().path() + ": KeyAction: " + error.what());
  }
}

void KeyAction::on_frame() {
  if (canonical_.empty()) return;
  if (runtime().system<Input>().key_down_this_frame(canonical_)) run(on_key_, *this);
}

}  // namespace furrow
