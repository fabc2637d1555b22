#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.hpp"

namespace furrow {

// Items by slot index and generation: a freed slot is reused with a new generation, so an old
// id never reaches the new item. Slot 0 is never used, so a zero id means "none".
template <class Item>
class SlotTable {
 public:
  SlotTable() : slots_(1) {}

  SlotId add(Item item) {
    std::uint32_t index;
    if (free_.empty()) {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      index = free_.back();
      free_.pop_back();
    }
    slots_[index].item = std::move(item);
    return {index, slots_[index].generation};
  }

  // The item of a live id, or nullptr.
  const Item* find(SlotId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? &slot.item : nullptr;
  }

  // Frees the slot of a live id. A zero, stale or out-of-range id frees nothing and answers
  // false: removing twice must not free the slot's next item, nor list the slot free twice.
  [[nodiscard]] bool remove(SlotId id) {
    if (!find(id)) return false;
    Slot& slot = slots_[id.index];
    slot.item = Item{};
    slot.generation++;
    free_.push_back(id.index);
    return true;
  }

 private:
  struct Slot {
    Item item{};
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace furrow
