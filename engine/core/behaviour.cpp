/*
 * Holds no logic of its own: each call passes this behaviour on to the runtime, which keeps the
 * lists of sequences and timed calls.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/runtime.hpp"

namespace furrow {

void Behaviour::set_enabled(bool enabled) {
  runtime().set_enabled(*this, enabled);
}

void Behaviour::start_sequence(Sequence sequence) {
  runtime().start_sequence(*this, std::move(sequence));
}

void Behaviour::stop_sequences() {
  runtime().stop_sequences(*this);
}

void Behaviour::invoke(std::string_view operation, double delay) {
  runtime().invoke(*this, std::string(operation), delay);
}

}  // namespace furrow
