/*
 * Counts a pretend video down in real time; the stored action doubles as the playing flag, so
 * clearing it ends the video.
 */
#include "app/stand_in_video.hpp"

#include <cmath>

namespace furrow {

void StandInVideo::start(std::function<void()> watched) {
  watched_ = std::move(watched);
  left_ = length_seconds;
}

void StandInVideo::advance(double seconds) {
  if (!playing()) return;
  left_ -= seconds;
  if (left_ > 0) return;
  // Taken out before close() clears the member, so the action runs with the video already over and
  // can start another.
  auto watched = std::move(watched_);
  close();
  watched();
}

void StandInVideo::tap(glm::vec2 at) {
  const Rect& r = close_button;
  if (at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height) close();
}

int StandInVideo::countdown() const {
  return playing() ? static_cast<int>(std::ceil(left_)) : 0;
}

std::string StandInVideo::caption() const {
  return "Rewarded video: watch to the end for the reward";
}

}  // namespace furrow
