/*
 * Runs the game: holds the scene objects, drives the lifecycle of their behaviours and steps each
 * frame. Objects and components sit in slot tables that handles resolve through, so a destroyed
 * thing reads as missing. Changes of activity lead to sync, which compares a behaviour's flags
 * with its state and calls the hooks that are due. Hooks may add, disable or destroy things while
 * a list is being walked, so the loops around them go by index or over copied handles, and frame()
 * does the queued destruction once its hooks are over.
 */
#include "engine/core/runtime.hpp"

#include <algorithm>
#include <tuple>
#include <typeinfo>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/data/assets.hpp"
#include "engine/data/registry.hpp"
#include "engine/data/scene_file.hpp"

namespace furrow {

// The one running instance, through which every handle resolves.
Runtime* Runtime::current_ = nullptr;

namespace {

// glibc keeps freed memory for reuse rather than giving it back, so after a scene of many
// objects the process would stay at that scene's size in every later one.
void return_freed_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

GameObject* resolve_object(SlotId id) {
  // Without a runtime a handle simply reads as missing, where Runtime::current() would throw.
  return Runtime::exists() ? Runtime::current().object(id) : nullptr;
}

Component* resolve_component(SlotId id) {
  return Runtime::exists() ? Runtime::current().component(id) : nullptr;
}

Layers::Layers() : names_(count) {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::index(std::string_view name) const {
  for (int i = 0; i < count; ++i) {
    // The test for an empty name keeps a search for "" from matching a layer that has no name.
    if (!names_[i].empty() && names_[i] == name) return i;
  }
  throw DataError("unknown layer '" + std::string(name) + "'");
}

Runtime::Runtime(std::shared_ptr<ProfileStore> store, std::filesystem::path asset_root,
                 Installer install)
    : store_(std::move(store)),
      assets_(std::make_unique<Assets>(asset_root)),
      scene_list_(std::make_unique<SceneList>(SceneList::load(asset_root))) {
  // The members built so far reach nothing outside this runtime, so the running one stays intact.
  if (current_) {
    throw std::logic_error(
        "a game process is already running: destroy its Runtime before making another");
  }
  // Set before the installer runs, so handles used by the systems it creates already resolve.
  current_ = this;
  for (const auto& [layer, name] : scene_list_->layers) layers_.set_name(layer, name);
  registry().reset_statics();
  if (install) install(*this);
}

Runtime::~Runtime() {
  // The objects go while current_ is still set and the systems still exist, because on_disable and
  // on_destroy hooks may use handles. The list is copied since destroying the roots edits roots_.
  std::vector<ObjectRef> all(roots_.begin(), roots_.end());
  destroy_subtrees(all);
  systems_by_type_.clear();
  systems_.clear();
  current_ = nullptr;
  return_freed_memory();
}

Runtime& Runtime::current() {
  if (!current_) throw std::logic_error("no game process is running");
  return *current_;
}

bool Runtime::exists() {
  return current_ != nullptr;
}

void Runtime::set_screen_size(glm::ivec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0)
    throw std::invalid_argument("the screen needs a positive size");
  screen_size_ = pixels;
}

// ---- objects and components ----

GameObject* Runtime::object(SlotId id) const {
  const auto* found = objects_.find(id);
  return found ? found->get() : nullptr;
}

Component* Runtime::component(SlotId id) const {
  // This table holds plain pointers; the object's components_ list owns the component. A slot must
  // therefore be freed before its component is deleted.
  Component* const* found = components_.find(id);
  return found ? *found : nullptr;
}

// Links the new object into the tree but leaves it inactive in the hierarchy, so nothing wakes
// while it is still being filled in. clone depends on this and calls awaken at the end. A missing
// parent makes the object a root.
ObjectRef Runtime::create_quietly(std::string name, ObjectRef parent) {
  auto made = std::make_unique<GameObject>();
  GameObject& object = *made;
  object.id_ = objects_.add(std::move(made));
  object.name_ = std::move(name);
  object.scene_ = scene_serial_;
  if (auto* parent_object = parent.try_get()) {
    object.parent_ = parent;
    parent_object->children_.push_back(object.ref());
  } else {
    roots_.push_back(object.ref());
  }
  return object.ref();
}

ObjectRef Runtime::create_object(std::string name, ObjectRef parent) {
  ObjectRef ref = create_quietly(std::move(name), parent);
  GameObject* parent_object = parent.try_get();
  // The flag can be set directly, without sync_subtree, because a new object has no components
  // whose hooks would have to run.
  ref->active_in_hierarchy_ = !parent_object || parent_object->active_in_hierarchy_;
  return ref;
}

// Gives the component its owner, its slot and its place in the class index, but runs no hooks. The
// caller follows with start_life for a single component, or awaken for a whole tree.
Component& Runtime::attach(GameObject& object, std::unique_ptr<Component> component,
                           std::uint32_t frame_hooks) {
  auto* behaviour = dynamic_cast<Behaviour*>(component.get());
  if (behaviour) behaviour->hooks_ = frame_hooks;
  Component& attached = *component;
  attached.object_ = object.ref();
  attached.id_ = components_.add(&attached);
  object.components_.push_back(std::move(component));
  index_component(attached);
  return attached;
}

void Runtime::index_component(const Component& component) {
  // typeid gives the most derived class of the component, so each list holds one exact class.
  // components_where relies on that when it lets one member answer for the whole list.
  ClassComponents& list = by_class_[std::type_index(typeid(component))];
  list.ids.push_back(component.id_);
  ++list.live;
}

// Called once the component's slot is freed, so the sweep sees it gone.
void Runtime::unindex_component(const Component& component) {
  auto it = by_class_.find(std::type_index(typeid(component)));
  if (it == by_class_.end()) return;
  ClassComponents& list = it->second;
  --list.live;
  // Freed ids stay in the list until they outnumber the live ones by more than 16, which spreads
  // the cost of sweeping over many removals. With 10 live components the list is swept once it
  // holds more than 36 ids.
  if (list.ids.size() <= 2 * list.live + 16) return;
  std::erase_if(list.ids, [&](SlotId id) { return !components_.find(id); });
  list.live = list.ids.size();
}

Component& Runtime::attach_quietly(GameObject& object, const TypeInfo& type) {
  return attach(object, type.create(), type.frame_hooks);
}

// On an active object, on_create runs before this returns, and on_enable too if the behaviour is
// enabled. on_start waits for run_starts.
Component& Runtime::add_component(GameObject& object, const TypeInfo& type) {
  Component& attached = attach_quietly(object, type);
  start_life(attached);
  return attached;
}

void Runtime::start_life(Component& component) {
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) sync(*behaviour);
}

// Visits parents before their children. The walk goes over the live root and child lists, so the
// visitor must not create, destroy or re-parent objects.
void Runtime::for_each_object(const std::function<void(GameObject&)>& visit) const {
  std::function<void(const ObjectRef&)> walk = [&](const ObjectRef& ref) {
    GameObject* object = ref.try_get();
    if (!object) return;
    visit(*object);
    for (const auto& child : object->children_) walk(child);
  };
  for (const auto& root : roots_) walk(root);
}

ObjectRef Runtime::find(std::string_view name) const {
  ObjectRef found;
  for_each_object([&](GameObject& object) {
    // The first match in walk order wins. The walk itself goes on to the end, and later matches
    // are ignored. Inactive objects are not found.
    if (!found && object.active_in_hierarchy_ && object.name_ == name) found = object.ref();
  });
  return found;
}

ObjectRef Runtime::find_with_tag(std::string_view tag) const {
  ObjectRef found;
  for_each_object([&](GameObject& object) {
    if (!found && object.active_in_hierarchy_ && object.tag_ == tag) found = object.ref();
  });
  return found;
}

std::vector<ObjectRef> Runtime::find_all_with_tag(std::string_view tag) const {
  std::vector<ObjectRef> found;
  for_each_object([&](GameObject& object) {
    if (object.active_in_hierarchy_ && object.tag_ == tag) found.push_back(object.ref());
  });
  return found;
}

std::vector<Behaviour*> Runtime::behaviours_of(std::string_view type_name) const {
  std::vector<Behaviour*> found;
  const TypeInfo* type = registry().find(type_name);
  if (!type || !type->is_instance) return found;
  auto wanted = [&](const Component& c) {
    // The Behaviour test is what makes the static_cast below valid.
    return dynamic_cast<const Behaviour*>(&c) && type->is_instance(c);
  };
  for (Component* c : components_where(wanted)) found.push_back(static_cast<Behaviour*>(c));
  return found;
}

// Asks is_wanted once for each class, with the first live component of that class, and then takes
// or leaves all of them. The predicate must depend on the class alone: a test on a field's value
// would give wrong results.
std::vector<Component*> Runtime::components_where(
    const std::function<bool(const Component&)>& is_wanted) const {
  std::vector<Component*> found;
  for (const auto& [kind, list] : by_class_) {
    Component* first = nullptr;
    for (SlotId id : list.ids) {
      if ((first = component(id))) break;
    }
    if (!first || !is_wanted(*first)) continue;
    for (SlotId id : list.ids) {
      if (Component* c = component(id)) found.push_back(c);
    }
  }
  // The components were gathered class by class, so they need sorting before callers see them.
  sort_in_load_order(found);
  return found;
}

// Load order is the depth-first walk of the objects, each object's components (in their order)
// before its children's: a component added later to an early object, or an object moved under
// another parent, sorts by where it stands now. Each is keyed by its places from the root down.
void Runtime::sort_in_load_order(std::vector<Component*>& found) const {
  if (found.size() < 2) return;
  std::unordered_map<std::uint32_t, std::size_t> root_places;  // root slot index → place
  auto root_of = [](const GameObject* object) {
    while (const GameObject* parent = object->parent_.try_get()) object = parent;
    return object;
  };
  for (const Component* c : found) {
    // roots_.size() stands for "not found yet", one past the last real place; the loop below puts
    // in the true places.
    root_places.emplace(root_of(&c->owner())->id_.index, roots_.size());
  }
  // The scene's own roots come before the copies made while it runs, so the walk seldom goes far.
  std::size_t placed = 0;
  for (std::size_t i = 0; i < roots_.size() && placed < root_places.size(); ++i) {
    auto it = root_places.find(roots_[i].id().index);
    if (it == root_places.end()) continue;
    it->second = i;
    ++placed;
  }
  auto component_place = [](const Component& c) {
    const auto& list = c.owner().components_;
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    return static_cast<std::size_t>(at - list.begin());
  };
  auto child_place = [](const GameObject& parent, const GameObject& object) {
    const auto& list = parent.children_;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), object.ref()) -
                                    list.begin());
  };
  // An object's path of places comes before its children's, which it begins.
  struct Keyed {
    // The places from the root down. The second child of the first root has {0, 1} and its parent
    // {0}; a path that is the start of another compares as smaller, so the parent sorts first.
    std::vector<std::size_t> path;
    std::size_t place = 0;  // on the object
    Component* component = nullptr;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(found.size());
  for (Component* c : found) {
    Keyed entry{{}, component_place(*c), c};
    const GameObject* object = &c->owner();
    while (const GameObject* parent = object->parent_.try_get()) {
      entry.path.push_back(child_place(*parent, *object));
      object = parent;
    }
    entry.path.push_back(root_places.at(object->id_.index));
    std::reverse(entry.path.begin(), entry.path.end());
    keyed.push_back(std::move(entry));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    // Components on the same object have equal paths, so their place on the object decides.
    return std::tie(a.path, a.place) < std::tie(b.path, b.place);
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) found[i] = keyed[i].component;
}

