#pragma once

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The music switch: applies the "music" key (1 on, 0 off) to the listener volume every frame.
class MusicManager : public Behaviour {
  FURROW_COMPONENT(MusicManager)
 public:
  ObjectRef music_on;
  ObjectRef music_off;

  static void describe(ClassInfo<MusicManager>& c);
  void on_create() override;
  void on_frame() override;
  void setMusic(int num);
};

}  // namespace furrow::game
