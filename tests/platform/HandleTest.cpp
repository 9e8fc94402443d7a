/*
 * Checks the ownership rules of the handle wrapper on real event objects, asking the system
 * whether the raw handle is still open.
 */
#include "platform/Handle.h"

#include <gtest/gtest.h>

namespace {

// GetHandleInformation fails on a closed handle, so this works without touching the wrapper.
bool IsOpenHandle(HANDLE h)
{
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}

TEST(CHandle, ClosesWhatItOwnsOnceAndTreatsBothInvalidFormsAsNone)
{
    HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    {
        CHandle event(raw);
        ASSERT_TRUE(event);
        CHandle moved = std::move(event);
        EXPECT_FALSE(event);
        EXPECT_EQ(raw, moved.Get());
        EXPECT_TRUE(IsOpenHandle(raw));
    }
    EXPECT_FALSE(IsOpenHandle(raw));

    for (HANDLE none : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        // Nothing is owned in either case, yet Close still reports success.
        CHandle h(none);
        EXPECT_FALSE(h.IsValid());
        EXPECT_TRUE(h.Close());
    }
}

TEST(CHandle, DetachGivesUpOwnershipAndResetClosesThePrevious)
{
    CHandle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE kept = first.Detach();
    EXPECT_FALSE(first);
    EXPECT_TRUE(IsOpenHandle(kept));

    CHandle owner(kept);
    // Reset closes kept, which owner took over above, and then owns the new event.
    owner.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_FALSE(IsOpenHandle(kept));
    EXPECT_TRUE(owner);
}

}  // namespace