// ---- moves ----

// A watcher that stops taking (no camera on, say) loses the list rather than growing it forever.
constexpr std::size_t most_moves_noted = 1 << 16;

// When the list is full, the next move empties it and sets moves_lost_. Later moves are ignored
// until take_moves resets the flag.
void Runtime::record_move(SlotId object) {
  if (moves_lost_) return;
  if (moved_.size() >= most_moves_noted) {
    moves_lost_ = true;
    moved_.clear();
    return;
  }
  moved_.push_back(object);
}

// Appends the noted moves to the caller's list and starts afresh. False means that moves were
// lost: nothing is appended then, and any object may have moved.
bool Runtime::take_moves(std::vector<SlotId>& into) {
  const bool kept = !moves_lost_;
  into.insert(into.end(), moved_.begin(), moved_.end());
  moved_.clear();
  moves_lost_ = false;
  return kept;
}

// ---- activation and the behaviour lifecycle ----

void Runtime::set_active(GameObject& object, bool active) {
  if (object.active_self_ == active) return;
  object.active_self_ = active;
  GameObject* parent = object.parent_.try_get();
  // Under an inactive parent only the object's own flag changes: sync_subtree finds the same state
  // in the hierarchy and runs no hooks.
  sync_subtree(object, !parent || parent->active_in_hierarchy_);
}

