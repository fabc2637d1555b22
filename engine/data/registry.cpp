/*
 * Finds component classes by name and acts on components through their descriptions: running
 * operations, listing unresolved handles, resetting process-wide values. The registry's map owns
 * each TypeInfo, while in_order_ holds plain pointers to the same objects in the order they
 * registered. Nothing is ever removed, so a TypeInfo pointer given out stays good as long as the
 * registry.
 */
#include "engine/data/registry.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/data/field_codec.hpp"

namespace furrow {

namespace {
// The result points into the list itself, so it holds only until that list grows; with equal names
// the first one wins.
template <class Items>
auto* find_named(const Items& items, std::string_view name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.name == name; });
  return it == items.end() ? nullptr : &*it;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view name) const {
  return find_named(fields, name);
}

const OperationInfo* TypeInfo::operation(std::string_view name) const {
  return find_named(operations, name);
}

const StaticInfo* TypeInfo::static_value(std::string_view name) const {
  return find_named(statics, name);
}

std::vector<std::string> unresolved_fields(const Component& component) {
  std::vector<std::string> names;
  const TypeInfo* type = registry().find(component.class_name());
  if (!type) return names;
  for (const auto& field : type->fields) {
    // The function is empty for fields that are no handles, and calling an empty std::function
    // throws, so it is tested first.
    if (field.unresolved && field.unresolved(component)) names.push_back(field.name);
  }
  return names;
}

std::string naming_unresolved_fields(std::string cause, const Component& component) {
  auto names = unresolved_fields(component);
  if (names.empty()) return cause;
  cause += " (unset: ";
  for (std::size_t i = 0; i < names.size(); ++i) cause += (i ? ", " : "") + names[i];
  return cause + ")";
}

void call_operation(Component& component, const TypeInfo& type, std::string_view operation,
                    const Json& argument) {
  const OperationInfo* op = type.operation(operation);
  if (!op)
    throw std::invalid_argument(type.name + " has no operation '" + std::string(operation) + "'");
  // The bound calls convert with get<>, which would quietly cut 2.5 to 2 for an int operation, so
  // the kind is checked beforehand. A float operation takes 3 as well as 3.5; an int operation
  // refuses 3.0.
  bool fits = false;
  switch (op->arg) {
    case ArgKind::none:
      fits = argument.is_null();
      break;
    case ArgKind::int_arg:
      fits = argument.is_number_integer();
      break;
    case ArgKind::float_arg:
      fits = argument.is_number();
      break;
    case ArgKind::text_arg:
      fits = argument.is_string();
      break;
  }
  if (!fits) {
    throw std::invalid_argument(type.name + "." + op->name + " cannot take the argument " +
                                argument.dump());
  }
  op->call(component, argument);
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo& Registry::of(const Component& component) const {
  const TypeInfo* type = find(component.class_name());
  if (!type) throw std::logic_error(std::string(component.class_name()) + " is not registered");
  return *type;
}

std::vector<const TypeInfo*> Registry::types() const {
  return in_order_;
}

void Registry::reset_statics() const {
  for (const auto* type : in_order_) {
    for (const auto& value : type->statics) value.reset();
    for (const auto& reset : type->process_resets) reset();
  }
}

void Registry::run_startup_hook(std::string_view qualified_name) const {
  // Splits at the last dot: "Health.Initialize" gives class "Health" and hook "Initialize". A name
  // without a dot ends in the same error as an unknown class.
  auto dot = qualified_name.rfind('.');
  const TypeInfo* type =
      dot == std::string_view::npos ? nullptr : find(qualified_name.substr(0, dot));
  if (type) {
    for (const auto& [name, hook] : type->startup) {
      if (name == qualified_name.substr(dot + 1)) return hook();
    }
  }
  throw DataError("no start-up hook '" + std::string(qualified_name) + "'");
}

const TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
  // Both the reference and the listed pointer are taken before ownership moves into the map; the
  // TypeInfo itself stays where it is. The name must be new, which add() checks first.
  const TypeInfo& inserted = *info;
  in_order_.push_back(info.get());
  types_.emplace(info->name, std::move(info));
  return inserted;
}

Registry& registry() {
  static Registry program_registry;
  return program_registry;
}

}  // namespace furrow
