// The channel bridge: the game's requests to the distribution channel's host activity.
#include "game/channel/Constant.hpp"

#include "engine/platform/platform.hpp"

namespace furrow::game {

Ref<Constant> Constant::instance;

namespace {

// How a field's value reads in the bridge's log lines.
std::string shown(bool value) {
  return value ? "True" : "False";
}
std::string shown(int value) {
  return std::to_string(value);
}
std::string shown(const std::string& value) {
  return value;
}

const char* kind_name(bool) {
  return "a boolean";
}
const char* kind_name(int) {
  return "an int";
}
const char* kind_name(const std::string&) {
  return "a text";
}

// The host's answer as the kind the query expects; another kind, or none (a host call that
// failed), is the host's fault and keeps the field as it was.
template <class T>
T answer_as(std::string_view method, const HostValue& answer) {
  if (const T* value = std::get_if<T>(&answer)) return *value;
  if (std::holds_alternative<std::monostate>(answer)) {
    throw HostError("host method '" + std::string(method) + "' gave no answer");
  }
  throw HostError("host method '" + std::string(method) + "' answered '" + to_string(answer) +
                  "', not " + kind_name(T{}));
}

}  // namespace

void Constant::describe(ClassInfo<Constant>& c) {
  c.field("isTest", &Constant::isTest)
      .field("nStatus", &Constant::nStatus)
      .field("bAdProj", &Constant::bAdProj)
      .field("bReward", &Constant::bReward)
      .field("nPlan", &Constant::nPlan)
      .field("sChannel", &Constant::sChannel)
      .field("nAge", &Constant::nAge)
      .operation("exit", &Constant::exit)
      .operation("moreGame", &Constant::moreGame)
      .operation("clickYS", &Constant::clickYS)
      .operation("openNativeIcon", &Constant::openNativeIcon)
      .operation("closeNativeIcon", &Constant::closeNativeIcon)
      .operation("wuchu", &Constant::wuchu)
      .operation("showTip", &Constant::showTip)
      .operation("changeState", &Constant::changeState)
      .operation("androidJni", &Constant::androidJni)
      .static_value("instance", &Constant::instance);
}

// The first bridge stays in use: a later one only takes over once the first is gone.
void Constant::on_create() {
  log_line("Constant Start");
  if (!instance.alive()) instance = Ref<Constant>(*this);
}

template <class T>
T Constant::query(std::string_view method, std::string_view log_text, T& kept, T test_value) {
  log_line(std::string(log_text) + shown(kept));
  if (isTest) return test_value;
  if (!on_android()) return kept;
  kept = answer_as<T>(method, call_host(method));
  return kept;
}

bool Constant::getReward() {
  return query<bool>("getReward", "getReward：", bReward, false);
}

std::string Constant::getChannel() {
  return query<std::string>("getChannel", "getChannel：", sChannel, "none");
}

int Constant::getAge() {
  return query<int>("getAge", "getAge：", nAge, 18);
}

int Constant::getStatus() {
  return query<int>("getStatus", "getStatus", nStatus, 0);
}

bool Constant::getAdProj() {
  return query<bool>("getAdProj", "getAdProj", bAdProj, false);
}

int Constant::getPlan() {
  return query<int>("getPlan", "getPlan", nPlan, 0);
}

void Constant::openVideo(Action call) {
  log_line("openVideo");
  rewardEvent.clear();
  rewardEvent.push_back(std::move(call));
  if (on_android()) {
    call_host("openVideo");
  } else {
    run_reward_event();
  }
}

// Runs a copy, so an action that asks for another video does not pull the list from under us.
void Constant::run_reward_event() {
  std::vector<Action> actions = rewardEvent;
  for (const auto& action : actions) {
    if (action) action();
  }
}

void Constant::showTip(std::string s) {
  if (isTest) return;
  log_line("showTip：" + s);
  if (on_android()) call_host("showTip", {HostValue{std::move(s)}});
}

void Constant::changeState(int num) {
  log_line("changeState" + std::to_string(num));
  if (on_android()) call_host("changeState", {HostValue{num}});
}

void Constant::exit() {
  log_line("exit");
  if (isTest) {
    runtime().system<Platform>().quit();
  } else {
    androidJni("exit");
  }
}

void Constant::moreGame() {
  log_line("moreGame");
  androidJni("moreGame");
}

void Constant::clickYS() {
  plain_request("clickYS");
}

void Constant::openNativeIcon() {
  plain_request("openNativeIcon");
}

void Constant::closeNativeIcon() {
  plain_request("closeNativeIcon");
}

void Constant::wuchu() {
  plain_request("wuchu");
}

// Test mode and off Android make no host calls, so this only reaches the host on Android.
void Constant::androidJni(std::string name) {
  if (on_android()) call_host(name);
}

HostActivity& Constant::getAndroidJo() const {
  HostActivity* host = runtime().system<Platform>().host();
  if (!host) throw HostError("no host activity is attached");
  return *host;
}

// A logged parameterless request, silent in test mode.
void Constant::plain_request(const std::string& method) {
  if (isTest) return;
  log_line(method);
  androidJni(method);
}

bool Constant::on_android() const {
  return !isTest && runtime().system<Platform>().is_android();
}

HostValue Constant::call_host(std::string_view method, const std::vector<HostValue>& args) {
  return getAndroidJo().call(method, args);
}

void Constant::log_line(const std::string& text) const {
  runtime().log().info(text);
}

}  // namespace furrow::game
