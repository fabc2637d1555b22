#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::ElementsAre;

// Runs a test's work in its own frame hook, so the work happens mid-frame.
class Hook : public Behaviour {
  FURROW_COMPONENT(Hook)
 public:
  std::function<void()> work;
  void on_frame() override {
    if (work) work();
    work = nullptr;
  }
};

// behaviours_of and components_of answer from a per-class index: what they list must be what a
// walk over every object finds, in the same order, however the objects came and went.
class Finding : public RuntimeFixture {
 protected:
  Probe& probe(ObjectRef on, const std::string& label) {
    auto& made = rt->add_component<Probe>(*on);
    made.label = label;
    return made;
  }
  static std::vector<std::string> labels(const std::vector<Behaviour*>& found) {
    std::vector<std::string> out;
    for (Behaviour* b : found) out.push_back(static_cast<Probe*>(b)->label);
    return out;
  }
  std::vector<std::string> found() const {
    std::vector<std::string> out;
    for (Probe* p : rt->components_of<Probe>()) out.push_back(p->label);
    EXPECT_EQ(out, labels(rt->behaviours_of("Probe")));
    return out;
  }
  // Every probe of every object, depth first: what the index must agree with.
  std::vector<std::string> walked() const {
    std::vector<std::string> out;
    rt->for_each_object([&](GameObject& object) {
      for (const auto& c : object.components()) {
        if (auto* p = dynamic_cast<Probe*>(c.get())) out.push_back(p->label);
      }
    });
    return out;
  }
};

TEST_F(Finding, ListsInTreeOrderWhateverOrderTheyWereMadeIn) {
  ObjectRef a = rt->create_object("A");
  ObjectRef b = rt->create_object("B");
  probe(b, "B");
  probe(a, "A");
  ObjectRef c = rt->create_object("C", a);
  rt->add_component<FrameProbe>(*c).label = "C (derived)";
  probe(a, "A2");  // added later to an earlier object: sorts with its object
  EXPECT_THAT(found(), ElementsAre("A", "A2", "C (derived)", "B"));

  a->set_parent(b);  // A and its child move below B
  EXPECT_THAT(found(), ElementsAre("B", "A", "A2", "C (derived)"));
  EXPECT_EQ(found(), walked());
}

TEST_F(Finding, ListsDisabledAndInactiveOnesButNotDestroyedOnes) {
  ObjectRef on = rt->create_object("On");
  ObjectRef off = rt->create_object("Off");
  ObjectRef gone = rt->create_object("Gone");
  probe(on, "disabled").set_enabled(false);
  probe(off, "inactive");
  off->set_active(false);
  Probe& removed = probe(gone, "removed component");
  probe(gone, "gone object");
  rt->destroy(removed);
  EXPECT_THAT(found(), ElementsAre("disabled", "inactive", "gone object"));
  rt->destroy(gone);
  EXPECT_THAT(found(), ElementsAre("disabled", "inactive"));
}

// Made or destroyed inside a hook: a new one is listed at once; a destroyed one until the end of
// the frame, when it goes.
TEST_F(Finding, FollowsObjectsMadeAndDestroyedMidFrame) {
  ObjectRef old = rt->create_object("Old");
  probe(old, "old");
  ObjectRef runner = rt->create_object("Runner");
  std::vector<std::string> during;
  rt->add_component<Hook>(*runner).work = [&] {
    rt->destroy(old);
    probe(rt->create_object("New"), "new");
    during = found();
  };
  frames(1);
  EXPECT_THAT(during, ElementsAre("old", "new"));
  EXPECT_THAT(found(), ElementsAre("new"));
}

TEST_F(Finding, ForgetsAnUnloadedSceneButKeepsWhatSurvives) {
  load_now("CoreA");
  const std::vector<std::string> scene_a = walked();
  ASSERT_FALSE(scene_a.empty());
  EXPECT_EQ(found(), scene_a);
  ObjectRef kept = rt->create_object("Kept");
  probe(kept, "kept");
  kept->keep_alive();
  load_now("CoreB");
  std::vector<std::string> after = found();
  EXPECT_EQ(after, walked());
  EXPECT_EQ(std::count(after.begin(), after.end(), "kept"), 1);
}

// Thousands made and destroyed, their slots reused by new ones: each live probe is listed once.
TEST_F(Finding, StaysRightWhenManyComeAndGo) {
  for (int round = 0; round < 3; ++round) {
    std::vector<ObjectRef> made;
    for (int i = 0; i < 2000; ++i) {
      made.push_back(rt->create_object("Piece"));
      probe(made.back(), std::to_string(round) + "/" + std::to_string(i));
    }
    for (int i = 0; i < 2000; ++i) {
      if (i % 500 != 0) rt->destroy(made[i]);
    }
  }
  std::vector<std::string> listed = found();
  EXPECT_EQ(listed.size(), 12u);
  EXPECT_EQ(listed, walked());
}

// Moves are noted while watched: each object whose world matrix goes stale, once until read.
class Moves : public RuntimeFixture {
 protected:
  std::vector<SlotId> take() {
    std::vector<SlotId> moved;
    EXPECT_TRUE(rt->take_moves(moved));
    return moved;
  }
};

TEST_F(Moves, AreNotedOnlyWhileWatchedAndOnceUntilRead) {
  ObjectRef parent = rt->create_object("Parent");
  ObjectRef child = rt->create_object("Child", parent);
  child->world_matrix();
  parent->set_position({1, 0, 0});
  EXPECT_TRUE(take().empty()) << "no one watches";

  rt->watch_moves(true);
  child->world_matrix();  // reads the parent's too
  parent->set_position({2, 0, 0});
  parent->set_position({3, 0, 0});
  EXPECT_THAT(take(), ElementsAre(parent.id(), child.id()));
  child->set_position({0, 1, 0});
  EXPECT_TRUE(take().empty()) << "the child's matrix was not read since";
  child->world_matrix();
  child->set_local_scale(glm::vec3(2));
  EXPECT_THAT(take(), ElementsAre(child.id()));
  rt->watch_moves(false);
}

TEST_F(Moves, TooManyAreReportedAsLost) {
  rt->watch_moves(true);
  ObjectRef busy = rt->create_object("Busy");
  for (int i = 0; i < 70000; ++i) {
    busy->world_matrix();
    busy->set_position({static_cast<float>(i), 0, 0});
  }
  std::vector<SlotId> moved;
  EXPECT_FALSE(rt->take_moves(moved));
  busy->world_matrix();
  busy->set_position({0, 0, 0});
  EXPECT_THAT(take(), ElementsAre(busy.id()));
  rt->watch_moves(false);
}

}  // namespace
}  // namespace furrow::testing