void Runtime::sync_subtree(GameObject& object, bool parent_active) {
  bool now_active = object.active_self_ && parent_active;
  // A child's state follows from this one and its own flag, so if nothing changes here, nothing
  // changes below and the walk can stop.
  if (now_active == object.active_in_hierarchy_) return;
  object.active_in_hierarchy_ = now_active;
  // Sequences end when their object turns inactive. Disabling just the behaviour leaves them
  // running.
  if (!now_active) end_sequences_of_object(object.id_);
  // Goes by index, with the size read each time, because a hook may add components to this object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) sync(*behaviour);
  }
  // A copy, since hooks may re-parent children. The activity passed down is read again for each
  // child, in case a hook has switched this object meanwhile.
  std::vector<ObjectRef> children = object.children_;
  for (const auto& child : children) {
    if (auto* child_object = child.try_get())
      sync_subtree(*child_object, object.active_in_hierarchy_);
  }
}

void Runtime::set_enabled(Behaviour& behaviour, bool enabled) {
  if (behaviour.enabled_ == enabled) return;
  behaviour.enabled_ = enabled;
  sync(behaviour);
}

// Brings a behaviour's lifecycle in line with its enabled flag and its object's activity.
void Runtime::sync(Behaviour& behaviour) {
  GameObject& object = behaviour.owner();
  if (!object.active_in_hierarchy_) {
    if (behaviour.live_) leave_live(behaviour);
    return;
  }
  if (!behaviour.created_) {
    // on_create runs once, the first time the object is active, even for a disabled behaviour. The
    // flag is set first so that a set_enabled call inside the hook, which comes back here, does
    // not run it again.
    behaviour.created_ = true;
    guarded(behaviour, "on_create", [&] { behaviour.on_create(); });
  }
  // Both flags are read after on_create, which may have disabled the behaviour or switched off its
  // object.
  bool wanted = behaviour.enabled_ && object.active_in_hierarchy_;
  if (wanted && !behaviour.live_) {
    go_live(behaviour);
  } else if (!wanted && behaviour.live_) {
    leave_live(behaviour);
  }
}

// A behaviour that has not started gets no frame hooks yet: it waits in start_queue_ until
// run_starts lists it. start_pending_ keeps one that is switched off and on again from being
// queued twice.
void Runtime::go_live(Behaviour& behaviour) {
  behaviour.live_ = true;
  if (behaviour.started_) {
    add_to_hook_lists(behaviour);
  } else if (!behaviour.start_pending_) {
    behaviour.start_pending_ = true;
    start_queue_.emplace_back(behaviour);
  }
  guarded(behaviour, "on_enable", [&] { behaviour.on_enable(); });
}

void Runtime::leave_live(Behaviour& behaviour) {
  // The state changes before the hook runs, so a set_enabled call inside on_disable is compared
  // with the new state and not the old one.
  behaviour.live_ = false;
  remove_from_hook_lists(behaviour);
  guarded(behaviour, "on_disable", [&] { behaviour.on_disable(); });
}

void Runtime::add_to_hook_lists(Behaviour& behaviour) {
  for (std::size_t hook = 0; hook < frame_hook_count; ++hook) {
    // A slot of 0 or more means the behaviour is already in that list. A class that overrides only
    // on_frame has hooks_ equal to 2, so it joins list 1 and no other.
    if (!(behaviour.hooks_ & (1u << hook)) || behaviour.hook_slot_[hook] >= 0) continue;
    behaviour.hook_slot_[hook] = static_cast<std::int32_t>(hook_lists_[hook].size());
    hook_lists_[hook].push_back(&behaviour);
  }
}

void Runtime::remove_from_hook_lists(Behaviour& behaviour) {
  for (std::size_t hook = 0; hook < frame_hook_count; ++hook) {
    auto& slot = behaviour.hook_slot_[hook];
    if (slot < 0) continue;
    // The entry is blanked and not erased, because run_hook may be going through this list by
    // index; erasing would shift the rest and make it skip one.
    hook_lists_[hook][slot] = nullptr;
    slot = -1;
    hook_lists_dirty_ = true;
  }
}

void Runtime::compact_hook_lists() {
  if (!hook_lists_dirty_) return;
  hook_lists_dirty_ = false;
  for (std::size_t hook = 0; hook < frame_hook_count; ++hook) {
    auto& list = hook_lists_[hook];
    // Closing the gaps moves entries, so each slot is written anew: {A, null, B} becomes {A, B},
    // and B's slot goes from 2 to 1. This must not happen while run_hook is in the list.
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i]->hook_slot_[hook] = static_cast<std::int32_t>(i);
    }
  }
}

