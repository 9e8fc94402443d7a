/*
 * Decides from two constant tables which functions a button accepts. Both public functions take
 * their table from ListFor, so the check and the returned list stay in step; only the check also
 * maps by-name codes to their by-id form.
 */
#include "model/AllowedFunctions.h"

#include "model/ButtonFunction.h"
#include "model/MouseButtonId.h"

#include <array>
#include <span>

namespace {

constexpr std::array kOrdinaryFunctions = {
    BF_CLICK,   BF_MENU,     BF_UNIVERSAL_SCROLL, BF_DOUBLE_CLICK, BF_MACRO,   BF_STAGE_UP,  BF_STAGE_DOWN,
    BF_FORWARD, BF_BACKWARD, BF_ONTHEFLY_DPI,     BF_SINGLE_KEY,   BF_PROFILE, BF_SCROLL_UP, BF_SCROLL_DOWN,
    BF_OFF,     BF_DEFAULT,
};

constexpr std::array kWheelFunctions = {
    BF_MACRO, BF_STAGE_UP, BF_STAGE_DOWN, BF_SCROLL_UP, BF_SCROLL_DOWN, BF_OFF,
};

std::span<const ButtonFunction> ListFor(int button)
{
    // The returned span refers to a table with static lifetime, so it stays valid after the
    // return.
    if (button == MOUSEBTN_WHEEL_UP || button == MOUSEBTN_WHEEL_DOWN)
        return kWheelFunctions;
    return kOrdinaryFunctions;
}

// The by-id function whose list entry also admits this by-name function, or the function itself.
int64_t ByIdForm(uint32_t function)
{
    switch (function) {
    case BF_MACRO_BY_NAME: return BF_MACRO;
    case BF_PROFILE_BY_NAME: return BF_PROFILE;
    case BF_LAUNCH_BY_NAME: return BF_LAUNCH;
    default: return function;
    }
}

}  // namespace

bool IsFunctionAllowedForButton(uint32_t function, int button)
{
    // The 64-bit type keeps an unsigned code positive: 0xFFFFFFFF stays 4294967295 and can't equal
    // a negative code such as BF_NONE.
    const int64_t wanted = ByIdForm(function);
    for (ButtonFunction entry : ListFor(button)) {
        if (entry == wanted)
            return true;
    }
    return false;
}

std::vector<int> AllowedFunctionsForButton(int button)
{
    const auto list = ListFor(button);
    return std::vector<int>(list.begin(), list.end());
}
