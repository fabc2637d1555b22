#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/mixer_audio.hpp"

namespace furrow::testing {
namespace {

// A machine without a sound device gets no mixer, and the game goes on with the headless one.
TEST(MixerAudioTest, WithoutASoundDeviceThereIsNoMixerAndNoError) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  std::string kept = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
  EXPECT_EQ(MixerAudio::open(), nullptr);
  if (before) {
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace furrow::testing
