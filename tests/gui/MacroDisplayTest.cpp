// The macro event editor in real windows: rows and columns, the menu commands and what the owner is told,
// recording from raw reports, the preview, the in-place pause edit, scrolling and drawing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/widgets/GenericPanel.h"
#include "gui/KeyStroke.h"
#include "gui/layout/LayoutAttributes.h"
#include "gui/SkinResources.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/MacroMessages.h"
#include "gui/widgets/VScrollBar.h"
#include "lists/ModalScript.h"
#include "tests/support/RealInput.h"
#include "platform/SelectGuard.h"

namespace {

// The display passes this id to its owner as the LPARAM of its messages.
constexpr int DISPLAY_ID = 321;
constexpr COLORREF BACK = RGB(10, 10, 20);
constexpr COLORREF BACK_HI = RGB(200, 40, 40);

// The owner: it records what the display tells it.
class CMacroOwner : public CTestParent {
public:
    // Message and LPARAM in the order of arrival. Nothing clears it between displays, so a test
    // that makes several has to do so itself or count on.
    std::vector<std::pair<UINT, LPARAM>> m_told;
    size_t Count(UINT msg) const
    {
        size_t n = 0;
        for (const auto& [m, lp] : m_told)
            n += m == msg;
        return n;
    }

protected:
    bool OnUserMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) override
    {
        // Takes the whole range of message numbers between the two, both ends included, and leaves
        // the rest unhandled.
        if (msg < UM_MACRO_CHANGED || msg > UM_MACRO_PREVIEW_DONE)
            return false;
        m_told.emplace_back(msg, lp);
        result = 0;
        return true;
    }
};

// Built through KeyStroke, so the packing of the values is the program's own and is not repeated
// here.
MacroEvent KeyEvent(uint16_t vk, uint16_t scan, bool up)
{
    KeyStroke key;
    key.virtualKey = vk;
    key.scanCode = scan;
    key.state = up ? KEYSTATE_UP : KEYSTATE_DOWN;
    return key.ToMacroEvent();
}

// By row: A down, a pause of 1001 ms, A up, mouse button 1 down (0xFF) and up (0x01). The tests
// address these rows by index, so a change here shifts their expectations.
const MacroEventList kSample{KeyEvent('A', 0x1E, false), MakeDelayEvent(1001), KeyEvent('A', 0x1E, true),
                             MakeMouseEvent(1, 0xFF), MakeMouseEvent(1, 0x01)};

// A keyboard report made by hand. The flag and the message both state the direction, so they have
// to agree.
RAWINPUT KeyReport(USHORT makeCode, USHORT vk, bool up)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEKEYBOARD;
    input.data.keyboard.MakeCode = makeCode;
    input.data.keyboard.VKey = vk;
    input.data.keyboard.Flags = up ? RI_KEY_BREAK : RI_KEY_MAKE;
    input.data.keyboard.Message = up ? WM_KEYUP : WM_KEYDOWN;
    return input;
}

// The flags may hold several buttons at once, as a real report can.
RAWINPUT MouseReport(USHORT flags)
{
    RAWINPUT input{};
    input.header.dwType = RIM_TYPEMOUSE;
    input.data.mouse.usButtonFlags = flags;
    return input;
}

