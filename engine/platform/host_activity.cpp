/*
 * Answers host calls in-process from a table of named methods that the constructor fills. `call`
 * looks the name up, checks the arguments against the method's signature, records the call and
 * then runs it; unknown names and unfit arguments throw before anything is recorded. `openVideo`
 * answers with an empty value: a watched video is reported by a message posted through the runtime
 * to the receiver object.
 */
#include "engine/platform/host_activity.hpp"

#include "engine/core/runtime.hpp"

namespace furrow {

std::string to_string(const HostValue& value) {
  struct Writer {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Writer{}, value);
}

void report_reward_success(const std::string& receiver) {
  runtime().post_message(receiver, "RewardSuccess");
}

DevelopmentHost::DevelopmentHost() {
  // The lambdas read the members when called, so values set later still count. They capture
  // `this`, so the host must stay in place while its methods can be called.
  add("getReward", Signature::none, [this](const auto&) { return HostValue{reward_}; });
  add("getChannel", Signature::none, [this](const auto&) { return HostValue{channel_}; });
  add("getAge", Signature::none, [this](const auto&) { return HostValue{age_}; });
  add("getStatus", Signature::none, [this](const auto&) { return HostValue{status_}; });
  add("getPlan", Signature::none, [this](const auto&) { return HostValue{plan_}; });
  add("getAdProj", Signature::none, [this](const auto&) { return HostValue{adproj_}; });
  add("openVideo", Signature::none, [this](const auto&) {
    // An installed player takes precedence over the `video_` setting and may report later, so the
    // host must outlive the callback. Without a player, `skip` reports nothing.
    if (video_player_) {
      video_player_([this] { report_video_watched(); });
    } else if (video_ == Video::complete) {
      report_video_watched();
    }
    return HostValue{};
  });
  add_void("showTip", Signature::text_arg);
  add_void("changeState", Signature::int_arg);
  for (const char* name :
       {"exit", "moreGame", "clickYS", "openNativeIcon", "closeNativeIcon", "wuchu"}) {
    add_void(name);
  }
}

void DevelopmentHost::add(std::string name, Signature signature,
                          std::function<HostValue(const std::vector<HostValue>&)> run) {
  methods_.emplace(std::move(name), Method{signature, std::move(run)});
}

void DevelopmentHost::add_void(std::string name, Signature signature) {
  add(std::move(name), signature, [](const auto&) { return HostValue{}; });
}

const char* DevelopmentHost::signature_text(Signature signature) {
  switch (signature) {
    case Signature::int_arg:
      return "(int)";
    case Signature::text_arg:
      return "(text)";
    case Signature::none:
      break;
  }
  return "()";
}

bool DevelopmentHost::fits(Signature signature, const std::vector<HostValue>& args) {
  switch (signature) {
    case Signature::none:
      return args.empty();
    case Signature::int_arg:
      // Kinds must match exactly: a bool is refused here, not converted to an int.
      return args.size() == 1 && std::holds_alternative<int>(args[0]);
    case Signature::text_arg:
      return args.size() == 1 && std::holds_alternative<std::string>(args[0]);
  }
  return false;
}

HostValue DevelopmentHost::call(std::string_view method, const std::vector<HostValue>& args) {
  auto it = methods_.find(method);
  if (it == methods_.end()) throw HostError("the host has no method '" + std::string(method) + "'");
  const Method& found = it->second;
  if (!fits(found.signature, args)) {
    throw HostError("host method '" + std::string(method) + "' takes " +
                    signature_text(found.signature));
  }
  // Recorded before running, so a call whose method throws, such as a completed `openVideo` with
  // no receiver set, still appears in the list.
  calls_.push_back(HostCall{std::string(method), args});
  return found.run(args);
}

void DevelopmentHost::report_video_watched() const {
  if (receiver_.empty()) throw HostError("the development host has no receiver object set");
  report_reward_success(receiver_);
}

}  // namespace furrow
