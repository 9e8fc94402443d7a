/*
 * Checks the list functions for macro events by running them on short lists and comparing whole
 * results. Delay events with small distinct numbers stand for the elements, so an expected list
 * shows the order directly. Positions past the end are part of the contract: they append and still
 * return true.
 */
#include <gtest/gtest.h>

#include <array>

#include "gui/base/MacroEvent.h"

namespace {

MacroEventList Delays(std::initializer_list<int> ms)
{
    MacroEventList list;
    for (int m : ms)
        list.push_back(MakeDelayEvent(m));
    return list;
}

TEST(MacroEventList, InsertsBeforeAfterAndAtTheEnd)
{
    const MacroEventList src = Delays({8, 9});
    struct Case {
        const char* name;
        // Both functions share this signature, so one table covers them. After puts the events at
        // n + 1, At puts them at n: index 0 gives 1, 8, 9, 2, 3 with the first and 8, 9, 1, 2 with
        // the second.
        bool (*insert)(MacroEventList&, size_t, const MacroEventList&);
        MacroEventList list;
        size_t n;
        MacroEventList expected;
    };
    const std::array<Case, 8> cases = {{
        {"after the last appends", InsertMacroEventsAfter, Delays({1, 2, 3}), 2, Delays({1, 2, 3, 8, 9})},
        {"after the first", InsertMacroEventsAfter, Delays({1, 2, 3}), 0, Delays({1, 8, 9, 2, 3})},
        {"after past the end appends", InsertMacroEventsAfter, Delays({1, 2, 3}), 10, Delays({1, 2, 3, 8, 9})},
        {"after into an empty list", InsertMacroEventsAfter, Delays({}), 0, Delays({8, 9})},
        {"at the front", InsertMacroEventsAt, Delays({1, 2}), 0, Delays({8, 9, 1, 2})},
        {"at the middle", InsertMacroEventsAt, Delays({1, 2}), 1, Delays({1, 8, 9, 2})},
        {"at the size appends", InsertMacroEventsAt, Delays({1, 2}), 2, Delays({1, 2, 8, 9})},
        {"at far past the end", InsertMacroEventsAt, Delays({1, 2}), SIZE_MAX, Delays({1, 2, 8, 9})},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroEventList list = c.list;
        EXPECT_TRUE(c.insert(list, c.n, src));
        EXPECT_EQ(list, c.expected);
    }
}

TEST(MacroEventList, InsertsOneEventAndCopiesWholeLists)
{
    MacroEventList list = Delays({1, 2});
    EXPECT_TRUE(InsertMacroEvent(list, 1, MakeMouseEvent(1, 0xFF)));
    // The list has three events by now, so 99 appends at index 3.
    EXPECT_TRUE(InsertMacroEvent(list, 99, MakeMouseEvent(1, 0x01)));
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], (MacroEvent{MACROEVENT_MOUSE, 1, 0xFF}));
    EXPECT_EQ(list[3], (MacroEvent{MACROEVENT_MOUSE, 1, 0x01}));

    MacroEventList dst = Delays({5, 6, 7});
    CopyMacroEvents(dst, list);
    EXPECT_EQ(dst, list);
    // Copying replaces the target, so an empty source empties it.
    CopyMacroEvents(dst, {});
    EXPECT_TRUE(dst.empty());
    // A delay carries its time in both value fields.
    EXPECT_EQ(MakeDelayEvent(250), (MacroEvent{MACROEVENT_DELAY, 250, 250}));
}

}  // namespace
