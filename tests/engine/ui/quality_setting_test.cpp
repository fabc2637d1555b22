/*
 * Checks a settings control that steps the platform's quality level, stores the choice and shows
 * it on a label. Cycling changes the platform, the store and the label together; opening the
 * control brings a stored level back into the platform.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/quality_setting.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow {
namespace {

// A quality control with the label that shows its level, as a settings page has it.
class QualitySettingTest : public testing::RuntimeFixture {
 protected:
  // The holder stays off until the label is set, so the control has it by the time it is switched
  // on; the level then shows without a call to cycle().
  QualitySetting& open() {
    ObjectRef holder = rt->create_object("QualityButton");
    holder->set_active(false);
    ObjectRef caption = rt->create_object("Level", holder);
    label = Ref<Label>(rt->add_component<Label>(*caption));
    QualitySetting& control = rt->add_component<QualitySetting>(*holder);
    control.set_label(label);
    holder->set_active(true);
    return control;
  }

  Platform& platform() { return rt->system<Platform>(); }

  Ref<Label> label;
};

TEST_F(QualitySettingTest, CyclesThroughEveryLevelAndKeepsTheChoice) {
  QualitySetting& control = open();
  EXPECT_EQ(label->text(), std::to_string(platform().quality_level()));
  EXPECT_FALSE(store->has_key(QualitySetting::store_key)) << "nothing stored before a choice";
  // Starting one below the top makes three steps cover the top level, the wrap to 0 and the step
  // to 1.
  platform().set_quality_level(Platform::max_quality_level - 1);
  const int expected[] = {Platform::max_quality_level, 0, 1};
  for (int want : expected) {
    control.cycle();
    EXPECT_EQ(platform().quality_level(), want);
    EXPECT_EQ(store->read_int(QualitySetting::store_key, -1), want);
    EXPECT_EQ(label->text(), std::to_string(want));
  }
}

TEST_F(QualitySettingTest, ANewProcessBringsBackTheStoredLevel) {
  struct Case {
    int stored;
    int level;
  };
  // Stored values out of range are pulled to the nearer end: 99 gives the top level and -4 gives
  // 0.
  const Case cases[] = {{0, 0},
                        {2, 2},
                        {Platform::max_quality_level, Platform::max_quality_level},
                        {99, Platform::max_quality_level},
                        {-4, 0}};
  for (const Case& c : cases) {
    store->write_int(QualitySetting::store_key, c.stored);
    relaunch();
    open();
    EXPECT_EQ(platform().quality_level(), c.level) << c.stored;
    EXPECT_EQ(label->text(), std::to_string(c.level));
  }
}

}  // namespace
}  // namespace furrow