// The tests call Make for a display with two columns and known icons, act on it, and read the
// result from its rows, its events and what m_owner was told.
class MacroDisplayTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Icon i is filled with RGB(i + 1, 0, 0), so a single pixel tells which icon was drawn.
        const std::array<COLORREF, MACROICON_COUNT> colours{RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0),
                                                            RGB(4, 0, 0), RGB(5, 0, 0), RGB(6, 0, 0)};
        for (size_t i = 0; i < colours.size(); ++i)
            WriteTestPicture(IconName(i).c_str(), 28, 18, [&](int, int) { return colours[i]; });
        for (const wchar_t* name : {L"md_sb_top.bmp", L"md_sb_bot.bmp", L"md_sb_aup.bmp", L"md_sb_adn.bmp",
                                    L"md_sb_spn.bmp", L"md_sb_tmb.bmp"})
            WriteTestPicture(name, 12, 12, [](int, int) { return RGB(90, 90, 90); });
    }
    static std::wstring IconName(size_t i) { return L"md_icon" + std::to_wstring(i) + L".bmp"; }

    CMacroDisplayItem& Make(bool readOnly = false, bool withScrollBar = false, int rows = 10)
    {
        // Replaces and destroys the display of an earlier Make, so references returned before are
        // no longer valid.
        m_display = std::make_unique<CMacroDisplayItem>(0, readOnly);
        m_display->m_nItemId = DISPLAY_ID;
        m_display->m_crBack = BACK;
        m_display->m_crBackHi = BACK_HI;
        std::unique_ptr<CVScrollBar> bar;
        if (withScrollBar) {
            XmlFragment xml(R"(<M><VSCROLL><VSBMP_TOP>md_sb_top.bmp</VSBMP_TOP><VSBMP_BOT>md_sb_bot.bmp</VSBMP_BOT>
                <VSBMP_AUP>md_sb_aup.bmp</VSBMP_AUP><VSBMP_ADN>md_sb_adn.bmp</VSBMP_ADN><VSBMP_SPN>md_sb_spn.bmp</VSBMP_SPN>
                <VSBMP_TMB>md_sb_tmb.bmp</VSBMP_TMB></VSCROLL></M>)");
            // The bitmaps come from a layout fragment, so the bar is set up by way of the layout
            // reader. The bar gets a pointer to the display, which therefore has to exist first.
            VScrollSkin skin = ReadVScroll(xml.Root());
            bar = std::make_unique<CVScrollBar>(skin.width, m_display.get());
            bar->SetBitmaps(skin);
        }
        // The height allows 19 pixels for each row and 2 for the border: 10 rows give 192.
        // Ownership of the bar passes to the display, and without a bar the pointer is null.
        EXPECT_TRUE(
            m_display->Create(&m_owner, CRect(10, 10, 250, 10 + rows * 19 + 2), DISPLAY_ID, std::move(bar), nullptr));
        // AddColumn returns the index of the new column. The icon column is as wide as the
        // 28-pixel icons, so the text starts at x = 28.
        EXPECT_EQ(m_display->AddColumn(MACROCOLUMN_ICON, MACROCOLUMN_TYPE_ICON, LVCFMT_LEFT, 28), 0);
        EXPECT_EQ(m_display->AddColumn(MACROCOLUMN_DESCRIPTION, MACROCOLUMN_TYPE_STATIC, LVCFMT_LEFT, 200), 1);
        std::array<CBitmap*, MACROICON_COUNT> icons{};
        for (size_t i = 0; i < icons.size(); ++i)
            icons[i] = GetSkinPicture(pugi::as_utf8(IconName(i)));
        m_display->SetEventIcons(icons);
        return *m_display;
    }
    // The item data of each row from top to bottom, which tells the kind of its event.
    std::vector<DWORD_PTR> RowData() const
    {
        std::vector<DWORD_PTR> data;
        for (int row = 0; row < m_display->GetItemCount(); ++row)
            data.push_back(m_display->GetItemData(row));
        return data;
    }
    // Sets the focus along with the selection, as a click would.
    void Select(int row) { m_display->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

    CMacroOwner m_owner;
    // Declared after m_owner so that it is destroyed first, while the owner it reports to still
    // exists.
    std::unique_ptr<CMacroDisplayItem> m_display;
};

TEST_F(MacroDisplayTest, TakesAtMostTwoColumnsOfDistinctKeys)
{
    CMacroDisplayItem& display = Make();
    // The key 4 is new and the type is valid, so the number of columns is what is refused.
    EXPECT_EQ(display.AddColumn(4, MACROCOLUMN_TYPE_STATIC, LVCFMT_LEFT, 10), -1) << "a third column";
    CMacroDisplayItem other(0, false);
    ASSERT_TRUE(other.Create(&m_owner, CRect(0, 0, 100, 100), DISPLAY_ID, nullptr, nullptr));
    // Neither refused call takes up a place: the valid column that follows still gets index 0.
    EXPECT_EQ(other.AddColumn(-1, MACROCOLUMN_TYPE_STATIC, LVCFMT_LEFT, 10), -1);
    EXPECT_EQ(other.AddColumn(MACROCOLUMN_ICON, -1, LVCFMT_LEFT, 10), -1);
    EXPECT_EQ(other.AddColumn(MACROCOLUMN_ICON, MACROCOLUMN_TYPE_ICON, LVCFMT_LEFT, 10), 0);
    EXPECT_EQ(other.AddColumn(MACROCOLUMN_ICON, MACROCOLUMN_TYPE_STATIC, LVCFMT_LEFT, 10), -1) << "the same key";
}

