#pragma once

#include <string>

#include "engine/data/scene_file.hpp"
#include "engine/render/rendering.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {

// A game process with the render test scene "render_field.json" built and awake.
class RenderFixture : public RuntimeFixture {
 protected:
  RenderFixture() {
    rt->awaken(build_scene_file(*rt, FURROW_TEST_DIR "/assets/scenes/render_field.json"));
  }

  template <class T>
  T& on(const std::string& name) {
    return object(name)->template require<T>();
  }
  Rendering& rendering() { return rt->system<Rendering>(); }
  HeadlessRenderer& screen() { return static_cast<HeadlessRenderer&>(rendering().backend()); }
};

}  // namespace furrow::testing
