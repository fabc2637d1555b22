/*
 * Reads the body and wheel colour indices from the profile store once, at creation, and paints the
 * listed parts. A choice stored later does not repaint them.
 */
#include "game/vehicle/SetSelectedCar.hpp"

#include <stdexcept>
#include <string>

#include "engine/render/mesh_renderer.hpp"
#include "engine/store/profile_store.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void SetSelectedCar::describe(ClassInfo<SetSelectedCar>& c) {
  c.field("colors", &SetSelectedCar::colors)
      .field("body", &SetSelectedCar::body)
      .field("wheel", &SetSelectedCar::wheel);
}

void SetSelectedCar::on_create() {
  const ProfileStore& store = runtime().store();
  paint(body, store.read_int(keys::selected_body, default_body));
  // The body is painted first, so a bad wheel index throws with the body already done. The default
  // of 4 needs at least five entries in colors.
  paint(wheel, store.read_int(keys::selected_wheel, default_wheel));
}

// An index outside `colors` ends the painting there.
void SetSelectedCar::paint(const std::vector<ObjectRef>& parts, int index) const {
  for (const ObjectRef& part : parts) {
    // Checked inside the loop, so an empty part list does not throw, whatever the index.
    if (index < 0 || index >= static_cast<int>(colors.size())) {
      throw std::out_of_range("material " + std::to_string(index) + " of " +
                              std::to_string(colors.size()) + " in colors");
    }
    part->require<MeshRenderer>().set_material(colors[index]);
  }
}

}  // namespace furrow::game
