/*
 * Runs click lists and converts their entries from and to scene JSON. Both run overloads go
 * through run_all, which puts each entry's perform call under the runtime's guard; perform either
 * sets the target's active flag or finds a component and calls the named operation on it. The
 * codec checks an entry's class and operation as the scene loads, and perform looks them up again,
 * since lists can also be changed in code.
 */
#include "engine/ui/click_list.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow {

namespace {

constexpr const char* object_class = "GameObject";
constexpr const char* set_active_operation = "SetActive";

bool is_set_active(const ClickAction& action) {
  return action.component == object_class && action.operation == set_active_operation;
}

// Integers count as true unless zero. A fraction such as 1.0 is not an integer in JSON terms and
// is refused, as are null and text.
bool truth_of(const Json& argument) {
  if (argument.is_boolean()) return argument.get<bool>();
  if (argument.is_number_integer()) return argument.get<int>() != 0;
  throw std::invalid_argument("SetActive takes true/false or 1/0, not " + argument.dump());
}

// With several components of the type on one object, the first in the object's order receives the
// call.
Component& component_of(GameObject& target, const TypeInfo& type) {
  for (const auto& component : target.components()) {
    if (type.is_instance(*component)) return *component;
  }
  throw MissingReference("no " + type.name + " on " + target.path());
}

// The entry's own argument wins: `value` steps in only for a null one. A toggle switched on passes
// 1, so a SetActive entry without an argument activates its target, while one that says false
// still deactivates it.
void perform(const ClickAction& action, std::optional<int> value) {
  GameObject* target = action.target.try_get();
  if (!target) throw MissingReference("the target object is missing");
  Json argument = action.argument;
  if (is_set_active(action)) {
    if (argument.is_null() && value) argument = *value;
    target->set_active(truth_of(argument));
    return;
  }
  const TypeInfo* type = registry().find(action.component);
  if (!type) throw std::invalid_argument("unknown class '" + action.component + "'");
  const OperationInfo* op = type->operation(action.operation);
  // An unknown operation leaves op null, so it is tested before its argument kind is read.
  if (argument.is_null() && value && op && op->arg == ArgKind::int_arg) argument = *value;
  Component& receiver = component_of(*target, *type);
  try {
    call_operation(receiver, *type, action.operation, argument);
  } catch (const MissingReference& e) {
    // The error line names the button; the fields that did not resolve are the receiver's.
    throw MissingReference(naming_unresolved_fields(e.what(), receiver), true);
  }
}

void run_all(const ClickList& list, const Component& source, std::optional<int> value) {
  // A copy: an operation may change the list it was run from.
  const ClickList actions = list;
  for (const auto& action : actions) {
    // The label is built from the entry's texts, as in "GameObject.SetActive", so it is there even
    // when the target is missing.
    runtime().guarded(source, action.component + "." + action.operation,
                      [&] { perform(action, value); });
  }
}

std::string text_field(const Json& j, const char* key) {
  if (!j.contains(key)) throw DataError(std::string("a click action needs \"") + key + "\"");
  if (!j[key].is_string()) throw_type_error("a text", j[key]);
  return j[key].get<std::string>();
}

// GameObject is handled apart from the registry because SetActive is carried out by perform
// itself, not by a registered operation.
void check_operation(const ClickAction& action) {
  if (action.component == object_class) {
    if (action.operation != set_active_operation) {
      throw DataError("GameObject has no operation '" + action.operation + "'");
    }
    return;
  }
  const TypeInfo* type = registry().find(action.component);
  if (!type) throw DataError("unknown component type '" + action.component + "'");
  if (!type->operation(action.operation)) {
    throw DataError(action.component + " has no operation '" + action.operation + "'");
  }
}

// Looks at the JSON type alone, without comparing it to what the operation takes. Only SetActive
// may have a boolean.
void check_argument(const ClickAction& action) {
  const Json& argument = action.argument;
  bool fits = argument.is_null() || argument.is_number() || argument.is_string() ||
              (argument.is_boolean() && is_set_active(action));
  if (!fits) throw_type_error("an int, a number or a text", argument);
}

}  // namespace

void run(const ClickList& list, const Component& source) {
  run_all(list, source, std::nullopt);
}

void run(const ClickList& list, const Component& source, int value) {
  run_all(list, source, value);
}

void FieldCodec<ClickAction>::read(ClickAction& action, const nlohmann::json& j,
                                   const RefReader& refs) {
  if (!j.is_object()) throw_type_error("a click action object", j);
  static constexpr std::array keys = {"target", "component", "operation", "argument"};
  for (const auto& [key, value] : j.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      throw DataError("unknown key '" + key + "' in a click action");
    }
  }
  if (!j.contains("target")) throw DataError("a click action needs \"target\"");
  // Filled apart and moved into `action` after the last check, so a refused entry leaves the
  // caller's action as it was.
  ClickAction made;
  FieldCodec<ObjectRef>::read(made.target, j["target"], refs);
  made.component = text_field(j, "component");
  made.operation = text_field(j, "operation");
  // A missing argument and an explicit null both end up as null, which write leaves out again.
  made.argument = j.value("argument", Json());
  check_operation(made);
  check_argument(made);
  action = std::move(made);
}

nlohmann::json FieldCodec<ClickAction>::write(const ClickAction& action, const RefWriter& refs) {
  Json j = {{"target", refs.object(action.target)},
            {"component", action.component},
            {"operation", action.operation}};
  if (!action.argument.is_null()) j["argument"] = action.argument;
  return j;
}

}  // namespace furrow
