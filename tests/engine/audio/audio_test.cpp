/*
 * Checks the audio system through its headless backend: tests play sounds from sources on runtime
 * objects, step frames, then compare the record of plays with the voices the device still holds.
 * The record keeps plays that have ended, while voices go when a clip runs out or is stopped, so
 * the two answer different questions. The clip length tests need no runtime: they build small
 * files byte by byte and ask clip_seconds how long they last.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_length.hpp"
#include "support/runtime_fixture.hpp"

namespace furrow::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AudioTest : public RuntimeFixture {
 protected:
  Audio& audio() { return rt->system<Audio>(); }
  // The cast is unchecked, so it holds only while the fixture's runtime runs on the headless
  // backend.
  HeadlessAudio& device() { return static_cast<HeadlessAudio&>(audio().backend()); }
  ClipRef clip(const std::string& name) { return rt->assets().clip(name); }

  // A source on a new object "name"; it has no clip unless given one.
  AudioSource& source(const std::string& name, ClipRef with = nullptr, bool loop = false) {
    ObjectRef made = rt->create_object(name);
    AudioSource& added = rt->add_component<AudioSource>(*made);
    added.set_clip(std::move(with));
    added.set_loop(loop);
    return added;
  }

  // One line for each recorded play, oldest first: clip "audio_music" played as a one-shot by
  // /Horn becomes "audio_music once from /Horn".
  std::vector<std::string> played() const {
    std::vector<std::string> lines;
    for (const auto& p : rt->system<Audio>().played()) {
      lines.push_back(p.clip + (p.one_shot ? " once" : "") + " from " + p.source);
    }
    return lines;
  }
};

TEST_F(AudioTest, EveryPlayIsRecordedInOrderWithItsSource) {
  AudioSource& horn = source("Horn", clip("audio_click"));
  AudioSource& radio = source("Radio");
  horn.play_one_shot(clip("audio_music"));
  radio.play_one_shot(clip("audio_click"), 0.5f);
  horn.play();
  radio.play();  // no clip: nothing plays
  EXPECT_THAT(played(), ElementsAre("audio_music once from /Horn", "audio_click once from /Radio",
                                    "audio_click from /Horn"));
  // Index 1 is the radio's one-shot; the record leads back to the component itself, not just to
  // its path.
  EXPECT_EQ(&audio().played()[1].source_ref.get(), &radio);
  // The horn's one-shot and its own clip sound together, so two sources hold three voices. No
  // frame has run, so none has ended.
  EXPECT_EQ(device().voices().size(), 3u);
}

TEST_F(AudioTest, AOneShotWithoutAClipIsAnErrorLineAndNoPlay) {
  source("Horn").play_one_shot(nullptr);
  EXPECT_TRUE(audio().played().empty());
  EXPECT_THAT(error_lines(),
              Contains(HasSubstr("AudioSource on /Horn: play_one_shot without a clip")));
}

TEST_F(AudioTest, ASourceThatIsOffDoesNotPlay) {
  AudioSource& off = source("Off", clip("audio_click"));
  // A source can be off in two ways, and both must silence it: here the component is disabled,
  // below its object is inactive.
  off.set_enabled(false);
  off.play();
  off.play_one_shot(clip("audio_click"));
  AudioSource& away = source("Away", clip("audio_click"));
  away.owner().set_active(false);
  away.play();
  EXPECT_TRUE(audio().played().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceComesOn) {
  ObjectRef made = rt->create_object("Music");
  // The object goes off before the source is added, so the clip is in place when the source first
  // comes on; without a clip nothing would play.
  made->set_active(false);
  AudioSource& music = rt->add_component<AudioSource>(*made);
  music.set_clip(clip("audio_music"));
  made->set_active(true);
  made->set_active(false);
  EXPECT_FALSE(music.is_playing());  // going off stops it
  made->set_active(true);
  EXPECT_THAT(played(), ElementsAre("audio_music from /Music", "audio_music from /Music"));
}

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTime) {
  AudioSource& click = source("Click", clip("audio_click"));  // 0.1 s
  AudioSource& music = source("Music", clip("audio_music"), true);
  click.play();
  music.play();
  rt->set_time_scale(0);  // sound does not follow the game clock
  // With frames of 1/60 s, 3 frames make 0.05 s, within the click's 0.1 s; 4 more make about 0.117
  // s, past its end.
  frames(3);
  EXPECT_TRUE(click.is_playing());
  frames(4);
  EXPECT_FALSE(click.is_playing());
  EXPECT_TRUE(music.is_playing());  // looped: until stopped
  // At 1/60 s a frame this is 2 s, twice the length of audio_music, so only the loop can keep it
  // playing.
  frames(120);
  EXPECT_TRUE(music.is_playing());
  music.stop();
  EXPECT_FALSE(music.is_playing());
  EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioTest, APausedListenerHoldsEveryVoiceAndMarksNewPlaysSilent) {
  AudioSource& click = source("Click", clip("audio_click"));
  click.play();
  audio().set_paused(true);
  // About 0.5 s, five times the click's length: time spent paused must not count towards its end.
  frames(30);
  EXPECT_TRUE(click.is_playing());
  click.play_one_shot(clip("audio_click"));
  audio().set_paused(false);
  frames(7);
  EXPECT_FALSE(click.is_playing());
  // A play made during the pause is still recorded; only its audible flag tells it from the first.
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_TRUE(audio().played()[0].audible);
  EXPECT_FALSE(audio().played()[1].audible);
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
  AudioSource& horn = source("Horn", clip("audio_music"));
  horn.play();
  horn.play_one_shot(clip("audio_music"));
  // No frame has run since the plays, so the voices can only have ended through stop().
  horn.stop();
  EXPECT_FALSE(horn.is_playing());
  EXPECT_TRUE(device().voices().empty());
}

TEST_F(AudioTest, TheListenerKeepsItsStateAcrossSceneLoadsButNotANewProcess) {
  EXPECT_FALSE(audio().paused());
  EXPECT_FLOAT_EQ(audio().volume(), 1);
  audio().set_paused(true);
  audio().set_volume(1.5f);  // clamped
  load_now("CoreA");
  load_now("CoreB");
  frames(2);
  EXPECT_TRUE(audio().paused());
  EXPECT_FLOAT_EQ(audio().volume(), 1);
  // The clamped volume equals the default of 1, so only a value such as 0.25 can show that a load
  // does not reset it.
  audio().set_volume(0.25f);
  load_now("CoreA");
  EXPECT_FLOAT_EQ(audio().volume(), 0.25f);
  EXPECT_TRUE(device().paused());
  EXPECT_FLOAT_EQ(device().volume(), 0.25f);

  relaunch();
  EXPECT_FALSE(audio().paused());
  EXPECT_FLOAT_EQ(audio().volume(), 1);
}

class ClipLengthTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before the path is returned.
  std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& bytes) {
    auto path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  // An Ogg page: capture pattern, version, flags, granule position, then `packet` in one segment.
  static void page(std::vector<unsigned char>& out, std::uint64_t granule,
                   const std::vector<unsigned char>& packet) {
    // The six bytes here and eight of granule, lowest byte first, make 14; zeros fill up to 26,
    // leaving serial, sequence and checksum at 0. The segment count and the segment's size follow.
    // A packet must stay under 255 bytes, because a size of 255 means it continues in another
    // segment.
    std::vector<unsigned char> head = {'O', 'g', 'g', 'S', 0, 0};
    for (int i = 0; i < 8; ++i) head.push_back(static_cast<unsigned char>(granule >> (8 * i)));
    head.resize(26, 0);
    head.push_back(1);
    head.push_back(static_cast<unsigned char>(packet.size()));
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), packet.begin(), packet.end());
  }
};

TEST_F(ClipLengthTest, LengthsComeFromWavAndOggHeaders) {
  EXPECT_NEAR(*clip_seconds(FURROW_TEST_DIR "/assets/sounds/audio_click.wav"), 0.1, 1e-9);
  EXPECT_NEAR(*clip_seconds(FURROW_TEST_DIR "/assets/sounds/audio_music.wav"), 1.0, 1e-9);

  // 44100 Hz, last page at sample 110250: 2.5 s.
  std::vector<unsigned char> ogg;
  // After the type byte, "vorbis" and four version bytes come 2 channels and the rate, lowest byte
  // first: 0x44, 0xac is 0xac44, or 44100.
  std::vector<unsigned char> identification = {1, 'v', 'o', 'r', 'b',  'i',  's', 0,
                                               0, 0,   0,   2,   0x44, 0xac, 0,   0};
  identification.resize(30, 0);
  page(ogg, 0, identification);
  // Taken from this page the length would be 1.0 s, so the result shows that the last page
  // decides.
  page(ogg, 44100, std::vector<unsigned char>(40, 7));
  page(ogg, 110250, std::vector<unsigned char>(40, 7));
  EXPECT_NEAR(*clip_seconds(write("length.ogg", ogg)), 2.5, 1e-9);
}

// Three ways to have no length: a RIFF tag with the rest cut off, 64 bytes without an Ogg capture
// pattern, and a file that is not there.
TEST_F(ClipLengthTest, AnythingElseHasNoLength) {
  EXPECT_FALSE(clip_seconds(write("noise.wav", {'R', 'I', 'F', 'F', 1, 2, 3})));
  EXPECT_FALSE(clip_seconds(write("text.ogg", std::vector<unsigned char>(64, 'x'))));
  EXPECT_FALSE(clip_seconds(FURROW_TEST_DIR "/assets/sounds/none.wav"));
}

}  // namespace
}  // namespace furrow::testing
