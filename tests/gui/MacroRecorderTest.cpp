// The rules of the macro event editor that need no window: the pause before a recorded event, the auto-repeat
// filter, which mouse reports are clicks, and what each row shows.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gui/KeyStroke.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/base/RawMouseButtonMap.h"
#include "gui/widgets/MacroEventText.h"
#include "gui/widgets/MacroRecorder.h"

namespace {

// Builds the report Windows would send for one key. RI_KEY_MAKE is 0, so a plain press has Flags
// 0, and the release of an E0 key has both RI_KEY_BREAK and RI_KEY_E0 set.
RAWKEYBOARD Key(USHORT makeCode, bool up, bool e0 = false)
{
    RAWKEYBOARD key{};
    key.MakeCode = makeCode;
    key.Flags = static_cast<USHORT>((up ? RI_KEY_BREAK : RI_KEY_MAKE) | (e0 ? RI_KEY_E0 : 0));
    return key;
}

TEST(MacroRecorder, PausesFollowTheDelayMode)
{
    struct Row {
        const char* name;
        MacroDelayMode mode;
        DWORD gap;
        // Empty means that no pause event may come back at all, which differs from a pause of 0.
        std::optional<int32_t> pause;
    };
    // The gap of 0xFFFFFF is 16777215 ms, the same number that the expected text 16777.215 gives
    // for MACRO_MAX_RECORDED_PAUSE further down, so it passes unchanged. The gap of 0x1000005 is
    // larger and is cut to that value. The fixed mode ignores the measured 30000 and gives its own
    // 120.
    const std::array rows{
        Row{"measured", {}, 30000, 30000},
        Row{"measured, capped", {}, 0x1000000 + 5, MACRO_MAX_RECORDED_PAUSE},
        Row{"measured, just below the cap", {}, 0xFFFFFF, MACRO_MAX_RECORDED_PAUSE},
        Row{"no delay", {true, false, 50}, 30000, std::nullopt},
        Row{"fixed", {false, true, 120}, 30000, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMacroRecorder recorder;
        // The second argument marks the first event. It yields no pause even in the fixed mode,
        // but its tick, 1000, becomes the start of the next measurement.
        EXPECT_FALSE(recorder.PauseBefore(1000, true, row.mode).has_value()) << "nothing before the first event";
        std::optional<MacroEvent> pause = recorder.PauseBefore(1000 + row.gap, false, row.mode);
        // Must be fatal: the comparison below dereferences the expected pause, which is empty in
        // the row without delay.
        ASSERT_EQ(pause.has_value(), row.pause.has_value());
        if (pause) {
            EXPECT_EQ(*pause, MakeDelayEvent(*row.pause));
        }
    }
}

TEST(MacroRecorder, MeasuredPausesCountFromTheLastEventAcrossTheTickWrap)
{
    CMacroRecorder recorder;
    (void)recorder.PauseBefore(0xFFFFFF00u, true, {});
    // Unsigned subtraction carries the gap over the wrap: 0x100 - 0xFFFFFF00 is 0x200, or 512 ms.
    // A signed or wider difference would come out negative.
    EXPECT_EQ(recorder.PauseBefore(0x00000100u, false, {}), MakeDelayEvent(0x200));
    // Counted from the second event: 0x164 - 0x100 is 100. Counted from the first it would be 612.
    EXPECT_EQ(recorder.PauseBefore(0x00000164u, false, {}), MakeDelayEvent(100));
}

TEST(MacroRecorder, AHeldKeyIsRecordedOnceDownAndOnceUp)
{
    CMacroRecorder recorder;
    EXPECT_TRUE(recorder.PassKey(Key(0x1E, false)));
    for (int repeat = 0; repeat < 5; ++repeat)
        EXPECT_FALSE(recorder.PassKey(Key(0x1E, false))) << "auto-repeat";
    EXPECT_TRUE(recorder.PassKey(Key(0x1D, false, true))) << "right Ctrl is not left Ctrl";
    EXPECT_TRUE(recorder.PassKey(Key(0x1D, false))) << "left Ctrl";
    EXPECT_TRUE(recorder.PassKey(Key(0x1E, true)));
    EXPECT_FALSE(recorder.IsHeld(0x1E, false));
    EXPECT_TRUE(recorder.PassKey(Key(0x1E, false))) << "pressed again";

    recorder.Start();
    EXPECT_FALSE(recorder.IsHeld(0x1D, true)) << "a new recording forgets a release that was missed";
    EXPECT_FALSE(recorder.PassKey(Key(0x1D, true))) << "the release of a key pressed before the recording";
    EXPECT_TRUE(recorder.PassKey(Key(0x1D, false, true)));
}

TEST(MacroRecorder, AButtonReleaseIsRecordedOnlyAfterItsPress)
{
    const MacroEvent leftDown = MakeMouseEvent(1, 0xFF), leftUp = MakeMouseEvent(1, 0x01);
    const MacroEvent rightDown = MakeMouseEvent(2, 0xFF), rightUp = MakeMouseEvent(2, 0x01);
    CMacroRecorder recorder;
    recorder.Start();
    EXPECT_FALSE(recorder.PassButton(leftUp)) << "a click that began before the recording, or was kept out";
    EXPECT_TRUE(recorder.PassButton(leftDown));
    EXPECT_FALSE(recorder.PassButton(rightUp)) << "another button";
    EXPECT_TRUE(recorder.PassButton(rightDown));
    EXPECT_TRUE(recorder.PassButton(leftUp));
    EXPECT_FALSE(recorder.PassButton(leftUp)) << "released once";
    recorder.Start();
    EXPECT_FALSE(recorder.PassButton(rightUp)) << "a new recording forgets the buttons pressed before it";
}

TEST(MacroRecorder, OnlySingleButtonTransitionsAreClicks)
{
    // In the expected events the first number is the button and the second its state, 0xFF for
    // down and 0x01 for up.
    struct Row {
        const char* name;
        USHORT flags;
        std::optional<MacroEvent> event;
    };
    // The button flags are a bit mask, so one report can carry two transitions. Such a report
    // gives no event, rather than the first of the two.
    const std::array rows{
        Row{"left down", RI_MOUSE_LEFT_BUTTON_DOWN, MakeMouseEvent(1, 0xFF)},
        Row{"right up", RI_MOUSE_RIGHT_BUTTON_UP, MakeMouseEvent(2, 0x01)},
        Row{"side button 5 down", RI_MOUSE_BUTTON_5_DOWN, MakeMouseEvent(5, 0xFF)},
        Row{"left and right down at once", RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN, std::nullopt},
        Row{"wheel", RI_MOUSE_WHEEL, std::nullopt},
        Row{"movement only", 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RAWMOUSE mouse{};
        mouse.usButtonFlags = row.flags;
        EXPECT_EQ(CMacroRecorder::MouseEvent(mouse), row.event);
    }
}

// Swaps the global language table for one of the test's own and puts the former one back
// afterwards. Without that, g_pLangTable would point into a destroyed fixture when the next test
// runs.
class MacroEventTextTest : public testing::Test {
protected:
    void UseLanguage(const std::wstring& pairs)
    {
        // Two header lines come first, then the pairs, a key on one line and its text on the next.
        // ParseText takes the size in bytes, hence the factor sizeof(wchar_t).
        std::wstring text = L"Test\r\nversion\r\n" + pairs;
        m_table.ParseText(text.data(), text.size() * sizeof(wchar_t));
        g_pLangTable = &m_table;
    }
    void TearDown() override { g_pLangTable = m_previous; }

    CLangTable m_table;
    // Initialised when the fixture is constructed, so before a test body can change the global.
    CLangTable* m_previous = g_pLangTable;
};

TEST_F(MacroEventTextTest, RowsShowKindsAndTextsOfTheirEvents)
{
    // Without a table the mouse texts fall back to the key with a dollar sign in front, and the
    // pause loses its unit.
    g_pLangTable = nullptr;
    KeyStroke a;
    a.scanCode = 0x1E;
    a.virtualKey = 'A';
    a.state = KEYSTATE_UP;
    struct Row {
        const char* name;
        MacroEvent event;
        MacroRowKind kind;
        const wchar_t* text;
    };
    // Pauses are in milliseconds and shown in seconds with three decimals: 1001 gives 1.001. The
    // space before the unit stays even when there is no unit. Button 99 has no name, yet its
    // direction is still appended.
    const std::array rows{
        Row{"key up", a.ToMacroEvent(), MACROROW_KEYUP, L"A"},
        Row{"left button down", MakeMouseEvent(1, 0xFF), MACROROW_MOUSE, L"$LeftButtonDown"},
        Row{"thumb key up", MakeMouseEvent(23, 0x01), MACROROW_MOUSE, L"$ThumbGrid12Up"},
        Row{"a button without a name", MakeMouseEvent(99, 0xFF), MACROROW_MOUSE, L"<null>Down"},
        Row{"pause, no language", MakeDelayEvent(1001), MACROROW_PAUSE, L"1.001 "},
        Row{"a long pause", MakeDelayEvent(MACRO_MAX_RECORDED_PAUSE), MACROROW_PAUSE, L"16777.215 "},
        Row{"another type", MacroEvent{7, 0, 0}, MACROROW_NONE, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(KindOfMacroEvent(row.event), row.kind);
        EXPECT_EQ(MacroEventText(row.event), row.text);
    }
    a.state = KEYSTATE_DOWN;
    EXPECT_EQ(KindOfMacroEvent(a.ToMacroEvent()), MACROROW_KEYDOWN);
}

TEST_F(MacroEventTextTest, MouseAndPauseTextsFollowTheLanguage)
{
    // The unit of a pause is looked up under the key secondsdelay, not under the word that is
    // shown.
    UseLanguage(L"secondsdelay\r\nseconds\r\nLeftButtonUp\r\nLeft button up\r\n");
    EXPECT_EQ(MacroEventText(MakeDelayEvent(250)), L"0.250 seconds");
    EXPECT_EQ(MacroEventText(MakeMouseEvent(1, 0x01)), L"Left button up");
    EXPECT_EQ(MacroEventText(MakeMouseEvent(2, 0x01)), L"$RightButtonUp") << "a key the language lacks";
}

}  // namespace
