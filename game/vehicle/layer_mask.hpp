#pragma once

// A set of layers as bits (bit n = layer n). In scene files: a number, a list of layer names, or
// {"except": [names]} for every layer but those.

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
  static std::string type_name() { return "layer mask"; }
  static void read(game::layer_mask& v, const nlohmann::json& j, const RefReader&) {
    if (j.is_number_unsigned()) {
      v.bits = j.get<std::uint32_t>();
      return;
    }
    if (j.is_object() && j.size() == 1 && j.contains("except")) {
      v.bits = ~named(j["except"]);
      return;
    }
    v.bits = named(j);
  }
  static nlohmann::json write(game::layer_mask v, const RefWriter&) { return v.bits; }

 private:
  static std::uint32_t named(const nlohmann::json& names) {
    if (!names.is_array())
      throw_type_error("a layer mask: a number, layer names or {\"except\": names}", names);
    std::uint32_t bits = 0;
    for (const auto& name : names) {
      if (!name.is_string()) throw_type_error("a layer name", name);
      bits |= 1u << runtime().layers().index(name.get<std::string>());
    }
    return bits;
  }
};

}  // namespace furrow
