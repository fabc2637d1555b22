/*
 * Runs an endless sequence, started at creation, that puts a, b and c in turn on the owner's
 * material.
 */
#include "game/vehicle/blink.hpp"

#include "engine/render/mesh_renderer.hpp"

namespace furrow::game {

void blink::describe(ClassInfo<blink>& info) {
  info.field("a", &blink::a).field("b", &blink::b).field("c", &blink::c);
}

void blink::on_create() {
  start_sequence(cycle());
}

Sequence blink::cycle() {
  for (;;) {
    // The wait comes first, so the material keeps its own texture for the first 0.25 s. A full
    // round takes 0.75 s.
    co_await seconds(step_seconds);
    show(a);
    co_await seconds(step_seconds);
    show(b);
    co_await seconds(step_seconds);
    show(c);
  }
}

void blink::show(const TextureRef& picture) {
  MaterialRef material = owner().require<MeshRenderer>().material();
  if (!material)
    throw MissingReference("blink: the renderer on " + owner().path() + " has no material");
  material->main_texture = picture;
}

}  // namespace furrow::game
