#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/slot_table.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace furrow {

class Assets;
class ProfileStore;
class SceneList;
struct TypeInfo;

// The 32 named layers of scene objects.
class Layers {
 public:
  static constexpr int count = 32;
  Layers();
  const std::string& name(int layer) const { return names_.at(layer); }
  // The layer with that name; throws DataError for an unknown name.
  int index(std::string_view name) const;
  void set_name(int layer, std::string name) { names_.at(layer) = std::move(name); }

 private:
  std::vector<std::string> names_;
};

// One running game process: its objects, frame loop, clocks, scenes and services.
// Exactly one exists at a time; handles resolve against it. The rules it keeps (hook and frame
// order, time, sequences, scenes, errors) are written down in docs/runtime.md.
class Runtime {
 public:
  // Puts a program's systems into a new runtime (the engine's are `install_engine`).
  using Installer = void (*)(Runtime&);

  // A new game process on `store` and the scenes under `asset_root`; `install` adds the systems.
  Runtime(std::shared_ptr<ProfileStore> store, std::filesystem::path asset_root, Installer install);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool exists();

  // Objects
  ObjectRef create_object(std::string name, ObjectRef parent = {});
  template <class T>
  T& add_component(GameObject& object) {
    std::uint32_t hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = frame_hooks_of<T>();
    Component& attached = attach(object, std::make_unique<T>(), hooks);
    start_life(attached);
    return static_cast<T&>(attached);
  }
  Component& add_component(GameObject& object, const TypeInfo& type);
  // Marks the object (and its subtree) to go at the end of the frame, or after `delay` s.
  void destroy(ObjectRef object, double delay = 0);
  void destroy(Component& component);
  // A copy of `original` and its subtree as a new root object of the active scene.
  ObjectRef clone(ObjectRef original, glm::vec3 position, glm::quat rotation);
  // Live copies made from `original`.
  int live_clones(ObjectRef original) const;

  GameObject* object(SlotId id) const;
  Component* component(SlotId id) const;
  const std::vector<ObjectRef>& roots() const { return roots_; }
  // Every object, active or not, depth first in load order.
  void for_each_object(const std::function<void(GameObject&)>& visit) const;
  ObjectRef find(std::string_view name) const;          // first active object with that name
  ObjectRef find_with_tag(std::string_view tag) const;  // first active object with that tag
  std::vector<ObjectRef> find_all_with_tag(std::string_view tag) const;
  // The behaviours of class `type_name`, active or not, in load order.
  std::vector<Behaviour*> behaviours_of(std::string_view type_name) const;
  // Every component that is a T (or derives from it), active or not, in load order. Only the
  // classes that match are visited, however many objects of other classes the scene holds.
  template <class T>
  std::vector<T*> components_of() const {
    std::vector<T*> found;
    auto is_t = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    for (Component* c : components_where(is_t)) found.push_back(static_cast<T*>(c));
    return found;
  }

  // Moves are noted while something watches them (the GL renderer, which keeps renderers' world
  // matrices from frame to frame): each object whose world matrix goes stale, once until it is
  // read again.
  void watch_moves(bool on) { move_watchers_ += on ? 1 : -1; }
  // Appends the objects moved since the last take; false when too many moved to note each one,
  // so that any of them may have moved.
  bool take_moves(std::vector<SlotId>& into);
  static void note_moved(SlotId object) {
    if (current_ && current_->move_watchers_ > 0) current_->record_move(object);
  }

  void set_active(GameObject& object, bool active);
  void set_enabled(Behaviour& behaviour, bool enabled);
  void set_parent(GameObject& object, ObjectRef parent, bool keep_world);
  void keep_alive(GameObject& object);

  // One frame: input, start, physics, frame, sequences, late frame, GUI, destroy (docs/runtime.md).
  void frame(double real_seconds);
  const Time& time() const { return time_; }
  double time_scale() const { return time_.scale; }
  void set_time_scale(double scale) { time_.scale = scale; }

