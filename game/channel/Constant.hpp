#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/platform/host_activity.hpp"

namespace furrow::game {

// The channel bridge: turns the game's requests into calls of the host activity by method name,
// keeps the host's last answers and holds the pending reward action of a rewarded video.
// Test mode answers fixed values; off Android it answers its fields; on Android it asks the host.
class Constant : public Behaviour {
  FURROW_COMPONENT(Constant)
 public:
  using Action = std::function<void()>;

  static Ref<Constant> instance;  // the bridge every caller uses

  bool isTest = true;
  int nStatus = 0;
  bool bAdProj = true;
  bool bReward = true;
  int nPlan = 0;
  std::string sChannel = "xiaomi";
  int nAge = 8;
  std::vector<Action> rewardEvent;  // the pending reward action (only the latest request)

  static void describe(ClassInfo<Constant>& c);
  void on_create() override;

  bool getReward();
  std::string getChannel();
  int getAge();
  int getStatus();
  bool getAdProj();
  int getPlan();
  // Shows a rewarded video; `call` runs when it was watched to the end (at once off Android).
  void openVideo(Action call);
  void showTip(std::string s);
  void changeState(int num);
  void exit();
  void moreGame();
  void clickYS();
  void openNativeIcon();
  void closeNativeIcon();
  void wuchu();
  // Calls the parameterless host method `name`, with no result.
  void androidJni(std::string name);
  // The host activity, asked of the platform on every call; throws when there is none.
  HostActivity& getAndroidJo() const;

  // Runs every pending reward action (the host reported a watched video).
  void run_reward_event();

 private:
  // Logs `log_text` with the kept answer, then answers by mode, keeping the host's answer.
  template <class T>
  T query(std::string_view method, std::string_view log_text, T& kept, T test_value);
  void plain_request(const std::string& method);
  bool on_android() const;
  HostValue call_host(std::string_view method, const std::vector<HostValue>& args = {});
  void log_line(const std::string& text) const;
};

}  // namespace furrow::game
