/*
 * Gives each target two markers, a blip and an edge blip, and shows one of the pair at a time by
 * swapping their layers. Creation fills two parallel lists, and each frame the distance from the
 * owner to the blip picks which marker goes on "Radar" and which on "Invesible".
 */
#include "game/missions/passenger/Radar_TUT.hpp"

#include <glm/glm.hpp>

namespace furrow::game {

void Radar_TUT::describe(ClassInfo<Radar_TUT>& c) {
  c.field("trackedObjects", &Radar_TUT::trackedObjects)
      .field("radarPrefeb", &Radar_TUT::radarPrefeb)
      .field("switchDistance", &Radar_TUT::switchDistance)
      .field("helpTransform", &Radar_TUT::helpTransform)
      .field("radarObjects", &Radar_TUT::radarObjects)
      .field("boderObjects", &Radar_TUT::boderObjects);
}

void Radar_TUT::on_create() {
  createRadarObjects();
}

// Blips are placed once, where the targets stand now; a missing target ends the making there.
void Radar_TUT::createRadarObjects() {
  // Both lists start empty so that index i means the same target in each.
  radarObjects.clear();
  boderObjects.clear();
  for (const ObjectRef& target : trackedObjects) {
    glm::vec3 at = target->position();
    radarObjects.push_back(runtime().clone(radarPrefeb, at, glm::quat(1, 0, 0, 0)));
    boderObjects.push_back(runtime().clone(radarPrefeb, at, glm::quat(1, 0, 0, 0)));
  }
}

// A blip exactly at `switchDistance` is in range.
void Radar_TUT::on_frame() {
  glm::vec3 centre = owner().position();
  for (std::size_t i = 0; i < radarObjects.size(); ++i) {
    if (glm::distance(centre, radarObjects[i]->position()) <= switchDistance) {
      show_blip(i);
    } else {
      show_edge_blip(i);
    }
  }
}

void Radar_TUT::show_blip(std::size_t i) {
  Layers& layers = runtime().layers();
  // The edge blip keeps its last rim position while hidden; it is placed again before it is next
  // shown.
  boderObjects.at(i)->set_layer(layers.index("Invesible"));
  radarObjects[i]->set_layer(layers.index("Radar"));
}

void Radar_TUT::show_edge_blip(std::size_t i) {
  // The direction is taken from where helpTransform stands, while the rim is centred on the owner,
  // so the two should share a position. With a range of 50, a target 120 m away gets its edge blip
  // 50 m out.
  helpTransform->look_at(radarObjects[i]->position());
  glm::vec3 rim = owner().position() + switchDistance * helpTransform->forward();
  boderObjects.at(i)->set_position(rim);
  Layers& layers = runtime().layers();
  boderObjects[i]->set_layer(layers.index("Radar"));
  radarObjects[i]->set_layer(layers.index("Invesible"));
}

}  // namespace furrow::game
