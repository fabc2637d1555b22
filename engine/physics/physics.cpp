#include "engine/physics/physics.hpp"

namespace furrow {

bool Physics::considered(const Collider& collider, std::uint32_t layer_mask,
                         Triggers triggers) const {
  if (triggers == Triggers::ignore && collider.is_trigger()) return false;
  return (layer_mask >> collider.owner().layer()) & 1u;
}

std::optional<RaycastHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction,
                                           float max_distance, std::uint32_t layer_mask,
                                           Triggers triggers) const {
  if (glm::length(direction) <= 0) return std::nullopt;
  Ray ray{origin, glm::normalize(direction)};
  std::optional<RaycastHit> nearest;
  for (const auto& ref : colliders_) {
    const Collider* collider = ref.try_get();
    if (!collider || !considered(*collider, layer_mask, triggers)) continue;
    auto hit = collider->raycast(ray, max_distance);
    if (hit && (!nearest || hit->distance < nearest->distance)) {
      nearest = RaycastHit{collider->object(), ref, hit->point, hit->normal, hit->distance};
    }
  }
  return nearest;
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

Vehicle* Physics::active_vehicle() const {
  for (const auto& ref : vehicles_) {
    if (Vehicle* vehicle = ref.try_get()) return vehicle;
  }
  return nullptr;
}

void Physics::on_physics_step(double seconds) {
  input_.update_driver(active_vehicle());
  DriveInput input = input_.input();
  for (const auto& ref : vehicles_) {
    if (Vehicle* vehicle = ref.try_get()) vehicle->step(input, static_cast<float>(seconds));
  }
}

}  // namespace furrow
