/*
 * Looks up built-in keyboard macros by name and compares the key events they append or the names
 * they report. The vocabulary is built once before the first case, and the cases then read one
 * shared global list.
 */
#include "model/PredefinedMacroList.h"

#include "gui/base/GuiVocabulary.h"

#include <gtest/gtest.h>

namespace {

class PredefinedMacroListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildGuiVocabulary(); }
};

MacroEvent Key(uint16_t vk, uint16_t scan, bool down)
{
    // The virtual key goes in the high 16 bits and the scan code in the low 16, so 0xA2 and 0x1D
    // give 0x00A2001D.
    return MacroEvent{MACROEVENT_KEY, vk << 16 | scan, down ? 0xFF : 0x01};
}

TEST_F(PredefinedMacroListTest, ZoomOutIsControlMinus)
{
    MacroEventList events;
    // The list spells this name in lower case, so the lookup ignores case.
    EXPECT_EQ(g_predefinedMacros.GetEvents(L"$ZoomOut", events), 1);
    // Keys are released in reverse order, so minus goes up while Control is still held.
    const MacroEventList expected = {Key(0xA2, 0x1D, true), Key(0xBD, 0x0C, true), Key(0xBD, 0x0C, false),
                                     Key(0xA2, 0x1D, false)};
    EXPECT_EQ(events, expected);
}

TEST_F(PredefinedMacroListTest, WindowsKeyIsExtended)
{
    MacroEventList events;
    g_predefinedMacros.GetEvents(L"$lockpc", events);
    ASSERT_EQ(events.size(), 4u);
    // The Windows key carries an extra 0x100 in its down and up values, which Key cannot produce.
    EXPECT_EQ(events[0], (MacroEvent{MACROEVENT_KEY, 0x5B << 16 | 0x5B, 0x1FF}));
    EXPECT_EQ(events[1], Key(0x4C, 0x26, true));
    EXPECT_EQ(events[3], (MacroEvent{MACROEVENT_KEY, 0x5B << 16 | 0x5B, 0x101}));
}

TEST_F(PredefinedMacroListTest, OtherNamesLeaveTheListAlone)
{
    const MacroEventList before = {MacroEvent{MACROEVENT_DELAY, 50, 50}};
    for (const wchar_t* name : {L"$menu", L"", L"cut"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        MacroEventList events = before;
        // These names also return 1, so the result does not tell a hit from a miss.
        EXPECT_EQ(g_predefinedMacros.GetEvents(name, events), 1);
        EXPECT_EQ(events, before);
    }
}

TEST_F(PredefinedMacroListTest, NamesAreTheLanguageKeysOfEachSet)
{
    std::vector<CString> names = {L"stale"};
    g_predefinedMacros.GetNames2(names);
    const std::vector<CString> set2 = {L"$swapwindows", L"$closewindow", L"$lockpc", L"$openexplorer",
                                       L"$run",         L"$showdesktop", L"$zoomin", L"$zoomout"};
    EXPECT_EQ(names, set2);

    // The vector still holds eight names here; a size of nine shows that they are replaced, not
    // extended.
    g_predefinedMacros.GetNames1(names);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), L"$cut");
    EXPECT_EQ(names.back(), L"$save");
}

}  // namespace
