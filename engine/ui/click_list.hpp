#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/data/field_codec.hpp"

namespace furrow {

// One entry of a button's click list: run operation `operation` of the first component of class
// `component` on `target`, with `argument` (null for none; else an int, a float or a text).
// The class "GameObject" with operation "SetActive" sets the target's own active flag instead
// (argument true/false or 1/0).
struct ClickAction {
  ObjectRef target;
  std::string component;
  std::string operation;
  nlohmann::json argument;
};

using ClickList = std::vector<ClickAction>;

// Runs the actions in order. Each runs guarded: one that fails (missing target, no such
// component, wrong argument, an exception from the operation) writes one error line naming
// `source` and the action, and the next action still runs.
void run(const ClickList& list, const Component& source);
// The same for value lists (a toggle's): an action without its own argument whose operation takes
// an int gets `value`, and GameObject.SetActive without an argument gets `value != 0`.
void run(const ClickList& list, const Component& source, int value);

// In scene files an action is
//   {"target": "<object id>", "component": "<ClassName>", "operation": "<Op>", "argument": 5}
// The class and its operation are checked against the registry when the file loads.
template <>
struct FieldCodec<ClickAction> {
  static std::string type_name() { return "click action"; }
  static void read(ClickAction& action, const nlohmann::json& j, const RefReader& refs);
  static nlohmann::json write(const ClickAction& action, const RefWriter& refs);
};

}  // namespace furrow
