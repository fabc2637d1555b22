#pragma once

// A set of layers as bits (bit n = layer n), written in scene files as a number or as a list of
// layer names.

#include <cstdint>

#include "engine/core/runtime.hpp"
#include "engine/data/field_codec.hpp"

namespace furrow::game {

struct layer_mask {
  std::uint32_t bits = 0;
  friend bool operator==(layer_mask, layer_mask) = default;
};

}  // namespace furrow::game

namespace furrow {

template <>
struct FieldCodec<game::layer_mask> {
  static void read(game::layer_mask& v, const nlohmann::json& j, const RefReader&) {
    if (j.is_number_unsigned()) {
      v.bits = j.get<std::uint32_t>();
      return;
    }
    if (!j.is_array()) throw_type_error("a layer mask (a number or a list of layer names)", j);
    v.bits = 0;
    for (const auto& name : j) {
      if (!name.is_string()) throw_type_error("a layer name", name);
      v.bits |= 1u << runtime().layers().index(name.get<std::string>());
    }
  }
  static nlohmann::json write(game::layer_mask v, const RefWriter&) { return v.bits; }
};

}  // namespace furrow
