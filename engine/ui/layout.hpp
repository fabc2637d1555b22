#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/data/field_codec.hpp"

namespace furrow {

// A rectangle in fractions of the screen (or of a parent rectangle): origin top left, y down.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // Edges count as inside, so a tap on the border of a control still reaches it.
  bool contains(glm::vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  // This rectangle, given in fractions of `outer`, in the fractions `outer` itself is given in.
  Rect within(const Rect& outer) const {
    return {outer.x + x * outer.width, outer.y + y * outer.height, width * outer.width,
            height * outer.height};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where text sits in its rectangle.
enum class TextAlignment {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace furrow
