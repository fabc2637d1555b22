#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/data/heightfield.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace furrow {

struct PhysicsWorld::Entry {
  // A collider of a dynamic body, at its index among the body's compound children.
  struct Part {
    const Collider* collider = nullptr;
    btCollisionShape* shape = nullptr;
    btTransform pose;  // in the body's frame, as last placed
  };

  ObjectRef object;
  const Collider* collider = nullptr;  // a fixed collider's own component
  bool trigger = false;
  bool dynamic = false;
  std::vector<Part> parts;
  glm::vec3 center_of_mass{0};  // of a dynamic body, in its object's space
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<float> heights;  // a terrain's samples, which Bullet reads in place
  std::unique_ptr<btCollisionObject> body;
  glm::mat4 placed{0};  // the object's world matrix as the world last placed or read it
  int revision = 0;     // of a fixed collider, when its shape was made
  btTransform before = btTransform::getIdentity();
  btTransform after = btTransform::getIdentity();

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(body.get()); }
  btCompoundShape* compound() const {
    return static_cast<btCompoundShape*>(rigid()->getCollisionShape());
  }
  // The object a contact with part `index` (−1: the entry as a whole) belongs to.
  ObjectRef party_object(int index) const {
    if (index < 0 || index >= static_cast<int>(parts.size())) return object;
    return parts[index].collider->owner().ref();
  }
};

namespace {

using Entry = PhysicsWorld::Entry;

// The component that carries the ground of a terrain collider's object (its Terrain).
const HeightfieldSource& heightfield_source_of(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* ground = dynamic_cast<const HeightfieldSource*>(component.get())) return *ground;
  }
  throw MissingReference("no Terrain on " + object.path());
}

// Ray ends for "no limit".
constexpr float far_distance = 10000;
// Bullet sub-steps per physics step.
constexpr int substeps = 2;
// How deep two shapes must overlap before a contact counts (Bullet keeps points at a margin).
constexpr float touching_depth = 0.001f;
// Bullet multiplies the frictions of two touching objects: firm ground grips, bodies keep their
// default of 0.5.
constexpr float ground_friction = 1.0f;

const Entry* entry_of(const btCollisionObject* object) {
  return static_cast<const Entry*>(object->getUserPointer());
}

glm::vec3 axis_scales(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

bool is_ancestor(const GameObject& ancestor, const GameObject& object) {
  for (ObjectRef up = object.parent(); const GameObject* parent = up.try_get();
       up = parent->parent()) {
    if (parent == &ancestor) return true;
  }
  return false;
}

// Whether the two objects are one, or one holds the other.
bool same_hierarchy(ObjectRef a, ObjectRef b) {
  const GameObject* first = a.try_get();
  const GameObject* second = b.try_get();
  if (!first || !second) return false;
  return first == second || is_ancestor(*first, *second) || is_ancestor(*second, *first);
}

std::unique_ptr<btCollisionShape> capsule_shape(const CapsuleCollider& capsule, glm::vec3 scale) {
  int along = static_cast<int>(capsule.direction());
  float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  float radius = capsule.radius() * across;
  float cylinder = std::max(0.0f, capsule.height() * scale[along] - 2 * radius);
  switch (capsule.direction()) {
    case Axis::x:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// The collider's shape at the given axis scales, centred on its own centre.
std::unique_ptr<btCollisionShape> collider_shape(const Collider& collider, glm::vec3 scale) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    return std::make_unique<btBoxShape>(to_bt(glm::abs(box->size() * scale) * 0.5f));
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(sphere->radius() * largest);
  }
  return capsule_shape(dynamic_cast<const CapsuleCollider&>(collider), scale);
}

btTransform fixed_pose(const Collider& collider, const glm::mat4& world) {
  glm::vec3 centre = glm::vec3(world * glm::vec4(collider.center(), 1));
  return to_bt(centre, collider.owner().rotation());
}

// The pose of a dynamic body (at its centre of mass) for its object's transform.
btTransform body_pose(const GameObject& object, glm::vec3 center_of_mass) {
  glm::quat rotation = object.rotation();
  return to_bt(object.position() + rotation * center_of_mass, rotation);
}

// Every collision pair the broadphase forms: none between a body and its own hierarchy.
struct HierarchyFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    bool collides = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                    (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
    if (!collides) return false;
    const Entry* a = entry_of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Entry* b = entry_of(static_cast<btCollisionObject*>(p1->m_clientObject));
    return !a || !b || !same_hierarchy(a->object, b->object);
  }
};

