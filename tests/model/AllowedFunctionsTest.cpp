/*
 * Checks which functions a mouse button accepts, first as single yes or no answers from
 * IsFunctionAllowedForButton, then as the full ordered lists from AllowedFunctionsForButton. The
 * left button and the last thumb button share one long list, while the wheel gets a short one, so
 * most refusals in the case table concern the wheel or functions refused even on the left button.
 */
#include "model/AllowedFunctions.h"

#include "model/ButtonFunction.h"
#include "model/MouseButtonId.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct AllowedCase {
    const char* name;
    int button;
    int32_t function;
    bool allowed;
};

TEST(AllowedFunctions, FollowTheButtonsList)
{
    // A by-name function follows its plain counterpart: the wheel takes BF_MACRO_BY_NAME because
    // it takes macros, and refuses BF_PROFILE_BY_NAME, which the right button accepts.
    const std::array cases = {
        AllowedCase{"left click", MOUSEBTN_LEFT, BF_CLICK, true},
        AllowedCase{"side default", MOUSEBTN_SIDE4, BF_DEFAULT, true},
        AllowedCase{"thumb key single key", MOUSEBTN_THUMB_FIRST, BF_SINGLE_KEY, true},
        AllowedCase{"wheel refuses click", MOUSEBTN_WHEEL_UP, BF_CLICK, false},
        AllowedCase{"wheel refuses default", MOUSEBTN_WHEEL_DOWN, BF_DEFAULT, false},
        AllowedCase{"wheel takes macro by name through macro", MOUSEBTN_WHEEL_UP, BF_MACRO_BY_NAME, true},
        AllowedCase{"wheel refuses profile by name", MOUSEBTN_WHEEL_UP, BF_PROFILE_BY_NAME, false},
        AllowedCase{"profile by name through profile", MOUSEBTN_RIGHT, BF_PROFILE_BY_NAME, true},
        AllowedCase{"launch refused", MOUSEBTN_LEFT, BF_LAUNCH, false},
        AllowedCase{"launch by name refused", MOUSEBTN_LEFT, BF_LAUNCH_BY_NAME, false},
        AllowedCase{"unset record refused", MOUSEBTN_LEFT, BF_NONE, false},
        AllowedCase{"special refused", MOUSEBTN_LEFT, BF_SPECIAL, false},
        AllowedCase{"windows action refused", MOUSEBTN_LEFT, WindowsActionFunction(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFunctionAllowedForButton(static_cast<uint32_t>(c.function), c.button), c.allowed);
    }
}

TEST(AllowedFunctions, ListsKeepTheirOrder)
{
    // Vector comparison is sensitive to order, so swapping two entries fails here even though
    // every function is still allowed.
    EXPECT_EQ(AllowedFunctionsForButton(MOUSEBTN_LEFT),
              (std::vector<int>{1, 2, 3, 4, 6, 13, 14, 33, 32, 10, 5, 21, 40, 41, 8, 0}));
    EXPECT_EQ(AllowedFunctionsForButton(MOUSEBTN_THUMB_LAST), AllowedFunctionsForButton(MOUSEBTN_LEFT));
    EXPECT_EQ(AllowedFunctionsForButton(MOUSEBTN_WHEEL_DOWN), (std::vector<int>{6, 13, 14, 40, 41, 8}));
}

}  // namespace