  // Sequences and timed calls
  void start_sequence(Behaviour& owner, Sequence sequence);
  void stop_sequences(Behaviour& owner);
  void invoke(Behaviour& owner, std::string operation, double delay);
  std::size_t running_sequences() const;

  // Scenes
  const SceneList& scene_list() const { return *scene_list_; }
  // Asks for a load at the start of the next frame; the last request of a frame wins.
  void load_scene(int position);
  void load_scene(std::string_view name);
  // Carries out a pending load now (between frames: the scenario runner's `load`).
  void load_pending_scene();
  int scene_position() const { return scene_position_; }
  // Why the last load failed (its error line); empty once a load has succeeded.
  const std::string& load_error() const { return load_error_; }
  const std::string& scene_name() const { return scene_name_; }
  // Launch as the platform does: the process-wide objects, then scene position 0, now.
  void start();

  // Messages: run operation `operation` of the behaviours of the object named `object_name`.
  void send_message(std::string_view object_name, std::string_view operation);
  // The same, from any thread, delivered at the next frame's input step.
  void post_message(std::string object_name, std::string operation);

  // How far scaled time has run from the last physics step towards the next one, 0…1.
  double physics_step_progress() const;

  // Contacts: the behaviours of each object hear of the other (active objects only).
  void trigger_contact(ObjectRef a, ObjectRef b);
  void collision_contact(ObjectRef a, ObjectRef b);

  // Field values forced on every behaviour of a class as it loads, before its on_create.
  void add_override(std::string type_name, std::string field, nlohmann::json value);

  // Runs `work`; an exception ends only that work, with one error line naming who and where.
  template <class F>
  void guarded(const Component& who, std::string_view what, F&& work) {
    ++hook_depth_;
    try {
      work();
    } catch (const std::exception& e) {
      report_failure(who, what, e);
    }
    --hook_depth_;
  }
  // The error line of a failed piece of work; for a missing reference it also names the
  // behaviour's handle fields that resolve to nothing.
  void report_failure(const Component& who, std::string_view what, const std::exception& cause);

  // Services
  ProfileStore& store() const { return *store_; }
  const std::shared_ptr<ProfileStore>& shared_store() const { return store_; }
  Assets& assets() const { return *assets_; }
  Layers& layers() { return layers_; }
  Log& log() const { return furrow::log(); }

  // The screen in pixels (1280×720 until the window or a script sets it), shared by input, the
  // canvas, the GUI pass and the renderer. Throws std::invalid_argument for an empty size.
  glm::ivec2 screen_size() const { return screen_size_; }
  void set_screen_size(glm::ivec2 pixels);

