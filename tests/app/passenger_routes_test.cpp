#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autopilot/mission_run.hpp"
#include "app/autopilot/screen_player.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "game/game_fixture.hpp"
#include "support/temp_dir.hpp"

namespace furrow::game {
namespace {

namespace fs = std::filesystem;
using autopilot::MissionRun;
using autopilot::ScreenPlayer;
using nlohmann::json;

// A new player on a phone-like development host (its rewarded videos play to the end), launched
// as the platform does and waiting on the main menu, with the autopilot ready to play.
class PassengerRoutesTest : public GameFixture {
 protected:
  explicit PassengerRoutesTest(std::string assets = FURROW_ASSET_DIR)
      : GameFixture(std::move(assets)) {}

  // `videos`: whether the host offers rewarded videos, which open locked routes.
  std::vector<MissionRun> play_all(bool videos = true) {
    auto host = std::make_shared<DevelopmentHost>();
    host->set_receiver(rt->scene_list().host_receiver);
    host->set_reward(videos);
    rt->system<Platform>().set_android(true);
    rt->system<Platform>().set_host(host);
    ScreenPlayer player(*rt);
    rt->start();
    EXPECT_TRUE(player.play_until([&] { return rt->scene_name() == "MainMenu"; }, 10));
    std::vector<std::string> reported;
    auto runs = autopilot::play_passenger_routes(
        *rt, player, [&](const MissionRun& run) { reported.push_back(run.name); });
    EXPECT_EQ(reported.size(), runs.size()) << "each route is reported as it ends";
    EXPECT_EQ(rt->scene_name(), "MainMenu") << "the run ends on the main menu";
    return runs;
  }

  static std::string describe(const MissionRun& run) {
    return run.name + (run.won ? " won" : " lost: " + run.trouble);
  }
};

// On a landscape and a portrait screen, each from a fresh profile: the controls tapped are
// where each layout draws them.
TEST_F(PassengerRoutesTest, AFreshPlayerWinsAllTenRoutesInOrder) {
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    store = make_memory_store();
    relaunch();
    rt->set_screen_size(screen);
    const auto runs = play_all();
    ASSERT_EQ(runs.size(), 10u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const MissionRun& run = runs[i];
      EXPECT_EQ(run.name, "route " + std::to_string(i + 1));
      EXPECT_TRUE(run.won) << describe(run);
      EXPECT_GT(run.game_seconds, 5) << run.name << " was driven, not skipped";
    }
  }
}

TEST_F(PassengerRoutesTest, WithoutVideosOnlyTheOpenRouteIsPlayed) {
  const auto runs = play_all(false);
  ASSERT_EQ(runs.size(), 10u);
  EXPECT_TRUE(runs[0].won) << describe(runs[0]);
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_FALSE(runs[i].won) << runs[i].name;
    EXPECT_NE(runs[i].trouble.find("stays locked"), std::string::npos) << describe(runs[i]);
  }
}

// A copy of the game's assets in a folder of the test's own, with scenes changed before launch.
class BrokenCopy {
 public:
  BrokenCopy() { fs::copy(FURROW_ASSET_DIR, folder_.path(), fs::copy_options::recursive); }

  std::string root() const { return folder_.path().string(); }

  json read(int route) const {
    std::ifstream in(scene(route));
    return json::parse(in);
  }
  void write(int route, const json& level) const { std::ofstream(scene(route)) << level.dump(1); }

 private:
  fs::path scene(int route) const {
    return folder_.path() / "scenes" / (std::to_string(route) + ".json");
  }

  furrow::testing::TempDir folder_{"furrow-routes"};
};

json* find_object(json& objects, const std::string& name) {
  for (json& object : objects) {
    if (object.value("name", "") == name) return &object;
    if (object.contains("children")) {
      if (json* found = find_object(object["children"], name)) return found;
    }
  }
  return nullptr;
}

json wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  return {
      {"name", name},
      {"position", {at.x, 1.5, at.y}},
      {"components", json::array({json{{"type", "BoxCollider"}, {"size", {size.x, 3, size.y}}}})}};
}

// Where route `n`'s marker of stop 2 is drawn: its parts stand at `to`, or nowhere.
void move_second_marker(const BrokenCopy& copy, int n, std::optional<glm::vec2> to,
                        bool walled_in = false) {
  json level = copy.read(n);
  json* marker = find_object(level["objects"], "Stop2Marker");
  ASSERT_NE(marker, nullptr) << "route " << n;
  if (!to) {
    (*marker)["children"] = json::array();
  } else {
    for (json& part : (*marker)["children"]) {
      part["position"][0] = to->x;
      part["position"][2] = to->y;
    }
  }
  if (walled_in) {
    for (auto [name, at, size] : {std::tuple{"YardNorth", glm::vec2(0, 10), glm::vec2(22, 1)},
                                  std::tuple{"YardSouth", glm::vec2(0, -10), glm::vec2(22, 1)},
                                  std::tuple{"YardEast", glm::vec2(10, 0), glm::vec2(1, 22)},
                                  std::tuple{"YardWest", glm::vec2(-10, 0), glm::vec2(1, 22)}})
      level["objects"].push_back(wall(name, *to + at, size));
  }
  copy.write(n, level);
}

// Three routes broken in the copy, each at its second stop: route 3's marker draws nothing,
// route 6's stands in a walled yard off the road and route 8's on open ground where no stop is.
// The copy is made before the game launches on it, and removed after the game has gone.
class BrokenRoutesTest : protected BrokenCopy, public PassengerRoutesTest {
 protected:
  BrokenRoutesTest() : PassengerRoutesTest(break_routes(*this)) {}

  static std::string break_routes(const BrokenCopy& copy) {
    move_second_marker(copy, 3, std::nullopt);
    move_second_marker(copy, 6, glm::vec2(-80, 40), true);
    move_second_marker(copy, 8, glm::vec2(-60, 0));
    return copy.root();
  }
};

TEST_F(BrokenRoutesTest, TheBrokenRoutesAreNamedAndTheOthersStillPlay) {
  const auto runs = play_all();
  ASSERT_EQ(runs.size(), 10u);
  const std::map<std::string, std::string> broken = {
      {"route 3", "unguided"},
      {"route 6", "stuck at"},
      {"route 8", "heading for (-60.0, 0.0): no progress for 30 s at stop 2/4"}};
  for (const MissionRun& run : runs) {
    const auto fault = broken.find(run.name);
    if (fault == broken.end()) {
      EXPECT_TRUE(run.won) << describe(run);
      continue;
    }
    EXPECT_FALSE(run.won) << run.name;
    EXPECT_NE(run.trouble.find(fault->second), std::string::npos) << describe(run);
  }
}

}  // namespace
}  // namespace furrow::game
