#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <jni.h>

#include "engine/platform/host_activity.hpp"

namespace furrow {

class Runtime;

// The host activity reached through JNI: each call runs the activity's Java method of that name
// whose parameters match the arguments' kinds (int, boolean, String), and answers the kind the
// Java method returns. Method ids are looked up once. A call the host cannot complete answers
// none and stores nothing: a thrown Java exception is written on the log and cleared; a method
// the activity lacks is logged once. "RewardSuccess" from any Java thread goes to the receiver
// object on the game's main thread, at the start of the next frame.
class JniHost : public HostActivity {
 public:
  // `activity` is referenced globally for the host's life; calls come from the thread that made
  // the host. Registers com.furrow.game.RewardBridge.RewardSuccess through the activity's loader.
  JniHost(Runtime& runtime, JavaVM& vm, jobject activity, std::string receiver);
  ~JniHost() override;
  JniHost(const JniHost&) = delete;
  JniHost& operator=(const JniHost&) = delete;

  HostValue call(std::string_view method, const std::vector<HostValue>& args = {}) override;

  const std::string& receiver() const { return receiver_; }

  // The native side of RewardBridge.RewardSuccess: queues the report for the live host.
  static void report_reward_success();

 private:
  enum class Result { none, boolean, integer, text };
  struct Method {
    jmethodID id = nullptr;  // null: the activity has no such method
    Result result = Result::none;
  };

  JNIEnv& env() const;
  const Method& find(JNIEnv& env, std::string_view name, const std::string& parameters);
  HostValue invoke(JNIEnv& env, const Method& method, const std::vector<jvalue>& args);
  // Logs and clears a pending exception; true when there was one.
  bool clear_exception(JNIEnv& env, std::string_view what);
  void register_natives(JNIEnv& env);
  void register_natives_in_frame(JNIEnv& env);

  Runtime& runtime_;
  JavaVM& vm_;
  jobject activity_;
  jclass class_;
  std::string receiver_;
  std::map<std::string, Method, std::less<>> methods_;  // by name and parameter signature
};

// Java text and UTF-8 text, both ways (the JNI's own "UTF" is a modified form that differs).
jstring to_java(JNIEnv& env, std::string_view utf8);
std::string from_java(JNIEnv& env, jstring text);

}  // namespace furrow
