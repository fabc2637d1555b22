/*
 * Puts the rejected JSON into the message: expected an int, got "2".
 */
#include "engine/data/field_codec.hpp"

namespace furrow {

void throw_type_error(std::string_view expected, const nlohmann::json& got) {
  throw DataError("expected " + std::string(expected) + ", got " + got.dump());
}

}  // namespace furrow
