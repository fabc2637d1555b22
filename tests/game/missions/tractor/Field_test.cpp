/*
 * Checks which of seven scene parts are active after the field's trigger volumes are touched and
 * after its two button methods are called. The state is handled as an array of seven flags, set
 * through open_scene() and read back through shown(), both following the order of parts.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/missions/tractor/Field.hpp"

namespace furrow::game {
namespace {

using Member = ObjectRef Field::*;

// In this order in every expectation below.
constexpr std::array<Member, 7> parts = {
    &Field::Cultivate, &Field::hideCultivate, &Field::Cultivator1,  &Field::Cultivator2,
    &Field::Cube1,     &Field::Cube2,         &Field::levelCompCube};
using Shown = std::array<bool, 7>;

class FieldTest : public TestAssetsFixture {
 protected:
  // Fills the fields while the holder is inactive and returns a reference into the runtime, which
  // a relaunch makes unusable.
  Field& open_scene(const Shown& shown) {
    ObjectRef holder = rt->create_object("Field");
    holder->set_active(false);
    Field& field = rt->add_component<Field>(*holder);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      field.*parts[i] = rt->create_object("Part" + std::to_string(i));
      (field.*parts[i])->set_active(shown[i]);
    }
    holder->set_active(true);
    return field;
  }

  static Shown shown(const Field& field) {
    Shown now{};
    for (std::size_t i = 0; i < parts.size(); ++i) now[i] = (field.*parts[i])->active_self();
    return now;
  }
};

constexpr Shown all_off{};
constexpr Shown all_on{true, true, true, true, true, true, true};

TEST_F(FieldTest, EntryAndExitVolumesSwitchButtonsAndImplement) {
  struct Case {
    std::string tag;
    Shown before;
    Shown after;
  };
  // Starting from both extremes separates parts that are set from parts left alone. "Cul" sets the
  // first, fifth and sixth flags and keeps the other four, while "Unc" gives the same result from
  // either start and so sets all seven.
  const Case cases[] = {
      {"Cul", all_off, {true, false, false, false, true, false, false}},
      {"Cul", all_on, {true, true, true, true, true, false, true}},
      {"Unc", all_on, {false, false, false, true, false, true, false}},
      {"Unc", all_off, {false, false, false, true, false, true, false}},
      {"Uncul", all_on, all_on},
      {"cul", all_off, all_off},
      {"Untagged", all_on, all_on},
  };
  for (const Case& c : cases) {
    relaunch();
    Field& field = open_scene(c.before);
    ObjectRef volume = rt->create_object("Volume");
    volume->set_tag(c.tag);
    rt->trigger_contact(volume, field.object());
    EXPECT_EQ(shown(field), c.after) << c.tag;
  }
}

TEST_F(FieldTest, TheCultivateButtonsLowerAndRaiseTheImplement) {
  Field& field = open_scene({true, false, false, true, true, false, false});
  // Flips five flags and leaves Cube1 and Cube2 as they were; the second call turns the same five
  // back.
  field.CulivateLand();
  EXPECT_EQ(shown(field), (Shown{false, true, true, false, true, false, true}));
  field.UnCulivateLand();
  EXPECT_EQ(shown(field), (Shown{true, false, false, true, true, false, false}));
}

}  // namespace
}  // namespace furrow::game
