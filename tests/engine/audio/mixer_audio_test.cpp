#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/audio/mixer_audio.hpp"

namespace furrow::testing {
namespace {

// Sets an environment variable for one test and puts it back after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

bool any_sound_in(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  return std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
}

// SDL's disk driver stands in for a sound card: what the mixer plays lands in a file.
TEST(MixerAudioTest, APlayedClipReachesTheDevice) {
  auto out = std::filesystem::temp_directory_path() / "furrow_mixer_test.raw";
  std::filesystem::remove(out);
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  auto mixer = MixerAudio::open();
  ASSERT_NE(mixer, nullptr);
  AudioClip clip{"pickup", std::filesystem::path(FURROW_ASSET_DIR) / "sounds" / "pickup.wav"};
  mixer->set_listener(false, 1);
  mixer->start(1, clip, 1, false);
  bool heard = false;
  for (int wait = 0; wait < 100 && !heard; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    heard = any_sound_in(out);
  }
  mixer->stop(1);
  mixer.reset();
  std::filesystem::remove(out);
  EXPECT_TRUE(heard);
}

// Away from the game its voices hold, apart from the game's own pause: coming back leaves the
// voices the game paused paused.
TEST(MixerAudioTest, SuspendingHoldsTheVoicesApartFromTheListenersPause) {
  auto out = std::filesystem::temp_directory_path() / "furrow_mixer_suspend_test.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  auto mixer = MixerAudio::open();
  ASSERT_NE(mixer, nullptr);
  AudioClip hum{"engine_hum",
                std::filesystem::path(FURROW_ASSET_DIR) / "sounds" / "engine_hum.wav"};
  mixer->set_listener(false, 1);
  mixer->start(1, hum, 1, true);
  auto paused = [] { return Mix_Paused(-1) > 0; };

  mixer->suspend(true);
  EXPECT_TRUE(paused());
  mixer->suspend(false);
  EXPECT_FALSE(paused());

  mixer->set_listener(true, 1);  // the game's pause menu
  mixer->suspend(true);
  mixer->suspend(false);
  EXPECT_TRUE(paused()) << "back from away, the game's pause still holds";
  mixer->set_listener(false, 1);
  EXPECT_FALSE(paused());

  mixer->suspend(true);
  mixer->set_listener(false, 0.5f);  // the game goes on changing its listener while away
  mixer->start(2, hum, 1, true);
  EXPECT_EQ(Mix_Paused(-1), 2) << "a voice started while away waits too";
  mixer->suspend(false);
  EXPECT_FALSE(paused());
  mixer.reset();
  std::filesystem::remove(out);
}

// A machine without a sound device gets no mixer, and the game goes on with the headless one.
TEST(MixerAudioTest, WithoutASoundDeviceThereIsNoMixerAndNoError) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-sound-device");
  EXPECT_EQ(MixerAudio::open(), nullptr);
}

}  // namespace
}  // namespace furrow::testing
