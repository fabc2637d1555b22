/*
 * Prints the registry's knowledge of its classes as indented text. describe_classes picks either
 * all types or the one asked for and passes each to describe, which writes a heading line and then
 * the fields, operations, process-wide values and start-up hooks.
 */
#include "app/describe.hpp"

#include "engine/data/registry.hpp"

namespace furrow {

namespace {

// Without a default case, a compiler that warns about unhandled enum values can point here when a
// kind is added; "?" answers for a value outside the list.
const char* argument_kind(ArgKind arg) {
  switch (arg) {
    case ArgKind::none:
      return "";
    case ArgKind::int_arg:
      return "int";
    case ArgKind::float_arg:
      return "float";
    case ArgKind::text_arg:
      return "text";
  }
  return "?";
}

void describe(const TypeInfo& type, std::ostream& out) {
  out << type.name << (type.create ? "" : " (no component: process-wide values only)") << "\n";
  for (const auto& field : type.fields)
    out << "  field " << field.name << ": " << field.type << "\n";
  for (const auto& op : type.operations) {
    out << "  operation " << op.name << "(" << argument_kind(op.arg) << ")\n";
  }
  for (const auto& value : type.statics) {
    out << "  process-wide " << value.name << ": " << value.type << "\n";
  }
  for (const auto& [name, hook] : type.startup)
    out << "  start-up " << type.name << "." << name << "\n";
}

}  // namespace

int describe_classes(const Registry& registry, const std::string& class_name, std::ostream& out,
                     std::ostream& errors) {
  if (class_name.empty()) {
    for (const TypeInfo* type : registry.types()) describe(*type, out);
    return 0;
  }
  const TypeInfo* type = registry.find(class_name);
  if (!type) {
    // The message goes to the error stream, so the normal output stays empty for an unknown name.
    errors << "furrow: --describe: no registered class named '" << class_name
           << "' (furrow --describe lists them all)\n";
    return 1;
  }
  describe(*type, out);
  return 0;
}

}  // namespace furrow
