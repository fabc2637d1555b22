/*
 * Checks that a SlotTable id, an index with a generation, removes only the item it was given for.
 * Freed slots are used again, so an old id can share its index with a newer item.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/slot_table.hpp"

namespace furrow {
namespace {

TEST(SlotTables, RemovingAnIdThatIsNotLiveFreesNothing) {
  SlotTable<std::string> table;
  SlotId freed = table.add("old");
  ASSERT_TRUE(table.remove(freed));
  SlotId live = table.add("live");
  ASSERT_EQ(live.index, freed.index) << "the freed slot is reused";
  struct Case {
    const char* what;
    SlotId id;
  };
  const Case cases[] = {
      {"the stale id of the slot's last item", freed},
      {"zero id", {}},
      {"zero generation of a live slot", {live.index, 0}},
      {"index out of range", {live.index + 100, live.generation}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(table.remove(c.id));
    ASSERT_NE(table.find(live), nullptr);
    EXPECT_EQ(*table.find(live), "live");
  }
}

TEST(SlotTables, RemovingTwiceListsTheSlotFreeOnce) {
  SlotTable<std::string> table;
  SlotId id = table.add("a");
  EXPECT_TRUE(table.remove(id));
  EXPECT_FALSE(table.remove(id));
  // Had the second removal listed the slot again, both items would get the same slot and "c" would
  // replace "b".
  SlotId first = table.add("b");
  SlotId second = table.add("c");
  EXPECT_NE(first.index, second.index);
  EXPECT_EQ(*table.find(first), "b");
  EXPECT_EQ(*table.find(second), "c");
}

}  // namespace
}  // namespace furrow
