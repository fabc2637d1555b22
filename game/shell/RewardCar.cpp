#include "game/shell/RewardCar.hpp"

#include <array>
#include <string_view>

#include "engine/store/profile_store.hpp"
#include "game/channel/Constant.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

// One tractor offer: its button, unlock key and the messages shown once it is unlocked.
struct RewardCar::OfferRow {
  Ref<Button> RewardCar::*button;
  std::string_view unlock_key;
  const char* chinese;
  const char* english;
};

namespace {

constexpr std::array offers = {RewardCar::Offer::green, RewardCar::Offer::blue,
                               RewardCar::Offer::orange};

Ref<Button> button_of_child(const GameObject& object, std::size_t index) {
  if (index >= object.children().size()) {
    throw MissingReference("no child " + std::to_string(index) + " on " + object.path());
  }
  return object.children()[index]->ref_to<Button>();
}

}  // namespace

const RewardCar::OfferRow& RewardCar::row_of(Offer offer) {
  static const std::array<OfferRow, 3> rows = {{
      {&RewardCar::greenBtn, keys::unlock_green, "绿色拖拉机已解锁，请前往车库选择",
       "The green tractor has been unlocked, please go to the garage to select"},
      {&RewardCar::buleBtn, keys::unlock_blue, "蓝色拖拉机已解锁，请前往车库选择",
       "The blue tractor has been unlocked, please go to the garage to select"},
      {&RewardCar::orangeBtn, keys::unlock_orange, "橙色拖拉机已解锁，请前往车库选择",
       "Orange tractor has been unlocked, please go to the garage to select"},
  }};
  return rows.at(static_cast<std::size_t>(offer));
}

void RewardCar::describe(ClassInfo<RewardCar>& c) {
  c.field("greenBtn", &RewardCar::greenBtn)
      .field("buleBtn", &RewardCar::buleBtn)
      .field("orangeBtn", &RewardCar::orangeBtn)
      .field("unlcokText", &RewardCar::unlcokText)
      .field("bg", &RewardCar::bg)
      .field("yesBtn", &RewardCar::yesBtn)
      .field("noBtn", &RewardCar::noBtn);
}

// The scene's own values of the three video buttons are replaced by the first three children.
void RewardCar::on_create() {
  greenBtn = button_of_child(owner(), 0);
  buleBtn = button_of_child(owner(), 1);
  orangeBtn = button_of_child(owner(), 2);
}

void RewardCar::on_start() {
  hide_unlocked_offers();
  attach_actions();
}

void RewardCar::hide_unlocked_offers() {
  for (Offer offer : offers) {
    const OfferRow& row = row_of(offer);
    if (runtime().store().read_text(row.unlock_key) == "true") {
      (this->*row.button)->owner().set_active(false);
    }
  }
}

// The actions hold a handle to this panel, never the panel itself: a reward may arrive after
// the scene has gone, and then only the unlock is stored.
void RewardCar::attach_actions() {
  const Ref<RewardCar> self(*this);
  for (Offer offer : offers) {
    (this->*row_of(offer).button)->add_listener([self, offer] {
      Constant::instance->openVideo([self, offer] {
        runtime().store().write_text(row_of(offer).unlock_key, "true");
        self->show_unlocked(offer);
      });
    });
  }
  yesBtn->add_listener([self] {
    self->close_prompt();
    runtime().load_scene("MainMenu");
  });
  noBtn->add_listener([self] { self->close_prompt(); });
}

void RewardCar::show_unlocked(Offer offer) {
  const OfferRow& row = row_of(offer);
  (this->*row.button)->owner().set_active(false);
  const bool chinese = runtime().store().read_text(keys::language) == "zh";
  unlcokText->set_text(chinese ? row.chinese : row.english);
}

void RewardCar::close_prompt() {
  runtime().set_time_scale(1);
  bg->set_active(false);
}

}  // namespace furrow::game