// The nearest hit among the collision objects a query filter lets through. A ray that starts
// inside a collider does not hit it.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(glm::vec3 from, glm::vec3 to, QueryFilter filter)
      : ClosestRayResultCallback(to_bt(from), to_bt(to)), origin(from), filter(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Entry* entry = entry_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
    const GameObject* object = entry ? entry->object.try_get() : nullptr;
    if (!object || (entry->trigger && !filter.triggers)) return false;
    if (!((filter.layer_mask >> object->layer()) & 1u)) return false;
    return !(entry->collider && entry->collider->contains(origin));
  }

  glm::vec3 origin;
  QueryFilter filter;
};

// The wheels' rays: the ground under a vehicle, never a trigger nor the vehicle's own parts.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btCollisionWorld& world, ObjectRef vehicle) : world_(world), vehicle_(vehicle) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    Ray ray(from, to, vehicle_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  struct Ray : btCollisionWorld::ClosestRayResultCallback {
    Ray(const btVector3& from, const btVector3& to, ObjectRef vehicle)
        : ClosestRayResultCallback(from, to), vehicle(vehicle) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Entry* entry = entry_of(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return entry && !entry->trigger && !same_hierarchy(entry->object, vehicle);
    }
    ObjectRef vehicle;
  };

  btCollisionWorld& world_;
  ObjectRef vehicle_;
};

// Bullet boxes every object anew at each step; a scene's many fixed objects stand still but where
// code moves them, and placing those re-boxes them (place_moved_fixed_objects), so each step
// boxes only the bodies.
class BodyBoxingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      if (!object->isStaticObject() && (getForceUpdateAllAabbs() || object->isActive()))
        updateSingleAabb(object);
    }
  }
};

}  // namespace

// Bullet's parts, in the order they must be built (and the reverse of their teardown).
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BodyBoxingWorld world{&dispatcher, &broadphase, &solver, &configuration};
  HierarchyFilter filter;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()), world_(&bullet_->world) {
  world_->setGravity({0, -9.81f, 0});
  world_->getPairCache()->setOverlapFilterCallback(&bullet_->filter);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& [component, entry] : entries_) {
    if (entry->dynamic) {
      world_->removeRigidBody(entry->rigid());
    } else {
      world_->removeCollisionObject(entry->body.get());
    }
  }
}

