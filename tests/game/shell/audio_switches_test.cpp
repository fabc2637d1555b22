/*
 * Checks components that change the audio listener when their object is shown or hidden, and one
 * that plays seven clips on a timetable. The switches share one listener, so the order of showing
 * and hiding decides the result. The timetable runs on game time and is tested by counting the
 * clips played so far.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/game_fixture.hpp"
#include "game/shell/SoundController.hpp"
#include "game/shell/musicONOFF.hpp"
#include "game/shell/sound.hpp"
#include "game/shell/soundonoff.hpp"

namespace furrow::game {
namespace {

class AudioSwitches : public TestAssetsFixture {
 protected:
  Audio& audio() { return rt->system<Audio>(); }
  template <class T>
  ObjectRef switch_object(const std::string& name) {
    // The object is inactive before the component is added, so the first set_active(true) in a
    // test is what triggers the switch.
    ObjectRef object = rt->create_object(name);
    object->set_active(false);
    rt->add_component<T>(*object);
    return object;
  }
};

TEST_F(AudioSwitches, SoundonoffMutesAndRestoresOnlyWhenNotPaused) {
  ObjectRef controller = switch_object<SoundController>("Controller");
  ObjectRef mute = switch_object<soundonoff>("Mute");
  mute->set_active(true);
  EXPECT_EQ(audio().volume(), 0);
  controller->set_active(true);
  // Hiding the mute switch restores the volume only if the listener is not paused. Here the
  // controller still pauses it, so the volume stays 0; the second show and hide, after the
  // controller has gone, brings it back to 1.
  mute->set_active(false);
  EXPECT_EQ(audio().volume(), 0) << "the listener is paused by the controller";
  EXPECT_TRUE(audio().paused());
  controller->set_active(false);
  mute->set_active(true);
  mute->set_active(false);
  EXPECT_FALSE(audio().paused());
  EXPECT_EQ(audio().volume(), 1);
}

TEST_F(AudioSwitches, MusicOnOffPausesAndHidingUnpausesWhoeverPaused) {
  ObjectRef music = switch_object<musicONOFF>("Music");
  music->set_active(true);
  EXPECT_TRUE(audio().paused());
  EXPECT_TRUE(musicONOFF::isSound);
  audio().set_paused(true);  // the menu's own sound button paused too
  // The pause is one shared state without an owner, so hiding this object also lifts the pause
  // that was set from elsewhere.
  music->set_active(false);
  EXPECT_FALSE(audio().paused());
  EXPECT_FALSE(musicONOFF::isSound);
}

class SoundSchedule : public TestAssetsFixture {
 protected:
  SoundSchedule() {
    ObjectRef object = rt->create_object("Jingles");
    rt->add_component<AudioSource>(*object);
    sound& schedule = rt->add_component<sound>(*object);
    ClipRef* clips[] = {&schedule.clip1, &schedule.clip2, &schedule.clip3, &schedule.clip4,
                        &schedule.clip5, &schedule.clip6, &schedule.clip7};
    // All seven fields get the same clip, so the tests count how many were played and do not tell
    // them apart.
    for (auto* clip : clips) *clip = rt->assets().clip("audio_click");
  }
  std::size_t played() { return rt->system<Audio>().played().size(); }
};

TEST_F(SoundSchedule, PlaysSevenClipsAtTheirTimesAndStandsStillWhilePaused) {
  // Seconds of game time from the start, with gaps of 2, 10, 20, 30, 40, 50 and 60.
  const double times[] = {2, 12, 32, 62, 102, 152, 212};
  play_seconds(5);
  rt->set_time_scale(0);
  // These 30 seconds pass with time stopped and do not count, which is why elapsed starts at 5
  // below.
  play_seconds(30);
  EXPECT_EQ(played(), 1u) << "clip2 waits while the game is paused";
  rt->set_time_scale(1);
  double elapsed = 5;
  for (std::size_t step = 1; step < 7; ++step) {
    // Each clip is bracketed by a tenth of a second. For clip 2 this plays 12 - 5 - 0.1 = 6.9 s up
    // to 11.9, where one clip has played, and the next 0.2 s reach 12.1, where two have.
    play_seconds(times[step] - elapsed - 0.1);
    EXPECT_EQ(played(), step) << "before clip " << step + 1;
    play_seconds(0.2);
    EXPECT_EQ(played(), step + 1) << "clip " << step + 1;
    elapsed = times[step] + 0.1;
  }
  // A long wait after the last clip shows that the timetable does not start over.
  play_seconds(100);
  EXPECT_EQ(played(), 7u);
}

}  // namespace
}  // namespace furrow::game
