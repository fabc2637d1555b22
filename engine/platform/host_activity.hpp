#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow {

// A value passed to or answered by a host method: nothing, a boolean, an int or a text.
using HostValue = std::variant<std::monostate, bool, int, std::string>;

// How a host value reads in messages: "none", "true"/"false", the number, or the text itself.
std::string to_string(const HostValue& value);

// A host method that does not exist, or that was called with arguments of other kinds.
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& what) : std::runtime_error(what) {}
};

// The Android activity that runs the game. Its methods are looked up by name and argument kinds
// at each call; calls are synchronous, on the main thread.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // Runs host method `method`; throws HostError when it is missing or takes other arguments.
  virtual HostValue call(std::string_view method, const std::vector<HostValue>& args = {}) = 0;
};

// The host's report that a rewarded video was watched to the end: the message "RewardSuccess"
// to the scene object named `receiver`, delivered on the main thread at the next frame's start.
void report_reward_success(const std::string& receiver);

// One call a host received.
struct HostCall {
  std::string method;
  std::vector<HostValue> args;

  // The first argument, or none.
  HostValue argument() const { return args.empty() ? HostValue{} : args.front(); }
};

// The host activity's stand-in on desktop and in tests: it answers the host contract's calls
// in-process from configurable values and records every call it accepts.
class DevelopmentHost : public HostActivity {
 public:
  // What the host does with each "openVideo": report it watched, or never report it.
  enum class Video { complete, skip };

  DevelopmentHost();

  HostValue call(std::string_view method, const std::vector<HostValue>& args = {}) override;

  // Answers; the defaults are the bridge's test-mode values.
  void set_reward(bool reward) { reward_ = reward; }
  void set_channel(std::string channel) { channel_ = std::move(channel); }
  void set_age(int age) { age_ = age; }
  void set_status(int status) { status_ = status; }
  void set_plan(int plan) { plan_ = plan; }
  void set_adproj(bool adproj) { adproj_ = adproj; }
  void set_video(Video video) { video_ = video; }
  Video video() const { return video_; }
  // Something that shows each "openVideo" to the player instead (the phone-like desktop run):
  // it runs `watched` when the video played to the end, and never when it was closed early.
  using VideoPlayer = std::function<void(std::function<void()> watched)>;
  void set_video_player(VideoPlayer player) { video_player_ = std::move(player); }

  // The scene object that hears "RewardSuccess".
  void set_receiver(std::string object_name) { receiver_ = std::move(object_name); }
  const std::string& receiver() const { return receiver_; }
  // Reports a watched video to the receiver, as the host does after a complete "openVideo".
  void report_video_watched() const;

  const std::vector<HostCall>& calls() const { return calls_; }

 private:
  enum class Signature { none, int_arg, text_arg };
  struct Method {
    Signature signature;
    std::function<HostValue(const std::vector<HostValue>&)> run;
  };

  void add(std::string name, Signature signature,
           std::function<HostValue(const std::vector<HostValue>&)> run);
  void add_void(std::string name, Signature signature = Signature::none);
  static bool fits(Signature signature, const std::vector<HostValue>& args);
  static const char* signature_text(Signature signature);

  std::map<std::string, Method, std::less<>> methods_;
  bool reward_ = false;
  std::string channel_ = "none";
  int age_ = 18;
  int status_ = 0;
  int plan_ = 0;
  bool adproj_ = false;
  Video video_ = Video::complete;
  VideoPlayer video_player_;
  std::string receiver_;
  std::vector<HostCall> calls_;
};

}  // namespace furrow