// Works in two passes: mark sets the activity of all the new trees, then wake runs the hooks. A
// hook on the first object therefore already sees the right activity on the last one.
void Runtime::awaken(const std::vector<ObjectRef>& new_roots) {
  std::function<void(GameObject&, bool)> mark = [&](GameObject& object, bool parent_active) {
    object.active_in_hierarchy_ = object.active_self_ && parent_active;
    for (const auto& child : object.children_) mark(child.get(), object.active_in_hierarchy_);
  };
  std::function<void(const ObjectRef&)> wake = [&](const ObjectRef& ref) {
    GameObject* object = ref.try_get();
    if (!object) return;
    if (object->active_in_hierarchy_) {
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(object->components_[i].get())) {
          sync(*behaviour);
        }
      }
    }
    std::vector<ObjectRef> children = object->children_;
    for (const auto& child : children) wake(child);
  };
  for (const auto& root : new_roots) {
    GameObject* parent = root->parent_.try_get();
    mark(root.get(), !parent || parent->active_in_hierarchy_);
  }
  for (const auto& root : new_roots) wake(root);
}

// Frees whole trees without calling on_disable or on_destroy, children before parents. Only the
// root list is tidied, so the objects given must be roots.
void Runtime::discard(const std::vector<ObjectRef>& new_roots) {
  for (const auto& root : new_roots) {
    if (!root) continue;
    std::erase(roots_, root);
    std::function<void(GameObject&)> release = [&](GameObject& object) {
      for (const auto& child : object.children_) release(child.get());
      free_object(object);
    };
    release(root.get());
  }
}

// Takes the objects out of their parents' child lists or the root list, one pass over each list:
// a scene of many pieces can let go of tens of thousands of roots at once.
void Runtime::unlink(const std::vector<ObjectRef>& objects) {
  std::unordered_set<std::uint32_t> leaving;  // slot indices, unique among live objects
  std::vector<GameObject*> parents;
  bool any_root = false;
  for (const auto& ref : objects) {
    GameObject* object = ref.try_get();
    if (!object) continue;
    leaving.insert(ref.id().index);
    if (GameObject* parent = object->parent_.try_get()) {
      parents.push_back(parent);
    } else {
      any_root = true;
    }
  }
  auto gone = [&](const ObjectRef& ref) { return leaving.contains(ref.id().index); };
  if (any_root) std::erase_if(roots_, gone);
  // Siblings add the same parent several times; sorting and removing duplicates means each child
  // list is swept once.
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (GameObject* parent : parents) std::erase_if(parent->children_, gone);
}

void Runtime::keep_alive(GameObject& object) {
  if (object.parent_) throw std::logic_error("only root objects can survive scene loads");
  object.keep_alive_ = true;
}

void Runtime::set_parent(GameObject& object, ObjectRef parent, bool keep_world) {
  // Going up from the new parent must not meet the object itself, which also rules out being its
  // own parent. A loop in the tree would make the walks up and down it endless.
  for (GameObject* p = parent.try_get(); p; p = p->parent_.try_get()) {
    if (p == &object) throw std::logic_error("an object cannot become its own descendant");
  }
  glm::vec3 world_position = object.position();
  glm::quat world_rotation = object.rotation();
  // World scale is taken as the product of the local scales up to the root, axis by axis, with
  // rotations left out.
  glm::vec3 world_scale = object.local_scale_;
  for (GameObject* p = object.parent_.try_get(); p; p = p->parent_.try_get()) {
    world_scale *= p->local_scale_;
  }
  if (GameObject* old_parent = object.parent_.try_get()) {
    std::erase(old_parent->children_, object.ref());
  } else {
    std::erase(roots_, object.ref());
  }
  GameObject* new_parent = parent.try_get();
  object.parent_ = new_parent ? parent : ObjectRef();
  // The cached matrices still contain the old parent. When keep_world is false, this is the only
  // call that marks them stale.
  object.mark_moved();
  if (new_parent) {
    new_parent->children_.push_back(object.ref());
  } else {
    roots_.push_back(object.ref());
  }
  if (keep_world) {
    object.set_position(world_position);
    object.set_rotation(world_rotation);
    glm::vec3 parent_scale{1};
    for (GameObject* p = new_parent; p; p = p->parent_.try_get()) parent_scale *= p->local_scale_;
    // With a world scale of 2 under a parent scaled by 4, the local scale becomes 0.5.
    object.set_local_scale(world_scale / parent_scale);
  }
  // Comes last, so hooks that run because the new parent differs in activity see the object in its
  // final place.
  sync_subtree(object, !new_parent || new_parent->active_in_hierarchy_);
}

// ---- destruction ----

void Runtime::destroy(ObjectRef object, double delay) {
  GameObject* target = object.try_get();
  if (!target) return;
  if (delay > 0) {
    pending_destroys_.push_back({object, time_.scaled_now + delay});
  } else if (must_defer()) {
    if (!target->destroy_pending_) pending_destroys_.push_back({object, 0});
    target->destroy_pending_ = true;
  } else {
    destroy_subtrees({object});
  }
}

void Runtime::destroy(Component& component) {
  if (must_defer()) {
    pending_component_destroys_.emplace_back(component);
  } else {
    destroy_component_now(component);
  }
}

namespace {
// A slot that is already free means the thing was destroyed twice; the tables keep their live
// slots, and the log says which thing it was.
void report_freed_twice(const std::string& what, SlotId id) {
  log().error("engine: " + what + " (slot " + std::to_string(id.index) + ", generation " +
              std::to_string(id.generation) + ") was freed twice");
}
}  // namespace

void Runtime::destroy_component_now(Component& component) {
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    // Both hooks run while the component's slot is still taken, so handles to it resolve inside
    // them.
    if (behaviour->live_) leave_live(*behaviour);
    if (behaviour->created_) guarded(*behaviour, "on_destroy", [&] { behaviour->on_destroy(); });
    std::erase_if(sequences_, [&](const RunningSequence& s) { return s.owner == component.id_; });
    // Needed even after leave_live, because on_destroy may have enabled the behaviour again. An
    // entry left behind would point to a deleted component.
    remove_from_hook_lists(*behaviour);
  }
  if (components_.remove(component.id_)) {
    unindex_component(component);
  } else {
    report_freed_twice("component " + std::string(component.class_name()), component.id_);
  }
  auto& list = component.owner().components_;
  // Must be the last step: this deletes the component, and the reference is no longer valid
  // afterwards.
  std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

