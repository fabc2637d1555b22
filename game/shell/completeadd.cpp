#include "game/shell/completeadd.hpp"

#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/profile_counters.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

namespace {

constexpr int completion_reward = 100;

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
  if (store.read_int(keys::rate) == 0) Rateus->set_active(true);
  runtime().log().info("reward gives>>>>>>>>>>");
  const int coins = add_coins(store, completion_reward);
  if (MainMenu* menu = MainMenu::instance.try_get())
    menu->TotalCoins->set_text(std::to_string(coins));
}

// "Rate" counts as done only once the store page was accepted for opening; the panel stays open.
void completeadd::rate_us() {
  if (runtime().system<Platform>().open_url(storeUrl)) runtime().store().write_int(keys::rate, 1);
}

void completeadd::CloseRate() {
  Rateus->set_active(false);
  Israte = true;
}

}  // namespace furrow::game
