/*
 * Shows or hides a button according to its kind and the channel Constant reports, and carries out
 * its actions. Visibility is settled once, in on_create, which needs Constant::instance to be set
 * by then. Most actions go straight to Constant; changeLang works on the profile store and
 * LocalizationManager instead.
 */
#include "game/channel/ButtonMgr.hpp"

#include "engine/store/profile_store.hpp"
#include "engine/ui/canvas.hpp"
#include "game/channel/Constant.hpp"
#include "game/channel/RewardController.hpp"
#include "game/shell/LocalizationManager.hpp"
#include "game/shell/profile_keys.hpp"

namespace furrow::game {

void ButtonMgr::describe(ClassInfo<ButtonMgr>& c) {
  c.field("name", &ButtonMgr::name)
      .operation("exit", &ButtonMgr::exit)
      .operation("clickYS", &ButtonMgr::clickYS)
      .operation("more", &ButtonMgr::more)
      .operation("clickReward", &ButtonMgr::clickReward)
      .operation("changeLang", &ButtonMgr::changeLang);
}

void ButtonMgr::on_create() {
  owner().set_active(false);
  std::string channel = Constant::instance->getChannel();
  if (shown_on(channel)) owner().set_active(true);
  if (name == BTN::AGE && (channel == "vivo" || channel == "oppo")) show_age();
}

// On "oppo" the kinds MOREGAME, YINSI, KEFU, EXIT and AGE show; on "hw" it is YINSI, EXIT and
// LANG. REWARD and NATIVEICON ignore the channel name.
bool ButtonMgr::shown_on(const std::string& channel) {
  switch (name) {
    case BTN::REWARD:
      return Constant::instance->getReward();
    case BTN::MOREGAME:
      return channel == "oppo";
    case BTN::YINSI:
      return channel != "none" && channel != "overseas";
    case BTN::KEFU:
      return channel == "oppo" || channel == "vivo" || channel == "hwedu";
    case BTN::EXIT:
      return true;
    case BTN::AGE:
      return channel == "vivo" || channel == "oppo";
    case BTN::LANG:
      return channel == "hw";
    case BTN::NATIVEICON:
      return RewardController::Instance->isShowNativeIcon;
  }
  return false;
}

// Under 18 the rating picture for that age replaces the button's text.
void ButtonMgr::show_age() {
  int age = Constant::instance->getAge();
  ObjectRef img = owner().child("img");
  if (age >= 18) {
    img->set_active(false);
    return;
  }
  owner().child("Text")->set_active(false);
  TextureRef picture;
  try {
    picture = runtime().assets().picture("My/Textrues/" + std::to_string(age));
  } catch (const DataError&) {
    // A picture that cannot be loaded leaves the image without one and does not stop the button's
    // creation.
    picture = nullptr;
  }
  img->require<Image>().set_picture(picture);
}

void ButtonMgr::exit() {
  Constant::instance->exit();
}

void ButtonMgr::clickYS() {
  Constant::instance->clickYS();
}

void ButtonMgr::more() {
  Constant::instance->moreGame();
}

void ButtonMgr::clickReward() {
  // Off Android, openVideo runs this action at once.
  Constant::instance->openVideo([] { runtime().log().info("激励回调成功"); });
}

void ButtonMgr::changeLang() {
  ProfileStore& store = runtime().store();
  // Any stored text other than "zh" switches to "zh". The choice is saved before it is applied.
  std::string language = store.read_text(keys::language) == "zh" ? "en" : "zh";
  store.write_text(keys::language, language);
  LocalizationManager::GetInstance().setLang(language);
}

}  // namespace furrow::game
