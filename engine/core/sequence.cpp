/*
 * Suspending a sequence stores its wait in the promise as an absolute deadline on the chosen
 * clock, beside the current frame number.
 */
#include "engine/core/sequence.hpp"

#include "engine/core/runtime.hpp"

namespace furrow {

void WaitAwaiter::await_suspend(Sequence::Handle handle) const noexcept {
  const Time& time = runtime().time();
  Wait& wait = handle.promise().wait;
  wait.clock = clock;
  wait.after_frame = time.frame;
  wait.until = (clock == Wait::Clock::real ? time.real_now : time.scaled_now) + seconds;
}

}  // namespace furrow