void PhysicsWorld::insert(const Component& component, std::unique_ptr<Entry> entry, bool riding) {
  remove(component);
  entry->body->setUserPointer(entry.get());
  // Fixed objects meet only bodies, but for those that ride on a body, which meet them all.
  auto group = static_cast<int>(riding ? btBroadphaseProxy::KinematicFilter
                                       : btBroadphaseProxy::StaticFilter);
  auto mask =
      static_cast<int>(riding ? btBroadphaseProxy::AllFilter
                              : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  if (entry->dynamic) {
    world_->addRigidBody(entry->rigid());
  } else {
    world_->addCollisionObject(entry->body.get(), group, mask);
  }
  entries_[&component] = std::move(entry);
}

void PhysicsWorld::add_fixed(const Collider& collider, bool riding) {
  auto entry = std::make_unique<Entry>();
  entry->object = collider.owner().ref();
  entry->collider = &collider;
  entry->body = std::make_unique<btCollisionObject>();
  entry->body->setFriction(ground_friction);
  shape_fixed(*entry);
  insert(collider, std::move(entry), riding);
}

// Gives a fixed collider's object its shape, flags and pose as the collider and its object have
// them now.
void PhysicsWorld::shape_fixed(Entry& entry) {
  const Collider& collider = *entry.collider;
  entry.placed = collider.owner().world_matrix();
  entry.revision = collider.revision();
  entry.trigger = collider.is_trigger();
  entry.shapes.clear();
  entry.shapes.push_back(collider_shape(collider, axis_scales(entry.placed)));
  entry.body->setCollisionShape(entry.shapes.back().get());
  entry.body->setWorldTransform(fixed_pose(collider, entry.placed));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  entry.body->setCollisionFlags(flags);
}

void PhysicsWorld::add_terrain(const TerrainCollider& collider) {
  const HeightfieldSource& ground = heightfield_source_of(collider.owner());
  const Heightfield& heights = ground.heights();
  int resolution = heights.resolution;
  glm::vec3 size = ground.size();
  auto entry = std::make_unique<Entry>();
  entry->object = collider.owner().ref();
  float lowest = size.y, highest = 0;
  for (int z = 0; z < resolution; ++z) {
    for (int x = 0; x < resolution; ++x) {
      float height = heights.at(x, z) * size.y;
      entry->heights.push_back(height);
      lowest = std::min(lowest, height);
      highest = std::max(highest, height);
    }
  }
  // Bullet centres a heightfield on the middle of its bounds; the terrain starts at its corner.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(
      resolution, resolution, entry->heights.data(), 1.0f, lowest, highest, 1, PHY_FLOAT, false);
  float spacing = resolution > 1 ? 1.0f / static_cast<float>(resolution - 1) : 1.0f;
  shape->setLocalScaling({size.x * spacing, 1, size.z * spacing});
  glm::vec3 middle =
      collider.owner().position() + glm::vec3(size.x, lowest + highest, size.z) * 0.5f;
  entry->body = std::make_unique<btCollisionObject>();
  entry->body->setCollisionShape(shape.get());
  entry->body->setWorldTransform(to_bt(middle, glm::quat(1, 0, 0, 0)));
  entry->body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  entry->body->setFriction(ground_friction);
  entry->shapes.push_back(std::move(shape));
  insert(collider, std::move(entry));
}

// Where a part sits in its body's frame (the body's centre of mass, its object's rotation).
btTransform part_pose(const GameObject& body_object, glm::vec3 center_of_mass,
                      const Collider& part) {
  btTransform body = body_pose(body_object, center_of_mass);
  return body.inverse() * fixed_pose(part, part.owner().world_matrix());
}

