#pragma once

#include <ostream>
#include <string>

namespace furrow {

class Registry;

// Writes what the registry knows of each class (or only of `class_name` when it is not empty):
// its fields with their types, its operations with their argument kinds, its process-wide values
// and start-up hooks. Returns the exit code: 0, or 1 with an error on `errors` for a class the
// registry does not know.
int describe_classes(const Registry& registry, const std::string& class_name, std::ostream& out,
                     std::ostream& errors);

}  // namespace furrow
