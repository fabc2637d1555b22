#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.hpp"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btVehicleRaycaster;

namespace furrow {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class TerrainCollider;

// What a query reports of the collision object it found.
struct WorldHit {
  ObjectRef object;
  const Collider* collider = nullptr;  // none for terrain
  glm::vec3 point{0};
  glm::vec3 normal{0};
  float distance = 0;
};

// Which collision objects a query looks at.
struct QueryFilter {
  std::uint32_t layer_mask = 0xffffffffu;
  bool triggers = true;
};

// A contact that began in the last step: the objects of the two collision objects, and
// whether either of them is a trigger.
struct ContactBegin {
  ObjectRef a;
  ObjectRef b;
  bool trigger = false;
};

// The Bullet world of the loaded scenes. A Rigidbody that is not kinematic is a dynamic body
// whose motion moves its object; its parts are the solid colliders of its object and of the
// objects below it that have no body of their own, and a contact with a part is the part's
// object's. Every other switched-on collider is a fixed collision object placed by its object's
// transform (moved along when code moves the object); fixed colliders that ride on a dynamic
// body (triggers below it) meet the other fixed ones too. Bodies never collide with the colliders
// of their own hierarchy (a tractor and its child parts).
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // `riding` marks a collider that moves with a dynamic body.
  void add_fixed(const Collider& collider, bool riding = false);
  void add_terrain(const TerrainCollider& terrain);
  // Builds the dynamic body of `body`'s object from `parts`, its switched-on solid colliders.
  btRigidBody& add_body(Rigidbody& body, const std::vector<const Collider*>& parts);
  // A solid collider of a dynamic body switched on after the body was made.
  void add_part(const Rigidbody& body, const Collider& part);
  // Takes out the component's fixed object or body, or the part it is of a body.
  void remove(const Component& component);
  bool has(const Component& component) const { return entries_.contains(&component); }

  // Moves fixed objects that code moved, steps `seconds`, moves the objects of dynamic bodies
  // and reports the contacts that began.
  std::vector<ContactBegin> step(float seconds);
  // Places the objects of dynamic bodies `alpha` (0…1) of the way from their pose before the
  // last step to their pose after it.
  void interpolate(float alpha);

  // Places fixed objects that code moved or reshaped first, so the ray sees them as they are.
  std::optional<WorldHit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                  QueryFilter filter);

  btDiscreteDynamicsWorld& dynamics() { return *world_; }
  // A ray caster for the wheels of the vehicle on `vehicle`: it ignores triggers and the
  // vehicle's own hierarchy.
  std::unique_ptr<btVehicleRaycaster> wheel_raycaster(const GameObject& vehicle) const;

  struct Entry;

 private:
  struct Bullet;

  void insert(const Component& component, std::unique_ptr<Entry> entry, bool riding = false);
  void shape_fixed(Entry& entry);
  void place_parts();
  void remove_part(const Collider& part);
  void update_mass(Entry& entry);
  void place_moved_fixed_objects();
  void take_over_moved_bodies();
  void write_body_poses();
  std::vector<ContactBegin> begun_contacts();

  std::unique_ptr<Bullet> bullet_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  std::unordered_map<const Component*, std::unique_ptr<Entry>> entries_;
  // Who touches whom: an entry and the index of the part of it (−1 for a fixed object).
  using Party = std::pair<const Entry*, int>;
  std::vector<std::pair<Party, Party>> touching_;
};

}  // namespace furrow