TEST_F(MacroDisplayTest, TheListSitsInsideItsFrameAndANotificationGoesToThePage)
{
    CMacroDisplayItem& display = Make(false, true);
    // The low 16 bits hold the styles of the control itself. The high ones hold general window
    // states such as WS_VISIBLE and are left out.
    EXPECT_EQ(display.GetStyle() & 0xFFFF, static_cast<DWORD>(MACRODISPLAY_STYLE & 0xFFFF));
    CRect list, bar;
    display.GetWindowRect(&list);
    display.GetScrollBar()->GetWindowRect(&bar);
    // The owner lies at (0, 0) without a frame, so the 10 passed to Create is also the screen
    // position, and the border adds 1.
    EXPECT_EQ(list.left, 10 + 1) << "inside the border";
    EXPECT_EQ(list.right, bar.left);
    // The width comes from the skin, whose pictures are 12 pixels wide.
    EXPECT_EQ(bar.Width(), 12);
    EXPECT_EQ(display.GetOwner(), &m_owner);
    // Frame, bar and list are separate windows, and one call has to hide all three.
    display.Show(false);
    EXPECT_FALSE(display.GetFramePanel()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(display.GetScrollBar()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(display.GetStyle() & WS_VISIBLE);
}

TEST_F(MacroDisplayTest, SetEventsMakesOneRowPerEventAndIsRefusedWhileRecording)
{
    CMacroDisplayItem& display = Make();
    EXPECT_TRUE(display.SetEvents(kSample));
    EXPECT_EQ(display.GetEvents(), kSample);
    // Item data 0 is a key going down, 1 a key going up, 2 a pause and 4 a mouse event.
    EXPECT_EQ(RowData(), (std::vector<DWORD_PTR>{0, 2, 1, 4, 4}));
    EXPECT_EQ(display.GetItemText(1, 0), L"1.001 ");
    // An empty list returns false and yet takes effect: the rows are gone.
    EXPECT_FALSE(display.SetEvents({}));
    EXPECT_EQ(display.GetItemCount(), 0);

    ASSERT_TRUE(display.ToggleRecording());
    EXPECT_FALSE(display.SetEvents(kSample));
    // ToggleRecording returns the new state, so false means that the recording has ended and not
    // that the call failed.
    EXPECT_FALSE(display.ToggleRecording());
    EXPECT_TRUE(display.GetEvents().empty()) << "the refused list was not taken";
}

TEST_F(MacroDisplayTest, MenuCommandsEditTheEventsAndTellTheOwner)
{
    CMacroDisplayItem& display = Make();
    display.m_delayMode.fixedMs = 75;
    display.SetEvents(kSample);
    Select(0);
    // Spelled in lower case here and in mixed case below, as the case of a command name does not
    // matter.
    display.RunMenuCommand(L"$insertdelay");
    EXPECT_EQ(display.GetEvents()[1], MakeDelayEvent(75)) << "below the selected row";
    EXPECT_EQ(display.GetSelectedIndex(), 1);
    display.ClearSelection();
    display.RunMenuCommand(L"$InsertDelay");
    EXPECT_EQ(display.GetEvents()[0], MakeDelayEvent(75)) << "at the top without a selection";

    Select(3);  // the pause of 1001 ms
    display.RunMenuCommand(L"$Delete");
    EXPECT_EQ(display.GetEvents().size(), 6u);
    // The two inserted pauses moved the old pause from row 1 to row 3. Deleting it takes the list
    // from 7 to 6 events and brings A up into row 3.
    EXPECT_EQ(display.GetEvents()[3], kSample[2]);
    EXPECT_EQ(display.GetSelectedIndex(), 3) << "the row that moved into its place";
    Select(5);
    display.RunMenuCommand(L"$Delete");
    EXPECT_EQ(display.GetSelectedIndex(), -1) << "deleting the last row clears the selection";
    // Two inserts and two deletes, each reported once.
    EXPECT_EQ(m_owner.Count(UM_MACRO_CHANGED), 4u);
    EXPECT_EQ(m_owner.m_told.back().second, DISPLAY_ID);

    // The rows are now pause, A down, pause, A up and mouse down, so row 4 is the mouse event and
    // row 3 a key.
    Select(4);  // a mouse row
    display.RunMenuCommand(L"$Edit");
    EXPECT_EQ(m_owner.Count(UM_MACRO_EDIT_EVENT), 0u);
    Select(3);  // a key row
    display.RunMenuCommand(L"$Edit");
    // A key is not edited by the display itself; the owner is asked to do it.
    EXPECT_EQ(m_owner.Count(UM_MACRO_EDIT_EVENT), 1u);
    display.RunMenuCommand(L"$Rename");
    // Four changes and one edit request; the unknown command added nothing.
    EXPECT_EQ(m_owner.m_told.size(), 5u) << "other entries do nothing";
}

TEST_F(MacroDisplayTest, ReplaceEventKeepsThePlaceAndReadOnlyDisplaysChangeNothing)
{
    CMacroDisplayItem& display = Make();
    display.SetEvents(kSample);
    EXPECT_TRUE(display.ReplaceEvent(2, KeyEvent('B', 0x30, true)));
    EXPECT_EQ(display.GetEvents()[2], KeyEvent('B', 0x30, true));
    EXPECT_EQ(display.GetItemText(2, 0), L"B");
    // The sample has 5 events, so 5 is the first index past the end.
    EXPECT_FALSE(display.ReplaceEvent(5, kSample[0]));
    EXPECT_FALSE(display.ReplaceEvent(-1, kSample[0]));
    // One message for the one replacement that was made; the two refused calls report nothing.
    EXPECT_EQ(m_owner.Count(UM_MACRO_CHANGED), 1u);

    // This destroys the first display, so the name display must not be used from here on.
    CMacroDisplayItem& preview = Make(true);
    preview.SetEvents(kSample);
    EXPECT_FALSE(preview.ReplaceEvent(0, kSample[1]));
    EXPECT_FALSE(preview.ToggleRecording());
    Select(1);
    preview.RunMenuCommand(L"$Delete");
    preview.RunMenuCommand(L"$InsertDelay");
    EXPECT_EQ(preview.GetEvents(), kSample);
}

TEST_F(MacroDisplayTest, RecordingTakesRawReportsWithPausesAndWithoutAutoRepeat)
{
    CMacroDisplayItem& display = Make();
    // With this mode the recorded pauses are 40 ms each, whatever time passes between the reports,
    // so the test does not depend on the speed of the machine.
    display.m_delayMode = {false, true, 40};
    display.HandleRawInput(KeyReport(0x1E, 'A', false));
    EXPECT_TRUE(display.GetEvents().empty()) << "not recording";

    ASSERT_TRUE(display.ToggleRecording());
    display.HandleRawInput(KeyReport(0x1E, 'A', false));
    display.HandleRawInput(KeyReport(0x1E, 'A', false));  // auto-repeat
    // A report with two buttons at once yields no event, and neither does the wheel report after
    // it. They also leave no pause behind, as the total of five events shows.
    display.HandleRawInput(MouseReport(RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_RIGHT_BUTTON_DOWN));
    display.HandleRawInput(MouseReport(RI_MOUSE_WHEEL));
    display.HandleRawInput(KeyReport(0x1E, 'A', true));
    display.HandleRawInput(MouseReport(RI_MOUSE_RIGHT_BUTTON_DOWN));
    EXPECT_FALSE(display.ToggleRecording());

    const MacroEventList& events = display.GetEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, MACROEVENT_KEY) << "no pause before the first event";
    // The low byte of value2 holds the key state.
    EXPECT_EQ(events[0].value2 & 0xFF, KEYSTATE_DOWN);
    EXPECT_EQ(events[1], MakeDelayEvent(40));
    EXPECT_EQ(events[2].value2 & 0xFF, KEYSTATE_UP);
    EXPECT_EQ(events[3], MakeDelayEvent(40));
    // The right button counts as button 2, and 0xFF stands for down.
    EXPECT_EQ(events[4], MakeMouseEvent(2, 0xFF));
    // Starting, recording and stopping send no UM_MACRO_CHANGED, in contrast to the menu commands.
    EXPECT_TRUE(m_owner.m_told.empty()) << "recording tells nothing";
}

TEST_F(MacroDisplayTest, APreviewShowsTheEventsWaitsThePausesAndEndsEmpty)
{
    CMacroDisplayItem& preview = Make(true);
    // The second key is due after 60 ms and the end after 120 ms.
    MacroEventList events{KeyEvent('A', 0x1E, false), MakeDelayEvent(60), KeyEvent('A', 0x1E, true),
                          MakeDelayEvent(60)};
    preview.PlayPreview(events);
    events.clear();  // the preview has its own copy
    EXPECT_EQ(preview.GetItemCount(), 1) << "up to the first pause";
    EXPECT_TRUE(preview.IsPreviewing());
    // 90 ms lies between those two times, so the second key is shown and the end is still to come.
    // The count of 2 also shows that pauses get no row in a preview.
    PumpMessages(90);
    EXPECT_EQ(preview.GetItemCount(), 2);
    EXPECT_EQ(m_owner.Count(UM_MACRO_PREVIEW_DONE), 0u) << "the last pause is waited too";
    // Waits in small steps for up to about 400 ms and stops once the message is there, so a slow
    // timer does not fail the test.
    for (int i = 0; i < 40 && m_owner.Count(UM_MACRO_PREVIEW_DONE) == 0; ++i)
        PumpMessages(10);
    EXPECT_EQ(m_owner.Count(UM_MACRO_PREVIEW_DONE), 1u);
    EXPECT_EQ(preview.GetItemCount(), 0);
    EXPECT_TRUE(preview.GetEvents().empty());

    // Begins with a pause, so the stop comes while that pause is still being waited for. The 80 ms
    // below are more than its 30 ms and would bring a timer left running to its end.
    preview.PlayPreview({MakeDelayEvent(30), kSample[0]});
    preview.StopPreview();
    PumpMessages(80);
    EXPECT_EQ(m_owner.Count(UM_MACRO_PREVIEW_DONE), 1u) << "stopped early: no end";
    // Make(false) gives an editable display, which ignores the call.
    Make(false).PlayPreview(kSample);
    EXPECT_EQ(m_display->GetItemCount(), 0) << "only read-only displays preview";
}

TEST_F(MacroDisplayTest, TheWheelScrollsWholeNotchesAndTheBarFollows)
{
    // Four rows of height for 30 events, so there is something to scroll.
    CMacroDisplayItem& display = Make(false, true, 4);
    MacroEventList many;
    for (int i = 0; i < 30; ++i)
        many.push_back(MakeDelayEvent(i + 1));
    display.SetEvents(many);
    // Gives a known start wherever SetEvents left the list. The top row is read and not assumed,
    // and the later checks are relative to it.
    display.EnsureVisible(0, false);
    int top = display.GetTopIndex();
    // One notch is 120 and moves one row, so -240 moves two rows down.
    display.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
    PumpMessages();
    EXPECT_EQ(display.GetTopIndex(), top + 2);
    EXPECT_GT(display.GetScrollBar()->m_thumbTop, display.GetScrollBar()->m_thumbLimitTop) << "the thumb follows";
    display.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 100), 0);
    PumpMessages();
    EXPECT_EQ(display.GetTopIndex(), top + 2) << "less than a notch";
    // A full notch upward takes the list from top + 2 to top + 1.
    display.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    PumpMessages();
    EXPECT_EQ(display.GetTopIndex(), top + 1);
}

