/*
 * Checks how a KeyStroke is filled from raw keyboard input, from window key messages and from a
 * stored macro event, and how it is packed back into one. Small builders make the Windows
 * structures, and the tests pass them to a KeyStroke and compare its fields. The two input paths
 * give opposite meanings to their result: FromRawInput returns true for a real key event, while
 * FromKeyMessage returns true when the message is to be swallowed. Expected key names are asked
 * from the keyboard layout in use, so they aren't tied to one language, but the modifier test does
 * depend on what the layout types.
 */
#include <gtest/gtest.h>

#include <array>

#include "gui/KeyStroke.h"

namespace {

RAWKEYBOARD Raw(USHORT makeCode, USHORT flags, USHORT vkey)
{
    RAWKEYBOARD raw{};
    raw.MakeCode = makeCode;
    raw.Flags = flags;
    raw.VKey = vkey;
    return raw;
}

// Packs the lParam of a key message: repeat count 1 in the low word, the scan code from bit 16,
// then the extended bit 24, the Alt context bit 29 and the previous-state bit 30. Scan code 0x1D
// with the extended bit gives 0x011D0001.
LPARAM KeyLParam(UINT scan, bool extended, bool altContext = false, bool repeat = false)
{
    return 1 | LPARAM(scan) << 16 | (extended ? LPARAM(1) << 24 : 0) | (altContext ? LPARAM(1) << 29 : 0) |
           (repeat ? LPARAM(1) << 30 : 0);
}

MSG KeyMsg(UINT message, WPARAM vk, LPARAM lParam)
{
    MSG msg{};
    msg.message = message;
    msg.wParam = vk;
    msg.lParam = lParam;
    return msg;
}

// The result of GetKeyName is dropped, so a failed lookup shows up as an empty name. A test that
// compares with it should also check that the name isn't empty.
std::wstring NameOf(uint16_t vk, uint16_t scan, bool extended)
{
    std::wstring name;
    KeyStroke::GetKeyName(vk, name, scan, extended);
    return name;
}

TEST(KeyStrokeRaw, TellsRealKeyEventsFromPrefixesAndFillsTheRecord)
{
    struct Case {
        const char* name;
        RAWKEYBOARD raw;
        bool real;
        uint8_t state;
        uint8_t flags;
    };
    // A rejected event still fills the record, which is why the last three rows carry expected
    // fields too. The state follows the break flag alone, and E1 does not count as extended.
    const std::array<Case, 6> cases = {{
        {"key down", Raw(0x1E, RI_KEY_MAKE, 'A'), true, KEYSTATE_DOWN, 0},
        {"key up", Raw(0x1E, RI_KEY_BREAK, 'A'), true, KEYSTATE_UP, 0},
        {"extended", Raw(0x1D, RI_KEY_E0, VK_CONTROL), true, KEYSTATE_DOWN, KEYFLAG_EXTENDED},
        {"zero make code", Raw(0, RI_KEY_MAKE, 'A'), false, KEYSTATE_DOWN, 0},
        {"E1 sequence", Raw(0x1D, RI_KEY_E1, VK_PAUSE), false, KEYSTATE_DOWN, 0},
        {"fake shift", Raw(0x2A, RI_KEY_E0 | RI_KEY_BREAK, 255), false, KEYSTATE_UP, KEYFLAG_EXTENDED},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case keeps values from the previous case from hiding a field that
        // was not written.
        KeyStroke key;
        EXPECT_EQ(key.FromRawInput(&c.raw), c.real);
        EXPECT_EQ(key.scanCode, c.raw.MakeCode);
        EXPECT_EQ(key.curScanCode, c.raw.MakeCode);
        EXPECT_EQ(key.state, c.state);
        EXPECT_EQ(key.flags, c.flags);
    }
    KeyStroke key;
    EXPECT_FALSE(key.FromRawInput(nullptr));
}

TEST(KeyStrokeRaw, NoVirtualKeyKeepsThePreviousOneAndNamesComeFromTheLayout)
{
    KeyStroke key;
    RAWKEYBOARD first = Raw(0x1E, RI_KEY_MAKE, 'A');
    ASSERT_TRUE(key.FromRawInput(&first));
    EXPECT_EQ(key.virtualKey, 'A');
    EXPECT_EQ(key.name, NameOf('A', 0x1E, false));
    EXPECT_FALSE(key.name.empty());
    // Virtual key 255 stands for "none". The event is still real and its scan code is taken over,
    // but both virtual key fields keep 'A' from the first event.
    RAWKEYBOARD second = Raw(0x30, RI_KEY_MAKE, 255);
    EXPECT_TRUE(key.FromRawInput(&second));
    EXPECT_EQ(key.virtualKey, 'A');
    EXPECT_EQ(key.curVirtualKey, 'A');
    EXPECT_EQ(key.scanCode, 0x30);
}

TEST(KeyStrokeMessage, SwallowsRepeatsAndTheListedKeyDowns)
{
    KeyStroke key;
    // An arbitrary marker that shows whether the call below wrote to the record.
    key.scanCode = 77;
    // Bit 30 says the key was already down, which makes this an auto-repeat. It is swallowed
    // before anything is stored.
    MSG repeat = KeyMsg(WM_KEYDOWN, 'A', KeyLParam(0x1E, false, false, true));
    EXPECT_TRUE(key.FromKeyMessage(&repeat));
    EXPECT_EQ(key.scanCode, 77);  // untouched

    MSG spaceDown = KeyMsg(WM_KEYDOWN, VK_SPACE, KeyLParam(0x39, false));
    EXPECT_TRUE(key.FromKeyMessage(&spaceDown));
    EXPECT_EQ(key.scanCode, 0x39);  // swallowed, but filled
    EXPECT_EQ(key.state, KEYSTATE_DOWN);

    // The release of the same key passes through, so swallowing applies to the press and not to
    // the key as such.
    MSG spaceUp = KeyMsg(WM_KEYUP, VK_SPACE, KeyLParam(0x39, false));
    EXPECT_FALSE(key.FromKeyMessage(&spaceUp));
    EXPECT_EQ(key.state, KEYSTATE_UP);

    MSG letter = KeyMsg(WM_KEYDOWN, 'A', KeyLParam(0x1E, false));
    EXPECT_FALSE(key.FromKeyMessage(&letter));
    EXPECT_EQ(key.name, NameOf('A', 0x1E, false));

    MSG sysDown = KeyMsg(WM_SYSKEYDOWN, VK_SPACE, KeyLParam(0x39, false, true));
    EXPECT_FALSE(key.FromKeyMessage(&sysDown));  // only WM_KEYDOWN swallows the listed keys
    EXPECT_TRUE(key.flags & KEYFLAG_ALT);

    // A message that is not a key press or release is reported as swallowed as well.
    MSG other = KeyMsg(WM_CHAR, 'a', 0);
    EXPECT_TRUE(key.FromKeyMessage(&other));
}

TEST(KeyStrokeMessage, MakesModifierAndEnterKeysSideSpecific)
{
    struct Case {
        const char* name;
        WPARAM vk;
        UINT scan;
        bool extended;
        uint16_t virtualKey;
    };
    // Control and Alt get their side from the extended bit, but Shift gets it from the scan code:
    // 42 is left, 54 is right, and any other code, such as 0x2B here, leaves the general VK_SHIFT.
    // The extended Enter becomes VK_SEPARATOR, which keeps it apart from the main one.
    const std::array<Case, 8> cases = {{
        {"left control", VK_CONTROL, 0x1D, false, VK_LCONTROL},
        {"right control", VK_CONTROL, 0x1D, true, VK_RCONTROL},
        {"left shift", VK_SHIFT, 42, false, VK_LSHIFT},
        {"right shift", VK_SHIFT, 54, false, VK_RSHIFT},
        {"shift of another scan code", VK_SHIFT, 0x2B, false, VK_SHIFT},
        {"left alt", VK_MENU, 0x38, false, VK_LMENU},
        {"right alt", VK_MENU, 0x38, true, VK_RMENU},
        {"keypad enter", VK_RETURN, 0x1C, true, VK_SEPARATOR},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyStroke key;
        MSG msg = KeyMsg(WM_KEYDOWN, c.vk, KeyLParam(c.scan, c.extended));
        EXPECT_FALSE(key.FromKeyMessage(&msg));
        EXPECT_EQ(key.virtualKey, c.virtualKey);
        EXPECT_EQ(key.curVirtualKey, c.virtualKey);
        EXPECT_EQ(key.scanCode, c.scan);
        EXPECT_EQ((key.flags & KEYFLAG_EXTENDED) != 0, c.extended);
    }
}

// The flags come from the layout and not from keys held down: no modifier is pressed here, yet the
// letter gets Shift. F5 types no character and gets none.
TEST(KeyStrokeMessage, AddsTheModifiersThatTypeTheKeysCharacter)
{
    KeyStroke key;
    MSG f5 = KeyMsg(WM_KEYDOWN, VK_F5, KeyLParam(0x3F, false));
    EXPECT_FALSE(key.FromKeyMessage(&f5));
    EXPECT_EQ(key.flags, 0);
    // This expects a layout that types 1 without Shift; on one that needs Shift for digits, the
    // check would not hold.
    MSG digit = KeyMsg(WM_KEYDOWN, '1', KeyLParam(0x02, false));
    key.FromKeyMessage(&digit);
    EXPECT_EQ(key.flags, 0);
    // The layout's character of a letter key is the capital, which the layout types with Shift.
    MSG letter = KeyMsg(WM_KEYDOWN, 'A', KeyLParam(0x1E, false));
    key.FromKeyMessage(&letter);
    EXPECT_EQ(key.flags, KEYFLAG_SHIFT);
}

TEST(KeyStrokeHead, RoundTripsThroughAKeyEvent)
{
    // The middle value holds the scan code in its low word and the virtual key in its high word.
    // State and flags share the low 16 bits of the last value.
    MacroEvent e{MACROEVENT_KEY, 30 | 0x41 << 16, 0x1FF};
    KeyStroke key;
    key.SetHead(e);
    EXPECT_EQ(key.scanCode, 30);
    EXPECT_EQ(key.virtualKey, 0x41);
    EXPECT_EQ(key.state, KEYSTATE_DOWN);
    EXPECT_EQ(key.flags, KEYFLAG_EXTENDED);
    EXPECT_EQ(key.ToMacroEvent(), e);

    // Both 16-bit values have their top bit set, so a sign extension while packing or unpacking
    // would spoil the other half and show up here.
    key.scanCode = 0xE053;
    key.virtualKey = 0xFFFF;
    key.state = KEYSTATE_UP;
    key.flags = 0x0F;
    KeyStroke back;
    back.SetHead(key.ToMacroEvent());
    EXPECT_EQ(back.scanCode, 0xE053);
    EXPECT_EQ(back.virtualKey, 0xFFFF);
    EXPECT_EQ(back.state, KEYSTATE_UP);
    EXPECT_EQ(back.flags, 0x0F);
    EXPECT_EQ(static_cast<uint32_t>(key.ToMacroEvent().value2) >> 16, 0u);
}

TEST(KeyStrokeName, FailsWithoutANameAndLeavesTheTextAlone)
{
    // The marker text proves that a failed lookup does not clear or overwrite the caller's string.
    std::wstring name = L"kept";
    EXPECT_FALSE(KeyStroke::GetKeyName(0, name, 0, false));
    EXPECT_EQ(name, L"kept");
    EXPECT_TRUE(KeyStroke::GetKeyName(VK_ESCAPE, name, 0x01, false));
    EXPECT_NE(name, L"kept");
    EXPECT_LT(name.size(), 40u);
}

}  // namespace
