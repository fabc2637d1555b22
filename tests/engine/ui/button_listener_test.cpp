/*
 * Queues clicks on one button and runs a frame after each, to pin how listeners added in code
 * behave: they run in the order added, and one that throws is logged and does not stop the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

class ButtonListeners : public RuntimeFixture {};

TEST_F(ButtonListeners, RunAfterTheClickListAndAFailingOneStopsOnlyItself) {
  ObjectRef object = rt->create_object("Video");
  Button& button = rt->add_component<Button>(*object);
  std::vector<std::string> heard;
  button.add_listener([&] { heard.push_back("first"); });
  button.add_listener([&] { throw MissingReference("missing object"); });
  button.add_listener([&] { heard.push_back("third"); });
  rt->system<Input>().click(button);
  frames(1);
  EXPECT_THAT(heard, ElementsAre("first", "third"));
  EXPECT_THAT(error_lines(), ElementsAre("Button on /Video: onClick listener: missing object"));

  // The list heard is not cleared, so a size still at 2 shows the second click reached no
  // listener.
  button.remove_all_listeners();
  rt->system<Input>().click(button);
  frames(1);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace furrow::testing