// Destroys whole subtrees: every on_disable first, then every on_destroy, then the objects go.
void Runtime::destroy_subtrees(const std::vector<ObjectRef>& roots) {
  std::vector<ObjectRef> doomed;
  // Lists parents before their children, as handles, so the later passes can skip anything that
  // has gone in the meantime.
  std::function<void(const ObjectRef&)> collect = [&](const ObjectRef& ref) {
    if (!ref.alive()) return;
    doomed.push_back(ref);
    for (const auto& child : ref->children_) collect(child);
  };
  for (const auto& root : roots) collect(root);

  ++hook_depth_;
  auto each_behaviour = [&](auto&& act) {
    for (const auto& ref : doomed) {
      GameObject* object = ref.try_get();
      if (!object) continue;
      for (std::size_t i = 0; i < object->components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) act(*b);
      }
    }
  };
  each_behaviour([&](Behaviour& b) {
    if (b.live_) leave_live(b);
  });
  each_behaviour([&](Behaviour& b) {
    if (b.created_) guarded(b, "on_destroy", [&] { b.on_destroy(); });
  });
  --hook_depth_;

  for (const auto& ref : doomed) end_sequences_of_object(ref.id());
  // Must come before the freeing, since unlink resolves the handles. Only the top objects need it:
  // those below them vanish together with their parents' child lists.
  unlink(roots);
  // Backwards through the list, so children are freed before their parents.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    if (GameObject* object = it->try_get()) free_object(*object);
  }
  // A sequence marked running is on the call stack right now, perhaps the very one that asked for
  // this destruction. It stays in the list until it has returned, and a later sweep removes it.
  std::erase_if(sequences_, [](const RunningSequence& s) { return s.ended && !s.running; });
}

// Runs no hooks; callers that want them run them first. Component slots are freed while the
// components still exist, and the object's own slot goes last.
void Runtime::free_object(GameObject& object) {
  for (auto& component : object.components_) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
      remove_from_hook_lists(*behaviour);
    if (components_.remove(component->id_)) {
      unindex_component(*component);
    } else {
      report_freed_twice("component " + std::string(component->class_name()), component->id_);
    }
  }
  if (object.template_.generation != 0) {
    auto key = std::pair(object.template_.index, object.template_.generation);
    // The entry is removed at zero, so the map holds only templates that still have live clones.
    if (--clone_counts_[key] <= 0) clone_counts_.erase(key);
  }
  if (!objects_.remove(object.id_)) report_freed_twice("object " + object.name_, object.id_);
}

void Runtime::flush_destroyed() {
  // Taken out of the member first, because on_destroy hooks may ask for further destructions;
  // those wait for the next flush.
  auto components = std::move(pending_component_destroys_);
  pending_component_destroys_.clear();
  for (const auto& ref : components) {
    if (Component* component = ref.try_get()) destroy_component_now(*component);
  }
  std::vector<ObjectRef> due;
  std::erase_if(pending_destroys_, [&](const PendingDestroy& pending) {
    if (!pending.object.alive()) return true;
    // The small margin absorbs rounding in the summed frame times. Due objects are gathered before
    // any is destroyed, since the hooks may add to pending_destroys_.
    if (pending.due > time_.scaled_now + 1e-9) return false;
    due.push_back(pending.object);
    return true;
  });
  if (!due.empty()) destroy_subtrees(due);
}

// ---- cloning ----

namespace {

// Writes references as slot ids so a clone can map them to its own copies.
class SlotRefWriter : public RefWriter {
 public:
  nlohmann::json object(ObjectRef ref) const override {
    if (!ref.alive()) return nullptr;
    // Index 12 with generation 3 is written as "12:3". CloneRefReader takes the same form apart.
    return std::to_string(ref.id().index) + ":" + std::to_string(ref.id().generation);
  }
};

// Turns a reference to an object inside the copied tree into one to its copy; a reference to
// anything outside keeps pointing at the original object.
class CloneRefReader : public RefReader {
 public:
  explicit CloneRefReader(const std::map<std::string, ObjectRef>& copies) : copies_(copies) {}
  ObjectRef object(const std::string& id) const override {
    if (auto it = copies_.find(id); it != copies_.end()) return it->second;
    auto colon = id.find(':');
    return ObjectRef(SlotId{static_cast<std::uint32_t>(std::stoul(id.substr(0, colon))),
                            static_cast<std::uint32_t>(std::stoul(id.substr(colon + 1)))});
  }

 private:
  const std::map<std::string, ObjectRef>& copies_;
};

}  // namespace

// Copies in two steps: first all objects with bare components, then the fields. A field may refer
// to any object of the tree, so `copies` must be complete before the first field is read. The
// hooks run last, when everything is filled in.
ObjectRef Runtime::clone(ObjectRef original, glm::vec3 position, glm::quat rotation) {
  GameObject& source = original.get();
  SlotRefWriter writer;
  std::map<std::string, ObjectRef> copies;
  std::vector<std::pair<const Component*, Component*>> pairs;

  std::function<ObjectRef(const GameObject&, ObjectRef)> copy = [&](const GameObject& from,
                                                                    ObjectRef parent) {
    ObjectRef to = create_quietly(from.name_, parent);
    to->tag_ = from.tag_;
    to->layer_ = from.layer_;
    to->active_self_ = from.active_self_;
    to->local_position_ = from.local_position_;
    to->local_rotation_ = from.local_rotation_;
    to->local_scale_ = from.local_scale_;
    copies[writer.object(from.ref()).get<std::string>()] = to;
    for (const auto& component : from.components_) {
      const TypeInfo& type = registry().of(*component);
      pairs.emplace_back(component.get(), &attach_quietly(to.get(), type));
    }
    for (const auto& child : from.children_) copy(child.get(), to);
    return to;
  };
  // The copy is a root even if the original has a parent, so the position and rotation given are
  // world values. The scale is the original's local one, without its parents' share.
  ObjectRef root = copy(source, {});
  root->active_self_ = source.active_self_;
  root->set_local_position(position);
  root->set_local_rotation(rotation);
  root->set_local_scale(source.local_scale_);

  CloneRefReader reader(copies);
  for (auto [from, to] : pairs) {
    const TypeInfo& type = registry().of(*from);
    for (const auto& field : type.fields) field.read(*to, field.write(*from, writer), reader);
    if (auto* b = dynamic_cast<const Behaviour*>(from)) {
      // The enabled flag is copied separately from the registered fields. created_ and started_
      // are not copied, so the clone goes through its own on_create and on_start.
      static_cast<Behaviour*>(to)->enabled_ = b->enabled_;
    }
  }
  root->template_ = original.id();
  // Counted before awaken, so a hook of the new clone that asks live_clones already finds itself
  // included.
  clone_counts_[{original.id().index, original.id().generation}]++;
  awaken({root});
  return root;
}