  template <class S>
  S& system() const {
    auto it = systems_by_type_.find(std::type_index(typeid(S)));
    if (it == systems_by_type_.end()) throw std::logic_error("no such system installed");
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S& install(std::unique_ptr<S> system) {
    auto& installed = *system;
    systems_by_type_[std::type_index(typeid(S))] = system.get();
    systems_.push_back(std::move(system));
    return installed;
  }
  template <class S>
  bool has_system() const {
    return systems_by_type_.count(std::type_index(typeid(S))) > 0;
  }

  // Loading internals used by the scene files: an object built but not yet running.
  ObjectRef create_quietly(std::string name, ObjectRef parent);
  Component& attach_quietly(GameObject& object, const TypeInfo& type);
  void apply_overrides(Component& component, const TypeInfo& type);
  // Runs the load hooks of freshly built objects, in order, depth first.
  void awaken(const std::vector<ObjectRef>& new_roots);
  // Removes freshly built objects of a load that failed, without running any hook.
  void discard(const std::vector<ObjectRef>& new_roots);

 private:
  struct RunningSequence {
    SlotId owner;
    SlotId object;
    Sequence sequence;
    bool ended = false;
    bool running = false;  // inside its own step: its frame may not be destroyed yet
  };
  struct TimedCall {
    SlotId owner;
    std::string operation;
    double due;
  };
  struct PendingDestroy {
    ObjectRef object;
    double due;
  };
  struct PendingLoad {
    int position = -1;
    std::string name;
  };

  Component& attach(GameObject& object, std::unique_ptr<Component> component,
                    std::uint32_t frame_hooks);
  void start_life(Component& component);
  void sync(Behaviour& behaviour);
  void sync_subtree(GameObject& object, bool parent_active);
  void go_live(Behaviour& behaviour);
  void leave_live(Behaviour& behaviour);
  void add_to_hook_lists(Behaviour& behaviour);
  void remove_from_hook_lists(Behaviour& behaviour);
  void end_sequences_of_object(SlotId object);
  void run_hook(FrameHook hook);
  void run_starts();
  void run_physics();
  void run_sequences_and_calls();
  void run_gui();
  void flush_destroyed();
  bool must_defer() const { return in_frame_ || hook_depth_ > 0; }
  void destroy_subtrees(const std::vector<ObjectRef>& roots);
  void destroy_component_now(Component& component);
  void free_object(GameObject& object);
  void unload_scene();
  void do_load(const PendingLoad& load);
  void deliver_messages();
  void contact(ObjectRef a, ObjectRef b, bool trigger);
  void unlink(const std::vector<ObjectRef>& objects);
  void compact_hook_lists();
  void record_move(SlotId object);
  void index_component(const Component& component);
  void unindex_component(const Component& component);
  // The live components of the classes that `is_wanted` accepts (asked once per class with one
  // of their components), in load order.
  std::vector<Component*> components_where(
      const std::function<bool(const Component&)>& is_wanted) const;
  void sort_in_load_order(std::vector<Component*>& found) const;

  static Runtime* current_;

  std::shared_ptr<ProfileStore> store_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<SceneList> scene_list_;
  Layers layers_;
  glm::ivec2 screen_size_{1280, 720};
  Time time_;
  double physics_backlog_ = 0;
  bool in_frame_ = false;
  int hook_depth_ = 0;  // > 0 while game code runs: destruction then waits for the frame's end
  bool started_up_ = false;
  bool persistent_created_ = false;

  SlotTable<std::unique_ptr<GameObject>> objects_;
  SlotTable<Component*> components_;
  std::vector<ObjectRef> roots_;
  // The components of each class, in the order they were attached. A removed one stays as a
  // stale id until its class's list is half stale, so unloading many pieces stays linear.
  struct ClassComponents {
    std::vector<SlotId> ids;
    std::size_t live = 0;
  };
  std::unordered_map<std::type_index, ClassComponents> by_class_;
  int move_watchers_ = 0;
  std::vector<SlotId> moved_;  // objects moved since the last take
  bool moves_lost_ = false;    // too many moved to keep `moved_`

  std::array<std::vector<Behaviour*>, frame_hook_count> hook_lists_;
  bool hook_lists_dirty_ = false;
  std::vector<Ref<Behaviour>> start_queue_;
  std::vector<RunningSequence> sequences_;
  std::vector<TimedCall> timed_calls_;
  std::vector<PendingDestroy> pending_destroys_;
  std::vector<Ref<Component>> pending_component_destroys_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> clone_counts_;

  std::optional<PendingLoad> pending_load_;
  int scene_position_ = -1;
  std::string scene_name_;
  std::string load_error_;
  int scene_serial_ = 0;

  std::mutex message_mutex_;
  std::vector<std::pair<std::string, std::string>> posted_messages_;

  struct Override {
    std::string type_name;
    std::string field;
    nlohmann::json value;
  };
  std::vector<Override> overrides_;

  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, System*> systems_by_type_;
};

// The running game process.
inline Runtime& runtime() {
  return Runtime::current();
}

}  // namespace furrow