TEST_F(MacroDisplayTest, CellsShowTheIconOfTheirKindAndTheSelectedRowsColours)
{
    CMacroDisplayItem& display = Make();
    display.SetEvents(kSample);
    Select(1);
    // Declared before the DC and the guard, so it is destroyed last: the guard ends the selection
    // first, then the DC goes, then the bitmap.
    CBitmap canvas = MakeCanvas(240, 20);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    display.DrawCell(dc, 1, 0, CRect(0, 0, 240, 19));
    display.DrawCell(dc, 1, 1, CRect(28, 0, 228, 19));
    // The point (5, 5) lies within the 28 by 18 icon. Red 4 is icon 3, while a pause that is not
    // selected has icon 2.
    EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(4, 0, 0)) << "the highlighted pause icon";
    // Close to the right end of the text cell, which reaches to 228, so the short text does not
    // cover the point.
    EXPECT_EQ(::GetPixel(dc, 226, 2), BACK_HI) << "the selected row's background";
    // Drawn over the same canvas. The new icon colour at (5, 5) shows that the earlier cell was
    // replaced.
    display.DrawCell(dc, 3, 0, CRect(0, 0, 240, 19));
    EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(5, 0, 0)) << "a mouse row, not selected";
}

}  // namespace

namespace {

// The in-place edit and the capture window use the display's focus and capture.
using MacroDisplayDesktop = MacroDisplayTest;

MacroEventList Pauses(int count)
{
    MacroEventList pauses;
    for (int i = 0; i < count; ++i)
        pauses.push_back(MakeDelayEvent(i + 1));
    return pauses;
}

CPoint ClientCentre(const CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    return client.CenterPoint();
}

// The real pointer, moved from the list onto its scroll bar and away.
TEST_F(MacroDisplayDesktop, TheScrollBarTakesTheHoverOverFromTheList)
{
    CMacroDisplayItem& display = Make(false, true, 4);
    display.SetEvents(Pauses(30));
    CVScrollBar& bar = *display.GetScrollBar();
    m_owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(FocusWindow(m_owner));  // the hover needs an active window
    ASSERT_TRUE(MovePointerTo(display, ClientCentre(display)));
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == display.m_hWnd; })) << "the list takes the hover";

    CCaptureLosses losses(display);
    ASSERT_TRUE(MovePointerTo(bar, ClientCentre(bar)));
    EXPECT_TRUE(PumpUntil([&] { return ::GetCapture() == bar.m_hWnd; }));
    EXPECT_EQ(losses.Takers(), std::vector<HWND>{bar.m_hWnd}) << "handed straight to the bar, not let go";

    // The bar gives the capture back to the list as the pointer leaves it; the list lets go on the next move.
    for (int x : {300, 310}) {
        ASSERT_TRUE(MovePointerTo(m_owner, CPoint(x, 5)));
        PumpMessagesFor(100);
    }
    EXPECT_TRUE(PumpUntil([] { return ::GetCapture() == nullptr; })) << "let go once the pointer left both";
}