int Runtime::live_clones(ObjectRef original) const {
  auto it = clone_counts_.find({original.id().index, original.id().generation});
  return it == clone_counts_.end() ? 0 : it->second;
}

// ---- sequences and timed calls ----

void Runtime::start_sequence(Behaviour& owner, Sequence sequence) {
  if (!owner.owner().active_in_hierarchy_) {
    throw std::logic_error("cannot start a sequence on an inactive object");
  }
  // Taken before the sequence moves into the list. It is also the key for finding the entry again
  // after the first steps.
  Sequence::Handle handle = sequence.handle();
  sequences_.push_back({owner.id(), owner.object().id(), std::move(sequence)});
  // Keeps destroy_subtrees from erasing the entry while its first steps are running.
  sequences_.back().running = true;
  handle.resume();
  std::exception_ptr failure = handle.promise().failure;
  // The first steps may have destroyed objects and so moved the list: find the entry again.
  auto it = std::find_if(sequences_.begin(), sequences_.end(),
                         [&](const RunningSequence& s) { return s.sequence.handle() == handle; });
  if (it != sequences_.end()) {
    it->running = false;
    if (handle.done()) it->ended = true;
  }
  // Passed on to the caller only after the entry has been brought up to date.
  if (failure) std::rethrow_exception(failure);
}

void Runtime::stop_sequences(Behaviour& owner) {
  for (auto& s : sequences_) {
    // Only marks the entry, so a sequence can stop itself while it runs. The sweep in
    // run_sequences_and_calls removes it later.
    if (s.owner == owner.id()) s.ended = true;
  }
}

void Runtime::end_sequences_of_object(SlotId object) {
  for (auto& s : sequences_) {
    if (s.object == object) s.ended = true;
  }
}

std::size_t Runtime::running_sequences() const {
  return std::count_if(sequences_.begin(), sequences_.end(),
                       [](const RunningSequence& s) { return !s.ended; });
}

void Runtime::invoke(Behaviour& owner, std::string operation, double delay) {
  const TypeInfo& type = registry().of(owner);
  // Checked now, so a wrong name fails in the code that asked for it and not when the call falls
  // due.
  if (!type.operation(operation)) {
    throw std::invalid_argument(std::string(owner.class_name()) + " has no operation '" +
                                operation + "'");
  }
  timed_calls_.push_back({owner.id(), std::move(operation), time_.scaled_now + delay});
}

namespace {
bool is_due(const Wait& wait, const Time& time) {
  switch (wait.clock) {
    case Wait::Clock::frame:
      // Strictly later: a wait with after_frame 7 is over in frame 8.
      return time.frame > wait.after_frame;
    case Wait::Clock::scaled:
      // Ten frames of 0.1 s add up to slightly less than 1 in a double; the margin lets a wait of
      // 1 s end on the tenth frame all the same.
      return time.scaled_now + 1e-9 >= wait.until;
    case Wait::Clock::real:
      return time.real_now + 1e-9 >= wait.until;
  }
  return false;
}
}  // namespace

void Runtime::run_sequences_and_calls() {
  // Fixed before the loop: sequences started by the ones resumed here have already run their first
  // steps and wait for the next frame.
  std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (sequences_[i].ended || !is_due(sequences_[i].sequence.promise().wait, time_)) continue;
    auto* owner = static_cast<Behaviour*>(component(sequences_[i].owner));
    // The behaviour has been destroyed, so its sequence must not run any further.
    if (!owner) {
      sequences_[i].ended = true;
      continue;
    }
    Sequence::Handle handle = sequences_[i].sequence.handle();
    sequences_[i].running = true;
    guarded(*owner, "sequence", [&] {
      handle.resume();
      // An exception inside the sequence is kept in its promise and does not come out of resume().
      // It is thrown again here so that guarded deals with it as with a failing hook.
      if (auto failure = handle.promise().failure) {
        handle.promise().failure = nullptr;
        std::rethrow_exception(failure);
      }
    });
    sequences_[i].running = false;
    if (handle.done()) sequences_[i].ended = true;
  }
  std::erase_if(sequences_, [](const RunningSequence& s) { return s.ended && !s.running; });

  // The due calls leave the list before any of them runs, because an operation may call invoke
  // itself. Such a new call waits for the next frame, even with a delay of 0.
  std::vector<TimedCall> due;
  std::erase_if(timed_calls_, [&](const TimedCall& call) {
    if (call.due > time_.scaled_now + 1e-9) return false;
    due.push_back(call);
    return true;
  });
  for (const auto& call : due) {
    Component* owner = component(call.owner);
    // A call whose owner has been destroyed is dropped. A disabled owner still gets it.
    if (!owner) continue;
    guarded(*owner, call.operation,
            [&] { call_operation(*owner, registry().of(*owner), call.operation); });
  }
}

// ---- the frame ----

namespace {
// Indexed by FrameHook, so the order must match the enum.
constexpr const char* hook_names[] = {"on_physics_step", "on_frame", "on_late_frame", "on_gui"};
}

