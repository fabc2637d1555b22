/*
 * Counts the touched pieces tagged "HR" and turns the count into pictures and an ending. Contacts
 * only change the count and its copies; on_frame reads them, so pictures and the panel follow on
 * the next frame. Reaching goal shows com and stops game time.
 */
#include "game/missions/tractor/Harvest.hpp"

#include <sstream>
#include <string>

namespace furrow::game {

namespace {

std::string bool_text(bool value) {
  return value ? "True" : "False";
}

// Shortest plain form: a whole count prints without decimals.
std::string float_text(float value) {
  // Default stream formatting keeps six significant digits, so 12.0f gives "12".
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void Harvest::describe(ClassInfo<Harvest>& c) {
  c.field("temp", &Harvest::temp)
      .field("fil", &Harvest::fil)
      .field("pic", &Harvest::pic)
      .field("pic2", &Harvest::pic2)
      .field("pic3", &Harvest::pic3)
      .field("pic4", &Harvest::pic4)
      .field("pic5", &Harvest::pic5)
      .field("com", &Harvest::com)
      .field("cube", &Harvest::cube);
  c.static_value("count", &Harvest::count);
}

void Harvest::on_start() {
  count = 0;
}

void Harvest::on_trigger(ObjectRef other) {
  GameObject& touched = other.get();
  if (touched.tag() == "HR") gather(touched);
  if (touched.tag() == "g") cube->set_active(false);
}

void Harvest::gather(GameObject& piece) {
  Log& log = runtime().log();
  log.info("Wheat");
  piece.set_active(false);
  ++count;
  // Set by the first piece and not cleared in these methods, so on_frame logs its line every frame
  // from then on.
  fil = true;
  temp = static_cast<float>(count);
  log.info("temp called/...." + float_text(temp));
  log.info("count.....=" + std::to_string(count));
  log.info("fiil called" + bool_text(fil));
}

void Harvest::on_frame() {
  if (count >= goal) {
    com->set_active(true);
    runtime().set_time_scale(0);
  }
  show_progress();
  if (fil) runtime().log().info("fil called in update" + bool_text(fil));
}

// Pictures are only ever shown here, never hidden again.
void Harvest::show_progress() {
  // Steps are independent and the first four are strict: 20 pieces show nothing, 21 show pic, and
  // 56 show pic, pic2 and pic3.
  const struct {
    bool reached;
    ObjectRef& picture;
  } steps[] = {{count > 20, pic},
               {count > 35, pic2},
               {count > 55, pic3},
               {count > 80, pic4},
               {count >= goal, pic5}};
  for (const auto& step : steps) {
    if (step.reached) step.picture->set_active(true);
  }
}

}  // namespace furrow::game