// The list's own page (the rows it shows at once) is what the bar pages by.
TEST_F(MacroDisplayDesktop, AClickInTheBarsTrackPagesByTheRowsShown)
{
    CMacroDisplayItem& display = Make(false, true, 4);
    display.SetEvents(Pauses(30));
    display.EnsureVisible(0, false);
    CVScrollBar& bar = *display.GetScrollBar();
    bar.UpdateThumb();
    CRect list;
    display.GetClientRect(&list);
    int rowsShown = list.Height() / display.GetRowHeight();
    ASSERT_EQ(rowsShown, 4);
    m_owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(FocusWindow(m_owner));
    ASSERT_TRUE(ClickAtPoint(bar, CPoint(bar.m_nWidth / 2, bar.m_thumbLimitBottom - 2)));
    EXPECT_TRUE(PumpUntil([&] { return display.GetTopIndex() == rowsShown; })) << display.GetTopIndex();
    EXPECT_GT(bar.m_thumbTop, bar.m_thumbLimitTop) << "the thumb follows";
}

TEST_F(MacroDisplayDesktop, APauseIsEditedInPlaceAsWholeMilliseconds)
{
    struct Row {
        const char* name;
        const wchar_t* typed;
        bool cancel;
        int32_t ms;
        size_t changes;
    };
    // The last number is the count of change messages. A value of zero, an empty field and Escape
    // all keep the 1001 ms and report nothing.
    const std::array rows{Row{"a new value", L"250", false, 250, 1}, Row{"zero keeps it", L"0", false, 1001, 0},
                          Row{"nothing keeps it", L"", false, 1001, 0}, Row{"cancelled", L"77", true, 1001, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMacroDisplayItem& display = Make();
        // The owner outlives the display of each round, so its record is cleared to count one
        // row's changes alone.
        m_owner.m_told.clear();
        // The owner is created hidden. It is shown without being activated before the edit field
        // opens.
        m_owner.ShowWindow(SW_SHOWNOACTIVATE);
        display.SetEvents(kSample);
        Select(1);
        display.RunMenuCommand(L"$Edit");
        // For a pause the command opens a field in the row, unlike a key row, where the owner is
        // asked.
        HWND edit = display.GetEditControl();
        ASSERT_NE(edit, nullptr);
        wchar_t shown[16] = {};
        ::GetWindowTextW(edit, shown, 16);
        EXPECT_STREQ(shown, L"1001");
        EXPECT_TRUE(::GetWindowLongPtrW(edit, GWL_STYLE) & ES_NUMBER);
        // Seven digits allow up to 9999999 ms, which fits the 32-bit value of an event.
        EXPECT_EQ(::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 7);
        CRect field;
        ::GetWindowRect(edit, &field);
        // The field's rectangle is in screen coordinates and is compared with a column position,
        // so it is converted to those of the list.
        display.ScreenToClient(&field);
        EXPECT_GE(field.left, 28) << "over the text, right of the icon column";
        EXPECT_EQ(display.GetItemText(1, 0), L"") << "the row's text gives way to the field";
        ::SetWindowTextW(edit, row.typed);
        ::SendMessageW(edit, WM_KEYDOWN, row.cancel ? VK_ESCAPE : VK_RETURN, 0);
        // Lets messages that result from the key be handled before the field is expected to be
        // gone.
        PumpMessages();
        EXPECT_EQ(display.GetEditControl(), nullptr);
        EXPECT_EQ(display.GetEvents()[1].value1, row.ms);
        // A pause carries its time twice in the sample, and the edit changes only the first value:
        // 250 and 1001 after the first round.
        EXPECT_EQ(display.GetEvents()[1].value2, 1001) << "the second value is left";
        EXPECT_EQ(display.GetItemText(1, 0), PauseText(row.ms));
        EXPECT_EQ(m_owner.Count(UM_MACRO_CHANGED), row.changes);
    }
}

TEST_F(MacroDisplayDesktop, OnlyPauseRowsAreEditedInPlace)
{
    CMacroDisplayItem& display = Make();
    m_owner.ShowWindow(SW_SHOWNOACTIVATE);
    display.SetEvents(kSample);
    Select(0);
    // Called directly, past the menu command, so the refusal has to come from the display itself.
    // The row keeps its text.
    display.EditLabel(0);
    EXPECT_EQ(display.GetEditControl(), nullptr) << "a key row";
    EXPECT_EQ(display.GetItemText(0, 0), L"A");
}

// A click on the capture window (the stop button) is no part of the recording, its release (which comes once the
// window has let the capture go) neither; a click elsewhere is.
TEST_F(MacroDisplayDesktop, ClicksOnTheCaptureWindowAreNotRecorded)
{
    CMacroDisplayItem& display = Make();
    CTestParent button;
    display.m_pCaptureWnd = &button;
    ASSERT_TRUE(display.ToggleRecording());
    button.SetCapture();
    display.HandleRawInput(MouseReport(RI_MOUSE_LEFT_BUTTON_DOWN));
    ::ReleaseCapture();
    display.HandleRawInput(MouseReport(RI_MOUSE_LEFT_BUTTON_UP));
    display.HandleRawInput(MouseReport(RI_MOUSE_RIGHT_BUTTON_DOWN));
    display.HandleRawInput(MouseReport(RI_MOUSE_RIGHT_BUTTON_UP));
    display.ToggleRecording();
    const MacroEventList& events = display.GetEvents();
    ASSERT_EQ(events.size(), 3u) << "the right click, a pause between";
    EXPECT_EQ(events[0], MakeMouseEvent(2, 0xFF));
    EXPECT_EQ(events[1].type, MACROEVENT_DELAY);
    EXPECT_EQ(events[2], MakeMouseEvent(2, 0x01));
}

}  // namespace