void Runtime::run_hook(FrameHook hook) {
  auto index = static_cast<std::size_t>(hook);
  // Behaviours that join during the loop wait for the next run of this hook. The count stays valid
  // because entries are blanked, not erased, while hooks run.
  std::size_t count = hook_lists_[index].size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = hook_lists_[index][i];
    if (!behaviour) continue;
    ++hook_depth_;
    try {
      switch (hook) {
        case FrameHook::physics_step:
          behaviour->on_physics_step();
          break;
        case FrameHook::frame:
          behaviour->on_frame();
          break;
        case FrameHook::late_frame:
          behaviour->on_late_frame();
          break;
        default:
          behaviour->on_gui();
          break;
      }
    } catch (const std::exception& e) {
      report_failure(*behaviour, hook_names[index], e);
    }
    --hook_depth_;
  }
}

void Runtime::run_starts() {
  // Repeats until the queue is empty, so behaviours created by an on_start are started in this
  // same frame.
  while (!start_queue_.empty()) {
    auto batch = std::move(start_queue_);
    start_queue_.clear();
    for (const auto& ref : batch) {
      Behaviour* behaviour = ref.try_get();
      if (!behaviour) continue;
      // Cleared even if the behaviour is not live now, so that go_live can queue it again when it
      // is next enabled.
      behaviour->start_pending_ = false;
      if (!behaviour->live_ || behaviour->started_) continue;
      behaviour->started_ = true;
      // Listed before on_start and ahead of this frame's hook runs, so on_physics_step and
      // on_frame can follow in the same frame.
      add_to_hook_lists(*behaviour);
      guarded(*behaviour, "on_start", [&] { behaviour->on_start(); });
    }
  }
}

// Turns uneven frame times into steps of fixed length. If a step were 0.02 s, a frame of 0.05 s
// would run two and carry 0.01 s over to the next frame. The backlog grows in scaled time, so slow
// motion gives fewer steps, and at scale 0 it stays as it is.
void Runtime::run_physics() {
  if (time_.scale <= 0) return;
  physics_backlog_ += time_.delta;
  while (physics_backlog_ + 1e-9 >= physics_step_seconds) {
    physics_backlog_ -= physics_step_seconds;
    run_hook(FrameHook::physics_step);
    for (auto& system : systems_) system->on_physics_step(physics_step_seconds);
  }
}

double Runtime::physics_step_progress() const {
  // How far the carried time reaches into the next step, from 0 to 1. The clamp is needed because
  // the margin in run_physics can leave the backlog just below zero.
  return std::clamp(physics_backlog_ / physics_step_seconds, 0.0, 1.0);
}

void Runtime::run_gui() {
  for (auto& system : systems_) system->on_gui_begin();
  run_hook(FrameHook::gui);
  for (auto& system : systems_) system->on_gui_end();
}

// One turn of the game. The clocks move first, so everything in the frame sees the same time.
// Starts come before the physics and frame hooks, and sequences run between the frame and
// late-frame hooks.
void Runtime::frame(double real_seconds) {
  time_.real_delta = real_seconds;
  time_.delta = real_seconds * time_.scale;
  time_.real_now += real_seconds;
  time_.scaled_now += time_.delta;
  time_.frame++;

  // A scene asked for during one frame is loaded here at the start of the next, so no hook loses
  // its scene while it runs.
  load_pending_scene();
  in_frame_ = true;
  deliver_messages();
  for (auto& system : systems_) system->on_input();
  run_starts();
  run_physics();
  run_hook(FrameHook::frame);
  run_sequences_and_calls();
  run_hook(FrameHook::late_frame);
  for (auto& system : systems_) system->on_render();
  run_gui();
  in_frame_ = false;
  // Destruction blanks entries in the hook lists, so the lists are compacted after it.
  flush_destroyed();
  compact_hook_lists();
  for (auto& system : systems_) system->on_frame_end();
}

// ---- scenes ----

void Runtime::load_scene(int position) {
  // Only notes the request; a later one before the next frame replaces it. The other overload uses
  // position -1 to mean "look it up by name".
  pending_load_ = PendingLoad{position, {}};
}

void Runtime::load_scene(std::string_view name) {
  pending_load_ = PendingLoad{-1, std::string(name)};
}

void Runtime::load_pending_scene() {
  if (!pending_load_) return;
  PendingLoad load = *pending_load_;
  // Cleared before loading, so a hook that asks for another scene during this load has its request
  // kept for the next frame.
  pending_load_.reset();
  do_load(load);
}

void Runtime::start() {
  load_scene(0);
  load_pending_scene();
}

// Builds the new scene before it destroys the old one. If the scene is unknown or its file fails
// with a DataError, the old scene plays on and load_error_ holds the reason.
void Runtime::do_load(const PendingLoad& load) {
  int position = load.position;
  if (position < 0) {
    position = scene_list_->find(load.name);
    if (position < 0) {
      load_error_ = "no scene named '" + load.name + "' in the scene list";
      log().error(load_error_);
      return;
    }
  } else if (position >= static_cast<int>(scene_list_->size())) {
    load_error_ = "no scene at position " + std::to_string(position) + " of the scene list";
    log().error(load_error_);
    return;
  }
  if (!persistent_created_) {
    // Set before the files are built, so one that fails is logged and not tried again at the next
    // load.
    persistent_created_ = true;
    for (const auto& file : scene_list_->persistent) {
      try {
        auto made = build_scene_file(*this, assets_->root() / "scenes" / file);
        // Flagged before the old roots are gathered below; otherwise this very load would destroy
        // them.
        for (const auto& root : made) root->keep_alive_ = true;
        awaken(made);
      } catch (const DataError& e) {
        log().error(e.what());
      }
    }
  }
  const SceneEntry& entry = scene_list_->at(position);
  // Gathered before the new scene is built, because its roots join the same list.
  std::vector<ObjectRef> old_roots;
  for (const auto& root : roots_) {
    if (!root->keep_alive_) old_roots.push_back(root);
  }
  std::vector<ObjectRef> new_roots;
  try {
    new_roots = build_scene_file(*this, assets_->root() / "scenes" / entry.file);
  } catch (const DataError& e) {
    load_error_ = e.what();
    log().error(load_error_);
    return;
  }
  load_error_.clear();
  ++hook_depth_;
  destroy_subtrees(old_roots);
  --hook_depth_;
  scene_position_ = position;
  scene_name_ = entry.name;
  ++scene_serial_;
  // The roots were created under the previous serial, so they are given the new one here.
  for (const auto& root : new_roots) root->scene_ = scene_serial_;
  // The old scene is gone by now, so a search by name in an on_create cannot find one of its
  // objects.
  awaken(new_roots);
  for (auto& system : systems_) system->on_scene_loaded();
  // Start-up hooks run once, after the first load that succeeds, when the scene's objects are
  // already awake.
  if (!started_up_) {
    started_up_ = true;
    for (const auto& hook : scene_list_->startup) {
      try {
        registry().run_startup_hook(hook);
      } catch (const std::exception& e) {
        log().error("start-up " + hook + ": " + e.what());
      }
    }
  }
  return_freed_memory();
}

