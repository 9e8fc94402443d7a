/*
 * Translates raw-input button flags into a button number and edge through a table that is filled
 * once during static initialisation and then only searched.
 */
#include "gui/base/RawMouseButtonMap.h"

#include <windows.h>

RawMouseButtonTable RawMouseButtonMap;

namespace {

bool g_rawMouseButtonMapFilled = false;
// Lookups return a reference, so the answer for a miss needs an object that outlives the call.
const RawMouseButton kNoButton{};

// Fills the map during static initialisation, after the map itself (same translation unit, later definition).
const bool g_rawMouseButtonMapFilledAtStart = (FillRawMouseButtonMap(), true);

}  // namespace

void FillRawMouseButtonMap()
{
    if (g_rawMouseButtonMapFilled)
        return;
    g_rawMouseButtonMapFilled = true;
    RawMouseButtonMap = {
        {RI_MOUSE_LEFT_BUTTON_DOWN, {1, 0xFF}},   {RI_MOUSE_LEFT_BUTTON_UP, {1, 0x01}},
        {RI_MOUSE_RIGHT_BUTTON_DOWN, {2, 0xFF}},  {RI_MOUSE_RIGHT_BUTTON_UP, {2, 0x01}},
        {RI_MOUSE_MIDDLE_BUTTON_DOWN, {3, 0xFF}}, {RI_MOUSE_MIDDLE_BUTTON_UP, {3, 0x01}},
        {RI_MOUSE_BUTTON_4_DOWN, {4, 0xFF}},      {RI_MOUSE_BUTTON_4_UP, {4, 0x01}},
        {RI_MOUSE_BUTTON_5_DOWN, {5, 0xFF}},      {RI_MOUSE_BUTTON_5_UP, {5, 0x01}},
    };
}

const RawMouseButton& LookupRawMouseButton(uint16_t flag)
{
    // The flag is matched as a whole, not bit by bit: left down with right down is 0x0005, which
    // has no row.
    auto it = RawMouseButtonMap.find(flag);
    return it == RawMouseButtonMap.end() ? kNoButton : it->second;
}