namespace {

TEST_F(MacroDisplayDesktop, ARightClickOpensTheMenuOfTheRowsKindAndRunsTheChoice)
{
    g_nListPanelTemplateId = IDD_EMPTY_POPUP;
    CListPanelItem pauseMenu(120, 60);
    pauseMenu.SetItems({GUIListEntry(L"$InsertDelay", 0), GUIListEntry(L"$Delete", 0), GUIListEntry(L"$Edit", 0)});
    pauseMenu.m_pParentWnd = &m_owner;
    CMacroDisplayItem& display = Make();
    display.m_pPauseMenu = &pauseMenu;
    m_owner.ShowWindow(SW_SHOWNOACTIVATE);
    display.SetEvents(kSample);
    CRect row;
    display.GetItemRect(1, &row, LVIR_BOUNDS);
    CStepScript script({[] { PressRow(PopupList(), 1); }}, InPopupList());
    display.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, row.top + 5));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(display.GetEvents().size(), kSample.size() - 1) << "the pause row was deleted";
    EXPECT_EQ(display.GetEvents()[1], kSample[2]);
    EXPECT_EQ(m_owner.Count(UM_MACRO_CHANGED), 1u);

    display.GetItemRect(2, &row, LVIR_BOUNDS);  // a mouse row: no menu set
    display.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, row.top + 5));
    EXPECT_EQ(display.GetSelectedIndex(), 2) << "the clicked row is selected all the same";
    EXPECT_EQ(display.GetEvents().size(), kSample.size() - 1);
}

}  // namespace
