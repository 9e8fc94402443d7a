// What the macro event editor shows for an event: its row kind (the row's item data, which picks the icon) and
// its text. Texts are made when drawn, so they follow the current language.
#pragma once

#include "gui/base/MacroEvent.h"
#include "platform/CString.h"

enum MacroRowKind : int {
    MACROROW_KEYDOWN = 0,
    MACROROW_KEYUP = 1,
    MACROROW_PAUSE = 2,
    MACROROW_MOUSE = 4,
    MACROROW_NONE = -1,  // an event of another type: never shown
};

MacroRowKind KindOfMacroEvent(const MacroEvent& e);
// Key: the key's name in the active keyboard layout (empty without one). Mouse: the translation of the button's
// name key with "Up" or "Down". Pause: seconds with three decimals and the translation of "$secondsdelay".
CString MacroEventText(const MacroEvent& e);
CString PauseText(int32_t milliseconds);
// The button's name key ("$LeftButton", ...); "<null>" for a number without a name.
const wchar_t* MouseButtonNameKey(int32_t button);
