/*
 * Keeps lists of the colliders and vehicles that are on and passes their comings and goings to the
 * Bullet world. Colliders, bodies and vehicles may arrive in different orders: a body gathers
 * colliders already listed, later ones join it, and wheels wait for the body. Each step feeds
 * input to the vehicles, advances the world and hands out new contacts; rendering then blends body
 * poses.
 */
#include "engine/physics/physics.hpp"

#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace furrow {

Physics::Physics(VehicleInput& input) : input_(input), world_(std::make_unique<PhysicsWorld>()) {}

Physics::~Physics() = default;

bool Physics::considered(const Collider& collider, std::uint32_t layer_mask,
                         Triggers triggers) const {
  if (triggers == Triggers::ignore && collider.is_trigger()) return false;
  // The default ray mask has bit 2 clear, so shifting it right by 2 leaves a lowest bit of 0 and
  // layer 2 is skipped.
  return (layer_mask >> collider.owner().layer()) & 1u;
}

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction,
                                           float max_distance, std::uint32_t layer_mask,
                                           Triggers triggers) const {
  // Written as a negated comparison so that a NaN distance is turned away too.
  if (glm::length(direction) <= 0 || !(max_distance > 0)) return std::nullopt;
  // Normalizing makes distances world units: direction (0, 0, 5) with a limit of 10 reaches 10
  // units, not 50.
  auto hit = world_->raycast(origin, glm::normalize(direction), max_distance,
                             {layer_mask, triggers == Triggers::hit});
  if (!hit) return std::nullopt;
  Ref<Collider> collider;
  if (hit->collider) collider = Ref<Collider>(const_cast<Collider&>(*hit->collider));
  return RaycastHit{hit->object, collider, hit->point, hit->normal, hit->distance};
}

std::vector<Ref<Collider>> Physics::overlap_point(glm::vec3 point, std::uint32_t layer_mask,
                                                  Triggers triggers) const {
  std::vector<Ref<Collider>> found;
  for (const auto& ref : colliders_) {
    const Collider* collider = ref.try_get();
    if (collider && considered(*collider, layer_mask, triggers) && collider->contains(point)) {
      found.push_back(ref);
    }
  }
  return found;
}

namespace {

// The nearest Rigidbody on the collider's object or above it: the body that carries it about.
Rigidbody* carrying_body(const Collider& collider) {
  // Starts at the collider's own object, so a body there wins over one on a parent.
  for (ObjectRef at = collider.owner().ref(); GameObject* object = at.try_get();
       at = object->parent()) {
    if (auto* body = object->get<Rigidbody>()) return body;
  }
  return nullptr;
}

}  // namespace

// The dynamic body a collider is a part of: it is solid and its carrying body is not kinematic.
Rigidbody* Physics::dynamic_owner(const Collider& collider) {
  Rigidbody* body = collider.is_trigger() ? nullptr : carrying_body(collider);
  return body && !body->is_kinematic() ? body : nullptr;
}

// A dynamic body gathers its solid colliders when it is made and takes in those switched on
// later; every other collider is a fixed one.
void Physics::add(Collider& collider) {
  colliders_.emplace_back(collider);
  Rigidbody* body = dynamic_owner(collider);
  if (!body) {
    // Triggers under a body and solids under a kinematic one land here; the flag lets them meet
    // other fixed objects as well.
    world_->add_fixed(collider, carrying_body(collider) != nullptr);
  } else if (world_->has(*body)) {
    // If the dynamic body is not in the world yet, nothing is entered now: the collider is already
    // listed, and adding the body collects it.
    world_->add_part(*body, collider);
  }
}

void Physics::remove(Collider& collider) {
  std::erase(colliders_, Ref<Collider>(collider));
  world_->remove(collider);
}

void Physics::add(Rigidbody& body) {
  // A kinematic body gets no Bullet body; its colliders stay fixed objects that are re-placed when
  // their object moves.
  if (body.is_kinematic()) return;
  std::vector<const Collider*> parts;
  for (const auto& ref : colliders_) {
    const Collider* collider = ref.try_get();
    // Comparing with the nearest body leaves out colliders that belong to another body nested
    // below this one.
    if (collider && dynamic_owner(*collider) == &body) {
      parts.push_back(collider);
    }
  }
  body.set_bullet_body(&world_->add_body(body, parts));
  // Covers a vehicle that was switched on before its body, whose wheels could not go on then.
  if (auto* vehicle = body.owner().get<Vehicle>(); vehicle && vehicle->is_active_and_enabled()) {
    attach_wheels(*vehicle);
  }
}

void Physics::remove(Rigidbody& body) {
  // The wheels were attached to this body, so they come off while it still exists; removing the
  // entry destroys it.
  if (auto* vehicle = body.owner().get<Vehicle>()) vehicle->detach(*world_);
  world_->remove(body);
  body.set_bullet_body(nullptr);
}

void Physics::add(TerrainCollider& terrain) {
  world_->add_terrain(terrain);
}

void Physics::remove(TerrainCollider& terrain) {
  world_->remove(terrain);
}

void Physics::add(Vehicle& vehicle) {
  // A repeated add keeps the vehicle's first place in the list, which decides which one is active.
  if (std::find(vehicles_.begin(), vehicles_.end(), Ref<Vehicle>(vehicle)) == vehicles_.end()) {
    vehicles_.emplace_back(vehicle);
  }
  attach_wheels(vehicle);
}

void Physics::remove(Vehicle& vehicle) {
  std::erase(vehicles_, Ref<Vehicle>(vehicle));
  vehicle.detach(*world_);
}

// The wheels go on once both the vehicle and its chassis body are in the world.
void Physics::attach_wheels(Vehicle& vehicle) {
  auto* body = vehicle.owner().get<Rigidbody>();
  if (!body) throw std::runtime_error("a Vehicle needs a Rigidbody on its object");
  // Returning quietly when the body is absent is the waiting case: adding the body calls this
  // again.
  if (vehicle.attached() || !world_->has(*body)) return;
  vehicle.attach(*world_, *body);
}

Vehicle* Physics::active_vehicle() const {
  for (const auto& ref : vehicles_) {
    if (Vehicle* vehicle = ref.try_get()) return vehicle;
  }
  return nullptr;
}

void Physics::on_physics_step(double seconds) {
  // The input is settled before it is read, and every listed vehicle gets the same input, not just
  // the active one.
  input_.before_step(active_vehicle());
  DriveInput input = input_.input();
  for (const auto& ref : vehicles_) {
    if (Vehicle* vehicle = ref.try_get()) vehicle->step(input, static_cast<float>(seconds));
  }
  Runtime& game = runtime();
  // The contacts are a separate list made after the step, so handlers that add or remove colliders
  // do not disturb this loop.
  for (const ContactBegin& contact : world_->step(static_cast<float>(seconds))) {
    if (contact.trigger) {
      game.trigger_contact(contact.a, contact.b);
    } else {
      game.collision_contact(contact.a, contact.b);
    }
  }
}

void Physics::on_render() {
  world_->interpolate(static_cast<float>(runtime().physics_step_progress()));
}

}  // namespace furrow
