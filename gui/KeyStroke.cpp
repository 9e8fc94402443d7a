#include "gui/KeyStroke.h"

#include <algorithm>
#include <array>

namespace {

constexpr USHORT kNoVirtualKey = 255;
constexpr LPARAM kRepeatBit = LPARAM(1) << 30;
constexpr LPARAM kContextBit = LPARAM(1) << 29;
constexpr LPARAM kExtendedBit = LPARAM(1) << 24;
constexpr uint16_t kLeftShiftScan = 42;
constexpr uint16_t kRightShiftScan = 54;
constexpr uint16_t kVkAbntC2 = 194;  // the second extra key of Brazilian keyboards: named as an extended key

// Key-downs that the capture fields leave to the default handling (they move the caret or edit).
constexpr std::array<uint16_t, 15> kSwallowedKeyDowns = {
    VK_BACK,  VK_TAB,  VK_PAUSE, VK_CAPITAL, VK_SPACE, VK_HOME,    VK_LEFT,   VK_UP,
    VK_RIGHT, VK_DOWN, VK_LWIN,  VK_RWIN,    VK_APPS,  VK_NUMLOCK, VK_SCROLL,
};

uint16_t SideSpecific(uint16_t vk, uint16_t scan, bool extended)
{
    switch (vk) {
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    case VK_SHIFT: return scan == kLeftShiftScan ? VK_LSHIFT : scan == kRightShiftScan ? VK_RSHIFT : VK_SHIFT;
    case VK_RETURN: return extended ? VK_SEPARATOR : VK_RETURN;  // the keypad Enter
    default: return vk;
    }
}

// The modifiers that type the key's character in the active layout. Keys without a character (function keys,
// arrows) add nothing: VkKeyScanEx would answer -1, whose high byte would claim every modifier.
uint8_t ModifiersOfCharacter(uint16_t vk)
{
    UINT ch = ::MapVirtualKeyExW(vk, MAPVK_VK_TO_CHAR, nullptr) & 0xFFFF;
    if (ch == 0)
        return 0;
    SHORT scan = ::VkKeyScanExW(static_cast<WCHAR>(ch), nullptr);
    if (scan == -1)
        return 0;
    uint8_t shiftState = static_cast<uint8_t>(static_cast<uint16_t>(scan) >> 8);
    uint8_t flags = 0;
    if (shiftState & 1)
        flags |= KEYFLAG_SHIFT;
    if (shiftState & 2)
        flags |= KEYFLAG_CTRL;
    if (shiftState & 4)
        flags |= KEYFLAG_ALT;
    return flags;
}

}  // namespace

bool KeyStroke::FromRawInput(const RAWKEYBOARD* raw)
{
    if (raw == nullptr)
        return false;
    scanCode = virtualKey = 0;
    state = flags = 0;
    curScanCode = scanCode = raw->MakeCode;
    if (raw->VKey != kNoVirtualKey)
        curVirtualKey = raw->VKey;
    virtualKey = curVirtualKey;
    flags = (raw->Flags & RI_KEY_E0) ? KEYFLAG_EXTENDED : 0;
    state = (raw->Flags & RI_KEY_BREAK) ? KEYSTATE_UP : KEYSTATE_DOWN;
    // Emptied first so that a key without a name does not show the previous key's name.
    name.clear();
    GetKeyName(virtualKey, name, scanCode, flags & KEYFLAG_EXTENDED);
    bool fakeShift = (raw->Flags & RI_KEY_E0) && raw->VKey == kNoVirtualKey;
    return raw->MakeCode != 0 && !(raw->Flags & RI_KEY_E1) && !fakeShift;
}

BOOL KeyStroke::FromKeyMessage(const MSG* msg)
{
    if (msg == nullptr)
        return TRUE;
    bool down;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (msg->lParam & kRepeatBit)
            return TRUE;
        down = true;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: down = false; break;
    default: return TRUE;
    }
    curVirtualKey = static_cast<uint16_t>(msg->wParam & 0xFFFF);
    BOOL swallow = msg->message == WM_KEYDOWN && std::find(kSwallowedKeyDowns.begin(), kSwallowedKeyDowns.end(),
                                                           curVirtualKey) != kSwallowedKeyDowns.end();
    name.clear();
    FromKeyFlags(msg->lParam, down);
    return swallow;
}

void KeyStroke::FromKeyFlags(LPARAM lParam, bool down)
{
    curScanCode = static_cast<uint16_t>((lParam >> 16) & 0xFF);
    bool extended = (lParam & kExtendedBit) != 0;
    curVirtualKey = SideSpecific(curVirtualKey, curScanCode, extended);
    scanCode = curScanCode;
    virtualKey = curVirtualKey;
    state = down ? KEYSTATE_DOWN : KEYSTATE_UP;
    flags = extended ? KEYFLAG_EXTENDED : 0;
    if (lParam & kContextBit)
        flags |= KEYFLAG_ALT;
    flags |= ModifiersOfCharacter(virtualKey);
    GetKeyName(virtualKey, name, scanCode, flags & KEYFLAG_EXTENDED);
}

bool KeyStroke::GetKeyName(uint16_t vk, std::wstring& out, uint16_t scan, bool extended)
{
    // Bit 25 ("don't care" about left and right) stays clear, so left and right keys have their own names.
    LONG lParam = static_cast<LONG>(scan) << 16;
    if (extended || vk == VK_NUMLOCK || vk == kVkAbntC2)
        lParam |= 1 << 24;
    wchar_t buffer[40] = {};
    int length = ::GetKeyNameTextW(lParam, buffer, static_cast<int>(std::size(buffer)));
    if (length <= 0)
        return false;
    out.assign(buffer, static_cast<size_t>(length));
    return true;
}

MacroEvent KeyStroke::ToMacroEvent() const
{
    return {MACROEVENT_KEY, static_cast<int32_t>(scanCode | static_cast<uint32_t>(virtualKey) << 16),
            static_cast<int32_t>(state | static_cast<uint32_t>(flags) << 8)};
}

void KeyStroke::SetHead(const MacroEvent& e)
{
    uint32_t v1 = static_cast<uint32_t>(e.value1);
    uint32_t v2 = static_cast<uint32_t>(e.value2);
    scanCode = static_cast<uint16_t>(v1 & 0xFFFF);
    virtualKey = static_cast<uint16_t>(v1 >> 16);
    state = static_cast<uint8_t>(v2 & 0xFF);
    flags = static_cast<uint8_t>((v2 >> 8) & 0xFF);
}
