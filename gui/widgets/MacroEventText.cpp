/*
 * Turns a stored macro event into what its row shows: a kind chosen from its type and key state,
 * and a text built from its packed values. MacroEventText picks the key, mouse or pause wording by
 * type. An event of another type gives MACROROW_NONE and an empty text.
 */
#include "gui/widgets/MacroEventText.h"

#include <array>
#include <string>

#include "gui/KeyStroke.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/widgets/WidgetText.h"

namespace {

// By button number: 0 has no button, 12 to 23 are the thumb keys.
constexpr std::array<const wchar_t*, 24> kButtonNameKeys = {
    L"<null>",      L"$LeftButton", L"$RightButton",   L"$Wheel",         L"$RightSideButton1", L"$RightSideButton2",
    L"$Button5",    L"$Button4",    L"$CenterButton1", L"$CenterButton2", L"$ScrollUp",         L"$ScrollDown",
    L"$ThumbGrid1", L"$ThumbGrid2", L"$ThumbGrid3",    L"$ThumbGrid4",    L"$ThumbGrid5",       L"$ThumbGrid6",
    L"$ThumbGrid7", L"$ThumbGrid8", L"$ThumbGrid9",    L"$ThumbGrid10",   L"$ThumbGrid11",      L"$ThumbGrid12",
};

CString KeyText(const MacroEvent& e)
{
    // value1 packs the scan code in its low word and the virtual key in its high word: 0x0041001E
    // gives scan 0x1E and vk 0x41.
    uint16_t scan = static_cast<uint16_t>(e.value1 & 0xFFFF);
    uint16_t vk = static_cast<uint16_t>((e.value1 >> 16) & 0xFFFF);
    bool extended = ((e.value2 >> 8) & KEYFLAG_EXTENDED) != 0;
    std::wstring name;
    if (!KeyStroke::GetKeyName(vk, name, scan, extended))
        return CString();
    return CString(name);
}

}  // namespace

MacroRowKind KindOfMacroEvent(const MacroEvent& e)
{
    switch (e.type) {
    // Only the low byte is the key state, since the flags KeyText reads sit above it; a state
    // other than KEYSTATE_UP counts as down.
    case MACROEVENT_KEY: return (e.value2 & 0xFF) == KEYSTATE_UP ? MACROROW_KEYUP : MACROROW_KEYDOWN;
    case MACROEVENT_MOUSE: return MACROROW_MOUSE;
    case MACROEVENT_DELAY: return MACROROW_PAUSE;
    default: return MACROROW_NONE;
    }
}

const wchar_t* MouseButtonNameKey(int32_t button)
{
    return button >= 0 && button < static_cast<int32_t>(kButtonNameKeys.size()) ? kButtonNameKeys[button]
                                                                                : kButtonNameKeys[0];
}

CString PauseText(int32_t milliseconds)
{
    CString text;
    // Dividing by 1000.0 keeps the fraction: 1250 shows as 1.250.
    text.Format(L"%.3f %s", milliseconds / 1000.0, TranslateOr(g_pLangTable, L"$secondsdelay", L"").GetString());
    return text;
}

CString MacroEventText(const MacroEvent& e)
{
    switch (e.type) {
    case MACROEVENT_KEY: return KeyText(e);
    case MACROEVENT_MOUSE: {
        // The suffix is joined before translating, so button 1 released looks up "$LeftButtonUp"
        // as one key.
        CString key = CString(MouseButtonNameKey(e.value1)) + (e.value2 == KEYSTATE_UP ? L"Up" : L"Down");
        return TranslateText(key);
    }
    case MACROEVENT_DELAY: return PauseText(e.value1);
    default: return CString();
    }
}
