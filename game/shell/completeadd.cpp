#include "game/shell/completeadd.hpp"

#include <limits>

#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/shell/MainMenu.hpp"

namespace furrow::game {

namespace {

constexpr int completion_reward = 100;

// The balance is held at the largest stored number rather than wrapping negative.
int add_coins(int coins, int amount) {
  return coins > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                          : coins + amount;
}

}  // namespace

void completeadd::describe(ClassInfo<completeadd>& c) {
  c.field("Rateus", &completeadd::Rateus)
      .field("Israte", &completeadd::Israte)
      .field("storeUrl", &completeadd::storeUrl);
  c.operation("rate_us", &completeadd::rate_us).operation("CloseRate", &completeadd::CloseRate);
}

void completeadd::on_create() {
  Israte = true;
}

// Paid on every showing; the coins are stored before the menu's label is touched.
void completeadd::on_enable() {
  ProfileStore& store = runtime().store();
  if (store.read_int("Rate") == 0) Rateus->set_active(true);
  runtime().log().info("reward gives>>>>>>>>>>");
  const int coins = add_coins(store.read_int("coins"), completion_reward);
  store.write_int("coins", coins);
  if (MainMenu* menu = MainMenu::instance.try_get())
    menu->TotalCoins->set_text(std::to_string(coins));
}

// "Rate" counts as done only once the store page was accepted for opening; the panel stays open.
void completeadd::rate_us() {
  if (runtime().system<Platform>().open_url(storeUrl)) runtime().store().write_int("Rate", 1);
}

void completeadd::CloseRate() {
  Rateus->set_active(false);
  Israte = true;
}

}  // namespace furrow::game
