#pragma once

#include <array>

#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"

namespace furrow::game {

// The kinds of publisher overlay button.
enum class BTN { REWARD, MOREGAME, YINSI, KEFU, EXIT, AGE, LANG, NATIVEICON };

}  // namespace furrow::game

template <>
struct furrow::EnumNames<furrow::game::BTN> {
  static constexpr std::array names = {"REWARD", "MOREGAME", "YINSI", "KEFU",
                                       "EXIT",   "AGE",      "LANG",  "NATIVEICON"};
};

namespace furrow::game {

// One publisher overlay button: its kind decides whether the channel shows it and what it does.
class ButtonMgr : public Behaviour {
  FURROW_COMPONENT(ButtonMgr)
 public:
  BTN name = BTN::REWARD;

  static void describe(ClassInfo<ButtonMgr>& c);
  void on_create() override;

  void exit();
  void clickYS();
  void more();
  void clickReward();
  void changeLang();

 private:
  bool shown_on(const std::string& channel);
  void show_age();
};

}  // namespace furrow::game