// ---- messages and contacts ----

void Runtime::send_message(std::string_view object_name, std::string_view operation) {
  // Only the first active object of that name is addressed. Each of its components that has the
  // operation gets the call, and an error is logged if none does.
  ObjectRef target = find(object_name);
  if (!target) {
    log().error("message " + std::string(operation) + ": no active object named '" +
                std::string(object_name) + "'");
    return;
  }
  bool received = false;
  // Handles, because an operation may destroy or add components on this object while the loop
  // runs.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : target->components_) receivers.emplace_back(*component);
  for (const auto& ref : receivers) {
    Component* component = ref.try_get();
    if (!component) continue;
    const TypeInfo& type = registry().of(*component);
    if (!type.operation(operation)) continue;
    received = true;
    guarded(*component, operation, [&] { call_operation(*component, type, operation); });
  }
  if (!received) {
    log().error("message " + std::string(operation) + ": no receiver on " + target->path());
  }
}

// The lock lets other threads post; the operation itself runs later, in deliver_messages.
void Runtime::post_message(std::string object_name, std::string operation) {
  std::lock_guard lock(message_mutex_);
  posted_messages_.emplace_back(std::move(object_name), std::move(operation));
}

void Runtime::deliver_messages() {
  std::vector<std::pair<std::string, std::string>> messages;
  {
    std::lock_guard lock(message_mutex_);
    // Swapped out so that the lock is not held while operations run. One that posts a message
    // would otherwise wait for the lock; now its message is delivered next frame.
    messages.swap(posted_messages_);
  }
  for (const auto& [name, operation] : messages) send_message(name, operation);
}

void Runtime::trigger_contact(ObjectRef a, ObjectRef b) {
  contact(a, b, true);
}

void Runtime::collision_contact(ObjectRef a, ObjectRef b) {
  contact(a, b, false);
}

// Trigger and collision hooks reach every behaviour of an active object, enabled or not, so a
// disabled behaviour can wake itself up on contact.
void Runtime::contact(ObjectRef a, ObjectRef b, bool trigger) {
  auto notify = [&](ObjectRef self, ObjectRef other) {
    GameObject* object = self.try_get();
    if (!object || !object->active_in_hierarchy_) return;
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& component : object->components_) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
        listeners.emplace_back(*behaviour);
    }
    for (const auto& ref : listeners) {
      Behaviour* behaviour = ref.try_get();
      // Checked for each listener, since an earlier one may have destroyed this behaviour or
      // switched its object off.
      if (!behaviour || !behaviour->owner().active_in_hierarchy_) continue;
      if (trigger) {
        guarded(*behaviour, "on_trigger", [&] { behaviour->on_trigger(other); });
      } else {
        guarded(*behaviour, "on_collision", [&] { behaviour->on_collision(other); });
      }
    }
  };
  GameObject* first = a.try_get();
  GameObject* second = b.try_get();
  // Both objects must be active at the outset. After that each side is judged by itself, so b
  // still hears of the contact when a's hook switches a off.
  if (!first || !second || !first->active_in_hierarchy_ || !second->active_in_hierarchy_) return;
  notify(a, b);
  notify(b, a);
}

// ---- overrides and failures ----

void Runtime::add_override(std::string type_name, std::string field, nlohmann::json value) {
  overrides_.push_back({std::move(type_name), std::move(field), std::move(value)});
}

namespace {
class NoRefs : public RefReader {
 public:
  ObjectRef object(const std::string& id) const override {
    throw DataError("object references cannot be overridden ('" + id + "')");
  }
};
}  // namespace

// The class name must match exactly; derived classes are not included. Entries apply in the order
// they were added, so the last one for a field wins. An unknown field is noticed only when a
// component of that class comes along.
void Runtime::apply_overrides(Component& component, const TypeInfo& type) {
  for (const auto& entry : overrides_) {
    if (entry.type_name != type.name) continue;
    const FieldInfo* field = type.field(entry.field);
    if (!field) throw DataError(type.name + " has no field '" + entry.field + "'");
    field->read(component, entry.value, NoRefs{});
  }
}

void Runtime::report_failure(const Component& who, std::string_view what,
                             const std::exception& cause) {
  std::string text = cause.what();
  auto* missing = dynamic_cast<const MissingReference*>(&cause);
  // Names the component's unresolved fields, unless the exception's message already does.
  if (missing && !missing->names_fields()) text = naming_unresolved_fields(std::move(text), who);
  // Looked up without throwing, because the object may be gone by the time its failure is
  // reported; the line then shows "?" for the path.
  GameObject* object = who.object().try_get();
  log().error(std::string(who.class_name()) + " on " + (object ? object->path() : "?") + ": " +
              std::string(what) + ": " + text);
}

}  // namespace furrow
