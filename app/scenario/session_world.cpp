// The scenario commands that act on and check the world models: platform, host, sound, rendering
// and vehicles.
#include <cmath>
#include <sstream>

#include "app/scenario/session.hpp"
#include "engine/audio/audio.hpp"
#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/physics/driving.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/platform/host_activity.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/terrain.hpp"

namespace furrow::scenario {

namespace {

// Host values and script values are separate variants, so the pair is matched by type first. A
// host int is compared with a script double, so 3 equals 3.0. A bool against a number falls to the
// last, generic overload, which is the exact match, so true does not equal 1. An absent host value
// equals nothing.
bool same_host_value(const HostValue& got, const Value& wanted) {
  return std::visit(
      Overloaded{[](std::monostate, const auto&) { return false; },
                 [](bool b, bool w) { return b == w; }, [](int i, double w) { return i == w; },
                 [](const std::string& t, const std::string& w) { return t == w; },
                 [](const auto&, const auto&) { return false; }},
      got, wanted);
}

// The active terrain whose rectangle holds the point's place on the ground, or null.
const Terrain* terrain_under(const Runtime& rt, glm::vec3 point) {
  // The callback has no result with which to end the walk, so once a terrain is found the
  // remaining objects are passed over. Where terrains overlap, the first one visited wins.
  const Terrain* found = nullptr;
  rt.for_each_object([&](GameObject& object) {
    const auto* terrain = object.get<Terrain>();
    if (found || !terrain || !object.active_in_hierarchy() || !terrain->built()) return;
    // The terrain's position is taken as its corner of lowest x and z, and height is ignored. With
    // a corner at x 100 and a size of 50, a point at x 120 gives 20 and is inside; x 150 gives 50
    // and still counts, as the edges are included.
    const glm::vec3 local = point - object.position();
    if (local.x >= 0 && local.z >= 0 && local.x <= terrain->size().x &&
        local.z <= terrain->size().z) {
      found = terrain;
    }
  });
  return found;
}

// A layer by its index or by the name of its texture.
int terrain_layer(const Terrain& terrain, const std::string& layer) {
  // Only a string made wholly of digits is an index: "2" is layer 2, while "-1" or an empty string
  // is looked up as a texture name.
  const bool index = !layer.empty() && layer.find_first_not_of("0123456789") == std::string::npos;
  const int found = index ? std::stoi(layer) : terrain.layer_index(layer);
  // One range check serves both routes, so callers can index the weights with the result without
  // checking it again.
  if (found < 0 || found >= terrain.layers()) {
    throw LineError("the terrain of " + terrain.owner().name() + " has no layer " + layer +
                    " (it has " + std::to_string(terrain.layers()) + ")");
  }
  return found;
}

}  // namespace

void Session::apply_platform(Runtime& rt) {
  // The settings live in the session and are copied into the runtime from here, so the same values
  // can be given to a new runtime or to one already running. An unset date leaves the platform's
  // own date alone.
  furrow::Platform& platform = rt.system<furrow::Platform>();
  platform.set_screen_size(screen_);
  if (date_) platform.set_local_date(*date_);
  platform.set_android(android_);
  // The receiver comes from this runtime's scene list, so it is set again on each call, before the
  // platform is given the host.
  host_->set_receiver(rt.scene_list().host_receiver);
  platform.set_host(host_);
}

// An asset name, or the name of the asset that `Class.field` of a behaviour holds.
std::string Session::asset_name(const AssetName& name) {
  // A name is read as a field only when its class part is registered. Any other name with a member
  // part is used as written.
  if (name.member && registry().find(name.member->class_name)) {
    Behaviour& holder =
        behaviour(BehaviourName{{name.member->class_name, std::nullopt}, std::nullopt});
    nlohmann::json value = field_value(holder, name.member->member);
    // A field that holds null or anything but a string ends the line with a script error, not with
    // a failed check.
    if (!value.is_string()) throw LineError(name.asset + " holds no asset");
    return value.get<std::string>();
  }
  return name.asset;
}

// Date and platform are kept in the session and host settings go to the host object, so neither
// needs a running game; the video and driving commands go through game(). An action type with no
// handler here still compiles, and throws when it is run.
void Session::act_on_world(const Action& action) {
  std::visit(Overloaded{
                 [&](const Date& d) {
                   // Stored before applying, because apply_platform reads the member. With no game
                   // running, the value simply waits there.
                   date_ = d.day;
                   if (runtime_) apply_platform(*runtime_);
                 },
                 [&](const scenario::Platform& p) {
                   android_ = p.kind == PlatformKind::android;
                   if (runtime_) apply_platform(*runtime_);
                 },
                 [&](const HostReward& h) { host_->set_reward(h.reward); },
                 [&](const HostChannel& h) { host_->set_channel(h.channel); },
                 [&](const HostAge& h) { host_->set_age(h.age); },
                 [&](const HostStatus& h) { host_->set_status(h.status); },
                 [&](const HostPlan& h) { host_->set_plan(h.plan); },
                 [&](const HostAdproj& h) { host_->set_adproj(h.adproj); },
                 [&](const HostVideo& h) {
                   host_->set_video(h.outcome == VideoOutcome::complete
                                        ? DevelopmentHost::Video::complete
                                        : DevelopmentHost::Video::skip);
                 },
                 [&](const Video&) {
                   if (host_->receiver().empty())
                     throw LineError("the scene list names no host receiver");
                   // The message goes straight to the receiver object, without consulting the
                   // outcome chosen through set_video.
                   game().send_message(host_->receiver(), "RewardSuccess");
                 },
                 [&](const Drive& d) {
                   VehicleInput& input = game().system<VehicleInput>();
                   input.set(d.throttle, d.steer, d.brake);
                 },
                 [&](const DriveTo& d) {
                   game().system<VehicleInput>().drive_to(object(d.target).ref(), d.max_kmh);
                 },
                 [&](const auto&) { throw LineError("this command cannot run here"); },
             },
             action);
}

// An empty result is a pass and a Mismatch carries the wanted and the actual text. A check that
// cannot be evaluated throws LineError instead.
CheckResult Session::check_world(const Expectation& expectation) {
  Runtime& rt = game();
  furrow::Platform& platform = rt.system<furrow::Platform>();
  return std::visit(
      Overloaded{
          [&](const ExpectRenderer& e) {
            return expect_flag("renderer", e.enabled,
                               object(e.object).require<MeshRenderer>().enabled());
          },
          [&](const ExpectFov& e) {
            return expect_near("fov", e.degrees, object(e.object).require<Camera>().field_of_view(),
                               0.01);
          },
          [&](const ExpectSpeed& e) -> CheckResult {
            double kmh = object(e.object).require<Rigidbody>().speed_kmh();
            // Both ends are included, so a range of 40 to 60 passes at exactly 60. A NaN speed
            // satisfies neither comparison and fails.
            if (kmh >= e.min_kmh && kmh <= e.max_kmh) return std::nullopt;
            return Mismatch{"speed " + number(e.min_kmh) + " to " + number(e.max_kmh) + " km/h",
                            number(kmh)};
          },
          [&](const ExpectTerrain& e) -> CheckResult {
            const glm::vec3 at = object(e.object).position();
            const std::string wanted = "layer " + e.layer + " weight " + number(e.weight);
            const Terrain* terrain = terrain_under(rt, at);
            // Standing off every terrain is a failed check, whereas a layer the terrain lacks is a
            // script error thrown by terrain_layer.
            if (!terrain) {
              return Mismatch{wanted, "no terrain under " + number(at.x) + " " + number(at.z)};
            }
            const int layer = terrain_layer(*terrain, e.layer);
            const glm::ivec2 cell = terrain->alphamap_cell(at);
            // Only a one-by-one block is fetched, hence the indices 0, 0 within it. With a wanted
            // weight of 0.8 and a tolerance of 0.1, a weight of 0.75 passes.
            const float weight = terrain->get_alphamaps(cell.x, cell.y, 1, 1).at(0, 0, layer);
            if (std::abs(weight - e.weight) <= e.tolerance) return std::nullopt;
            return Mismatch{wanted, number(weight) + " in cell " + std::to_string(cell.x) + " " +
                                        std::to_string(cell.y)};
          },
          [&](const ExpectTexture& e) -> CheckResult {
            MaterialRef material = rt.assets().material(asset_name(e.material));
            std::string wanted = asset_name(e.texture);
            // A material without a main texture reads as "none", so a script can expect that word.
            std::string got = material->main_texture ? material->main_texture->name : "none";
            if (wanted == got) return std::nullopt;
            return Mismatch{"texture " + wanted, got};
          },
          [&](const ExpectPlayed& e) -> CheckResult {
            const auto& played = rt.system<Audio>().played();
            // The search starts after the last matched clip, so successive checks follow playing
            // order. If a, b, a were played, expecting b moves the cursor to 2; a then matches the
            // third entry, but another b would fail. A miss leaves the cursor where it was.
            for (std::size_t i = played_cursor_; i < played.size(); ++i) {
              if (played[i].clip == e.clip) {
                played_cursor_ = i + 1;
                return std::nullopt;
              }
            }
            return Mismatch{"clip " + e.clip + " played", "not played"};
          },
          [&](const ExpectListener& e) -> CheckResult {
            Audio& audio = rt.system<Audio>();
            if (audio.paused() == e.paused && std::abs(audio.volume() - e.volume) <= 1e-4) {
              return std::nullopt;
            }
            return Mismatch{"listener " + std::string(e.paused ? "paused" : "playing") + " at " +
                                number(e.volume),
                            std::string(audio.paused() ? "paused" : "playing") + " at " +
                                number(audio.volume())};
          },
          [&](const ExpectNotification& e) -> CheckResult {
            // The whole list is searched each time with no cursor, so order does not matter and
            // one reminder can satisfy several checks.
            for (const auto& n : platform.notifications()) {
              if (n.title == e.title && n.message == e.message &&
                  std::abs(n.delay_seconds - e.seconds) <= 1e-3) {
                return std::nullopt;
              }
            }
            return Mismatch{"a reminder \"" + e.title + "\" \"" + e.message + "\" in " +
                                number(e.seconds) + " s",
                            std::to_string(platform.notification_count()) + " others"};
          },
          [&](const ExpectNotifications& e) {
            return expect_near("reminders", e.count, platform.notification_count(), 0);
          },
          [&](const ExpectOpened&) {
            return expect_flag("an address opened", true, platform.opened());
          },
          [&](const ExpectQuit&) { return expect_flag("quit", true, platform.quit_requested()); },
          [&](const ExpectHost& e) -> CheckResult {
            const auto& calls = host_->calls();
            // Works like the clip cursor: a match also steps over the unmatched calls before it,
            // and later host checks no longer see them.
            for (std::size_t i = host_cursor_; i < calls.size(); ++i) {
              if (calls[i].method != e.method) continue;
              // Without an argument in the script, any call of that method matches.
              if (e.argument && !same_host_value(calls[i].argument(), *e.argument)) continue;
              host_cursor_ = i + 1;
              return std::nullopt;
            }
            return Mismatch{
                "host call " + e.method + (e.argument ? " " + to_string(*e.argument) : ""),
                "none after the cursor"};
          },
          [&](const ExpectNoHost& e) -> CheckResult {
            const auto& calls = host_->calls();
            // Looks only at calls after the last matched one, whatever their argument, and leaves
            // the cursor alone. If the calls were A then B and A has been matched, expecting no A
            // passes and expecting no B fails.
            for (std::size_t i = host_cursor_; i < calls.size(); ++i) {
              if (calls[i].method == e.method) {
                return Mismatch{"no host call " + e.method, furrow::to_string(calls[i].argument())};
              }
            }
            return std::nullopt;
          },
          [&](const auto&) -> CheckResult { throw LineError("this check cannot run here"); },
      },
      expectation);
}

}  // namespace furrow::scenario