btRigidBody& PhysicsWorld::add_body(Rigidbody& body, const std::vector<const Collider*>& parts) {
  GameObject& object = body.owner();
  auto entry = std::make_unique<Entry>();
  entry->object = object.ref();
  entry->dynamic = true;
  entry->center_of_mass = body.center_of_mass();
  entry->placed = object.world_matrix();
  auto compound = std::make_unique<btCompoundShape>();
  for (const Collider* part : parts) {
    entry->shapes.push_back(collider_shape(*part, axis_scales(part->owner().world_matrix())));
    btTransform pose = part_pose(object, entry->center_of_mass, *part);
    compound->addChildShape(pose, entry->shapes.back().get());
    entry->parts.push_back({part, entry->shapes.back().get(), pose});
  }
  btVector3 inertia(0, 0, 0);
  btScalar mass = std::max(body.mass(), 0.001f);
  if (compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
  info.m_startWorldTransform = body_pose(object, entry->center_of_mass);
  entry->shapes.push_back(std::move(compound));
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setLinearVelocity(to_bt(body.velocity()));
  rigid->setAngularVelocity(to_bt(body.angular_velocity()));
  entry->before = entry->after = info.m_startWorldTransform;
  btRigidBody& made = *rigid;
  entry->body = std::move(rigid);
  insert(body, std::move(entry));
  // The world sets its gravity on bodies as they join; a body without gravity drops it after.
  if (!body.use_gravity()) made.setGravity({0, 0, 0});
  return made;
}

void PhysicsWorld::add_part(const Rigidbody& body, const Collider& part) {
  auto found = entries_.find(&body);
  if (found == entries_.end()) return;
  Entry& entry = *found->second;
  entry.shapes.push_back(collider_shape(part, axis_scales(part.owner().world_matrix())));
  btTransform pose = part_pose(body.owner(), entry.center_of_mass, part);
  entry.compound()->addChildShape(pose, entry.shapes.back().get());
  entry.parts.push_back({&part, entry.shapes.back().get(), pose});
  update_mass(entry);
}

void PhysicsWorld::remove_part(const Collider& part) {
  auto has_part = [&](const Entry::Part& p) { return p.collider == &part; };
  auto owner = std::find_if(entries_.begin(), entries_.end(), [&](const auto& item) {
    return std::any_of(item.second->parts.begin(), item.second->parts.end(), has_part);
  });
  if (owner == entries_.end()) return;
  Entry& entry = *owner->second;
  auto it = std::find_if(entry.parts.begin(), entry.parts.end(), has_part);
  auto index = static_cast<int>(it - entry.parts.begin());
  btCollisionShape* shape = it->shape;
  // Bullet moves the last child into the freed place; the parts follow suit.
  entry.compound()->removeChildShapeByIndex(index);
  *it = entry.parts.back();
  entry.parts.pop_back();
  std::erase_if(entry.shapes, [&](const auto& owned) { return owned.get() == shape; });
  std::erase_if(touching_, [&](const auto& pair) {
    return pair.first.first == &entry || pair.second.first == &entry;
  });
  world_->getPairCache()->cleanProxyFromPairs(entry.body->getBroadphaseHandle(),
                                              world_->getDispatcher());
  update_mass(entry);
}

// A body's inertia follows its parts (a body with none does not turn).
void PhysicsWorld::update_mass(Entry& entry) {
  btRigidBody& body = *entry.rigid();
  btScalar mass = body.getMass();
  btVector3 inertia(0, 0, 0);
  if (entry.compound()->getNumChildShapes() > 0) {
    entry.compound()->calculateLocalInertia(mass, inertia);
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  world_->updateSingleAabb(&body);
}

// Parts that code moved within their body's hierarchy move along in the body.
void PhysicsWorld::place_parts() {
  for (auto& [component, entry] : entries_) {
    if (!entry->dynamic) continue;
    const GameObject* object = entry->object.try_get();
    if (!object) continue;
    bool moved = false;
    for (std::size_t i = 0; i < entry->parts.size(); ++i) {
      Entry::Part& part = entry->parts[i];
      if (&part.collider->owner() == object) continue;
      btTransform pose = part_pose(*object, entry->center_of_mass, *part.collider);
      if (pose == part.pose) continue;
      part.pose = pose;
      entry->compound()->updateChildTransform(static_cast<int>(i), pose, false);
      moved = true;
    }
    if (moved) entry->compound()->recalculateLocalAabb();
  }
}

void PhysicsWorld::remove(const Component& component) {
  auto found = entries_.find(&component);
  if (found == entries_.end()) {
    if (const auto* part = dynamic_cast<const Collider*>(&component)) remove_part(*part);
    return;
  }
  Entry* entry = found->second.get();
  std::erase_if(touching_, [&](const auto& pair) {
    return pair.first.first == entry || pair.second.first == entry;
  });
  if (entry->dynamic) {
    world_->removeRigidBody(entry->rigid());
  } else {
    world_->removeCollisionObject(entry->body.get());
  }
  entries_.erase(found);
}

void PhysicsWorld::place_moved_fixed_objects() {
  for (auto& [component, entry] : entries_) {
    if (entry->dynamic || !entry->collider) continue;
    const GameObject* object = entry->object.try_get();
    if (!object) continue;
    glm::mat4 world = object->world_matrix();
    if (world == entry->placed && entry->collider->revision() == entry->revision) continue;
    if (world != entry->placed && axis_scales(world) == axis_scales(entry->placed) &&
        entry->collider->revision() == entry->revision) {
      entry->placed = world;
      entry->body->setWorldTransform(fixed_pose(*entry->collider, world));
    } else {
      // Pairs cached for the old shape go, so that none outlives it.
      world_->getPairCache()->cleanProxyFromPairs(entry->body->getBroadphaseHandle(),
                                                  world_->getDispatcher());
      shape_fixed(*entry);
    }
    world_->updateSingleAabb(entry->body.get());
  }
}

// A dynamic body whose object code has moved since the world last placed it jumps there.
void PhysicsWorld::take_over_moved_bodies() {
  for (auto& [component, entry] : entries_) {
    if (!entry->dynamic) continue;
    const GameObject* object = entry->object.try_get();
    if (!object || object->world_matrix() == entry->placed) continue;
    btTransform pose = body_pose(*object, entry->center_of_mass);
    entry->rigid()->setWorldTransform(pose);
    entry->rigid()->setInterpolationWorldTransform(pose);
    entry->rigid()->activate(true);
    entry->before = entry->after = pose;
  }
}

void PhysicsWorld::write_body_poses() {
  for (auto& [component, entry] : entries_) {
    if (!entry->dynamic) continue;
    GameObject* object = entry->object.try_get();
    if (!object) continue;
    entry->before = entry->after;
    entry->after = entry->rigid()->getWorldTransform();
    glm::quat rotation = to_glm(entry->after.getRotation());
    object->set_rotation(rotation);
    object->set_position(to_glm(entry->after.getOrigin()) - rotation * entry->center_of_mass);
    entry->placed = object->world_matrix();
  }
}

void PhysicsWorld::interpolate(float alpha) {
  for (auto& [component, entry] : entries_) {
    if (!entry->dynamic) continue;
    GameObject* object = entry->object.try_get();
    // An object that code moved since the last step waits for the next one to take it over.
    if (!object || object->world_matrix() != entry->placed) continue;
    glm::vec3 position =
        glm::mix(to_glm(entry->before.getOrigin()), to_glm(entry->after.getOrigin()), alpha);
    glm::quat rotation =
        glm::slerp(to_glm(entry->before.getRotation()), to_glm(entry->after.getRotation()), alpha);
    object->set_rotation(rotation);
    object->set_position(position - rotation * entry->center_of_mass);
    entry->placed = object->world_matrix();
  }
}

std::vector<ContactBegin> PhysicsWorld::step(float seconds) {
  place_moved_fixed_objects();
  take_over_moved_bodies();
  place_parts();
  // Two fixed sub-steps a step: Bullet wants the step to fit in maxSubSteps × the fixed step, and
  // 0.02 s halves exactly, so no time is carried over or lost between steps.
  world_->stepSimulation(seconds, substeps, seconds / substeps);
  write_body_poses();
  return begun_contacts();
}

std::vector<ContactBegin> PhysicsWorld::begun_contacts() {
  std::vector<std::pair<Party, Party>> now;
  btDispatcher& dispatcher = *world_->getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const Entry* a = entry_of(manifold.getBody0());
    const Entry* b = entry_of(manifold.getBody1());
    if (!a || !b) continue;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() >= touching_depth) continue;
      // A compound reports which of its children touched; a fixed object is one whole.
      Party first{a, a->dynamic ? point.m_index0 : -1};
      Party second{b, b->dynamic ? point.m_index1 : -1};
      now.emplace_back(std::min(first, second), std::max(first, second));
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  std::vector<ContactBegin> begun;
  for (const auto& [first, second] : now) {
    if (std::binary_search(touching_.begin(), touching_.end(), std::pair(first, second))) continue;
    begun.push_back({first.first->party_object(first.second),
                     second.first->party_object(second.second),
                     first.first->trigger || second.first->trigger});
  }
  touching_ = std::move(now);
  return begun;
}

std::optional<WorldHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                              float max_distance, QueryFilter filter) {
  place_moved_fixed_objects();
  float length = std::min(max_distance, far_distance);
  glm::vec3 to = origin + direction * length;
  FilteredRay ray(origin, to, filter);
  world_->rayTest(to_bt(origin), to_bt(to), ray);
  if (!ray.hasHit()) return std::nullopt;
  const Entry* entry = entry_of(ray.m_collisionObject);
  return WorldHit{entry->object, entry->collider, to_glm(ray.m_hitPointWorld),
                  glm::normalize(to_glm(ray.m_hitNormalWorld)), ray.m_closestHitFraction * length};
}

std::unique_ptr<btVehicleRaycaster> PhysicsWorld::wheel_raycaster(const GameObject& vehicle) const {
  return std::make_unique<WheelRaycaster>(*world_, vehicle.ref());
}

}  // namespace furrow
