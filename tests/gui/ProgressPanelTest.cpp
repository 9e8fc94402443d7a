// The progress panel: percent, texts and bounce on a panel of this thread, its drawing, the reader, and the panel
// thread fed by posted thread messages.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "gui/layout/ProgressPanelReader.h"
#include "gui/widgets/FillBar.h"
#include "gui/widgets/ProgressPanel.h"
#include "gui/widgets/ProgressPanelItem.h"
#include "gui/widgets/ProgressPanelThread.h"
#include "platform/SelectGuard.h"

namespace {

// The three colours differ from each other and from the texts' own background, so one pixel tells
// which part was drawn there.
constexpr COLORREF PANEL_BACK = RGB(20, 20, 30);
constexpr COLORREF BAR_FILL = RGB(0, 200, 0);
constexpr COLORREF BAR_BACK = RGB(60, 60, 60);

// Builds one text entry. Its background, RGB(5, 5, 5), is unlike the panel's, so a drawn text
// rectangle can be seen even when the text is empty.
ProgressTextInfo Text(const wchar_t* name, CRect rect, const wchar_t* text = L"")
{
    ProgressTextInfo info;
    info.name = name;
    info.text = text;
    info.rect = rect;
    info.backColor = RGB(5, 5, 5);
    return info;
}

CString TextNamed(const CProgressPanel& panel, const wchar_t* name)
{
    for (const ProgressTextInfo& info : panel.GetTextItems())
        if (info.name == name)
            return info.text;
    return L"<none>";
}

// Waits for what another thread does; true when it happened within the time.
bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds = 2000)
{
    // Checks about every 10 ms, up to 200 times by default, and counts the steps rather than the
    // clock. This thread has to pump meanwhile: the other thread's panel is a child of a window
    // here, and a message sent across would otherwise wait for an answer.
    for (DWORD waited = 0; waited < milliseconds; waited += 10) {
        if (done())
            return true;
        PumpMessages(10);
    }
    // One last look, for what happened during the final pump.
    return done();
}

// Right and bottom are width and height here. Of the five texts three are usable: NO_RECT has no
// rectangle and the last one has no name. The negative border width and the lower-case pp_percent
// are there for the tests to check.
const char* const kPanelXml = R"(<PROGRESSPANELITEM name="PROG_PANEL_ITEM_MAINPAGE" backclr="DARKGREY" bdrwidth="-4">
    <RECT left="20" top="30" right="200" bottom="60"/>
    <FILLINFO fillclr="GREEN" backclr="BLACK"><RECT left="10" top="40" right="100" bottom="8"/></FILLINFO>
    <TEXTINFOLIST>
      <TEXTINFO name="PP_HEADING" textkey="Heading" fontclr="YELLOW"><RECT left="0" top="0" right="120" bottom="16"/></TEXTINFO>
      <TEXTINFO name="pp_percent"><RECT left="130" top="0" right="50" bottom="16"/></TEXTINFO>
      <TEXTINFO name="PP_STATUS" backclr="BLUE"><RECT left="0" top="18" right="180" bottom="16"/></TEXTINFO>
      <TEXTINFO name="NO_RECT"/>
      <TEXTINFO><RECT left="0" top="0" right="5" bottom="5"/></TEXTINFO>
    </TEXTINFOLIST></PROGRESSPANELITEM>)";

// A panel on this thread, so that its operations can be called and checked directly.
class ProgressPanelTest : public testing::Test {
protected:
    // Texts and colours are set before the window is made, and every test starts from this state:
    // four texts, a bar, and nothing bouncing.
    void SetUp() override
    {
        m_panel.SetTextItems({Text(L"PP_HEADING", CRect(0, 0, 100, 16), L"old"),
                              Text(L"pp_percent", CRect(100, 0, 150, 16)), Text(L"PP_STATUS", CRect(0, 20, 150, 36)),
                              Text(L"LABEL", CRect(0, 40, 50, 56), L"fixed")});
        m_panel.m_colors.back = PANEL_BACK;
        // The bar is 100 pixels wide, from 10 to 110, so one percent is one pixel and the end of
        // the fill can be compared with the percent directly.
        FillInfo fill{BAR_FILL, BAR_BACK, CRect(10, 60, 110, 70)};
        ASSERT_TRUE(m_panel.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 80), &m_parent, fill, 0xFFFF));
        ASSERT_NE(m_panel.GetFillBar(), nullptr);
    }
    // Plays the timer by hand. SendMessage to a window of the same thread returns only when the
    // tick has been handled, so the percent read after it belongs to that tick, and no loop runs
    // in which a real tick could come between.
    std::vector<int> Bounce(int ticks)
    {
        std::vector<int> values;
        for (int i = 0; i < ticks; ++i) {
            m_panel.SendMessage(WM_TIMER, CProgressPanel::BOUNCE_TIMER);
            values.push_back(m_panel.GetPercent());
        }
        return values;
    }

    // Declared before the panel and therefore destroyed after it, so the parent window outlives
    // its child.
    CTestParent m_parent;
    CProgressPanel m_panel;
};

TEST_F(ProgressPanelTest, PercentIsClampedAndShownInTheTextAndTheBar)
{
    struct Row {
        int value;
        int stored;
        const wchar_t* text;
        int fillEnd;
    };
    // Values outside 0 to 100 end at 100 on both sides: 150 is cut to 100, and -5 is expected to
    // give 100 too, not 0.
    constexpr std::array rows{Row{50, 50, L"50%", 50}, Row{150, 100, L"100%", 100}, Row{-5, 100, L"100%", 100},
                              Row{0, 0, L"0%", 0}, Row{33, 33, L"33%", 33}};
    EXPECT_FLOAT_EQ(m_panel.GetFillBar()->GetPixelsPerPercent(), 1.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        m_panel.SetPercent(row.value);
        EXPECT_EQ(m_panel.GetPercent(), row.stored);
        EXPECT_EQ(TextNamed(m_panel, L"pp_percent"), row.text) << "the special names ignore letter case";
        EXPECT_EQ(m_panel.GetFillBar()->GetFillEnd(), row.fillEnd);
    }
}

TEST_F(ProgressPanelTest, HeadingAndStatusChangeOnlyTheirOwnTexts)
{
    m_panel.SetHeading(L"Writing to device ...");
    m_panel.SetStatus(L"Buttons");
    EXPECT_EQ(TextNamed(m_panel, L"PP_HEADING"), L"Writing to device ...");
    EXPECT_EQ(TextNamed(m_panel, L"PP_STATUS"), L"Buttons");
    EXPECT_EQ(TextNamed(m_panel, L"LABEL"), L"fixed");

    CProgressPanel bare;  // no texts, no window: nothing to change, nothing breaks
    bare.SetHeading(L"x");
    bare.SetStatus(L"y");
    bare.SetPercent(20);
    EXPECT_EQ(bare.GetPercent(), 20);
    EXPECT_TRUE(bare.GetTextItems().empty());
}

TEST_F(ProgressPanelTest, TheLastTextOfASpecialNameIsTheOneSet)
{
    // A second call adds to the list: the entry from SetUp is still at the front, and the new one
    // stands at the back with the same name.
    m_panel.SetTextItems({Text(L"PP_HEADING", CRect(0, 60, 10, 70), L"second")});
    m_panel.SetHeading(L"new");
    std::vector<ProgressTextInfo> texts = m_panel.GetTextItems();
    // SetHeading reaches only the later entry; the earlier one keeps its text even though its name
    // matches as well.
    EXPECT_EQ(texts.front().text, L"old");
    EXPECT_EQ(texts.back().text, L"new");
}

TEST_F(ProgressPanelTest, BounceRunsUpAndDownOneStepPerTick)
{
    m_panel.SetPercent(70);
    m_panel.StartBounce(1000);
    EXPECT_TRUE(m_panel.IsBouncing());
    // The 70 set before is dropped, as a run begins at 0.
    EXPECT_EQ(m_panel.GetPercent(), 0);
    // 202 ticks cover a full round and a bit more: 100 steps up to 100, 100 steps down to 0, then
    // 1 and 2. Neither end is repeated, so 100 is followed by 99 and 0 by 1.
    std::vector<int> values = Bounce(202);
    std::vector<int> expected;
    for (int i = 1; i <= 100; ++i)
        expected.push_back(i);
    for (int i = 99; i >= 0; --i)
        expected.push_back(i);
    expected.push_back(1);
    expected.push_back(2);
    EXPECT_EQ(values, expected);

    // The run stood at 2 and rising: 98 ticks take it to 100, the other 52 down to 48. The restart
    // thus has both a value and a direction to reset.
    Bounce(150);  // on the way down
    m_panel.StartBounce(5);
    EXPECT_EQ(m_panel.GetPercent(), 0) << "a second start only restarts the run";
    EXPECT_EQ(Bounce(2), (std::vector<int>{1, 2})) << "upward again, not down past 0";

    m_panel.StopBounce();
    EXPECT_FALSE(m_panel.IsBouncing());
    EXPECT_EQ(m_panel.GetPercent(), 2);
    m_panel.StopBounce();
    EXPECT_EQ(m_panel.GetPercent(), 2) << "stopping when stopped changes nothing";
    m_panel.SendMessage(WM_TIMER, 17);
    EXPECT_EQ(m_panel.GetPercent(), 2) << "other timers are ignored";
}

TEST_F(ProgressPanelTest, DrawsTheBackgroundTheTextsAndTheFilledPartOfTheBar)
{
    m_panel.SetPercent(40);
    CBitmap canvas = MakeCanvas(160, 80);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    m_panel.Draw(dc, CRect(0, 0, 160, 80));
    // This point is outside the four text rectangles and below the bar, which ends at y = 70, so
    // only the panel's own background can be there.
    EXPECT_EQ(::GetPixel(dc, 155, 75), PANEL_BACK);
    // The last pixel inside the status rectangle (0, 20, 150, 36), whose right and bottom edges do
    // not count. Its text is empty, so the colour comes from the fill alone.
    EXPECT_EQ(::GetPixel(dc, 149, 35), RGB(5, 5, 5)) << "a text's own background";

    // The bar draws in its own coordinates, so it gets a canvas of just its size, 100 x 10.
    CBitmap barCanvas = MakeCanvas(100, 10);
    CDC barDc;
    barDc.CreateCompatibleDC(nullptr);
    CSelectGuard selectBar(barDc, barCanvas.GetSafeHandle());
    m_panel.GetFillBar()->Draw(barDc);
    // At 40 percent the columns 0 to 39 are filled, so 39 is the last filled one and 40 the first
    // with the back colour.
    EXPECT_EQ(::GetPixel(barDc, 39, 5), BAR_FILL);
    EXPECT_EQ(::GetPixel(barDc, 40, 5), BAR_BACK);
}

class ProgressPanelReaderTest : public testing::Test {
protected:
    CTestParent m_parent;
    CGUIItems m_items;
};

TEST_F(ProgressPanelReaderTest, ReadsRectangleColoursFillAndTheTextsThatHaveANameAndARect)
{
    XmlFragment xml(kPanelXml);
    std::unique_ptr<CProgressPanelItem> item = CreateProgressPanelItem(xml.Root(), &m_parent, &m_items);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_nItemType, GUITYPE_PROGRESSPANELITEM);
    // Reading makes no window; that is left to the panel thread, which StartPanelThread brings up
    // later.
    EXPECT_EQ(item->m_hItemWnd, nullptr);
    EXPECT_EQ(item->m_pParentWnd, &m_parent);
    EXPECT_EQ(item->m_dwStyle, 0x50000000u);
    // Position plus size: 20 + 200 = 220 and 30 + 60 = 90. The bar's rectangle follows the same
    // rule, 10 + 100 = 110 and 40 + 8 = 48.
    EXPECT_EQ(item->m_rect, CRect(20, 30, 220, 90));
    EXPECT_EQ(item->m_colors.back, RGB(0x3A, 0x3A, 0x3A));
    EXPECT_EQ(item->m_colors.text, RGB(0xFF, 0xFF, 0xFF)) << "absent: the default";
    EXPECT_EQ(item->m_colors.borderWidth, 0) << "negative counts as 0";
    EXPECT_EQ(item->m_fillInfo.fillColor, RGB(0, 0xFF, 0));
    EXPECT_EQ(item->m_fillInfo.rect, CRect(10, 40, 110, 48));
    // The entries without a rectangle or a name are dropped and the others keep the order of the
    // layout, so the indexes below are safe to use only after this check.
    ASSERT_EQ(item->m_textInfos.size(), 3u);
    EXPECT_EQ(item->m_textInfos[0].text, L"Heading");
    EXPECT_EQ(item->m_textInfos[0].textColor, RGB(0xFF, 0xFF, 0));
    EXPECT_EQ(item->m_textInfos[1].text, L"");
    EXPECT_EQ(item->m_textInfos[1].textColor, RGB(0xFF, 0xFF, 0xFF)) << "absent: white";
    EXPECT_EQ(item->m_textInfos[2].backColor, RGB(0, 0, 0xFF));
}

TEST_F(ProgressPanelReaderTest, MissingPartsKeepTheDefaultsAndAnUnknownNameIsSkipped)
{
    struct Row {
        const char* name;
        const char* xml;
        bool read;
        COLORREF fill;
        int borderWidth;
    };
    // Only the unknown name stops the reading. A missing FILLINFO, or one without a colour, leaves
    // the fill white, and a missing border width leaves 0.
    const std::array rows{
        Row{"unknown name",
            R"(<PROGRESSPANELITEM name="NO_SUCH_ITEM"><RECT left="0" top="0" right="9" bottom="9"/></PROGRESSPANELITEM>)",
            false, 0, 0},
        Row{"no fill info", R"(<PROGRESSPANELITEM name="PROG_PANEL_ITEM_POPUP" bdrwidth="3"/>)", true,
            RGB(0xFF, 0xFF, 0xFF), 3},
        Row{"fill without colour",
            R"(<PROGRESSPANELITEM name="PROG_PANEL_ITEM_POPUP"><FILLINFO><RECT left="1" top="1" right="5" bottom="5"/></FILLINFO></PROGRESSPANELITEM>)",
            true, RGB(0xFF, 0xFF, 0xFF), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        XmlFragment xml(row.xml);
        std::unique_ptr<CProgressPanelItem> item = CreateProgressPanelItem(xml.Root(), &m_parent, &m_items);
        ASSERT_EQ(item != nullptr, row.read);
        // Past the check above, a null item can only be the expected one, and it has no fields to
        // look at.
        if (!item)
            continue;
        EXPECT_EQ(item->m_fillInfo.fillColor, row.fill);
        EXPECT_EQ(item->m_colors.borderWidth, row.borderWidth);
        EXPECT_TRUE(item->m_textInfos.empty());
    }
}

// The status texts a panel thread takes out of its queue, in order, read as each message is taken (a hook on
// that thread's message retrieval), while the text the message points to is still the one posted with it.
class CStatusArrivals {
public:
    // The hook covers one thread of this process, and its procedure is code of this process too,
    // so no module handle is given. Record then runs on the panel thread, not on the one that made
    // this object.
    explicit CStatusArrivals(DWORD thread) { m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, Record, nullptr, thread); }
    // The hook is removed before the list is emptied. The list is static and outlives the object,
    // so without clearing it the next user would begin with old texts.
    ~CStatusArrivals()
    {
        ::UnhookWindowsHookEx(m_hook);
        std::lock_guard lock(s_mutex);
        s_texts.clear();
    }
    bool Hooked() const { return m_hook != nullptr; }
    // Hands out a copy made under the lock, because the panel thread may be adding a text while
    // the test compares.
    std::vector<std::wstring> Texts() const
    {
        std::lock_guard lock(s_mutex);
        return s_texts;
    }

private:
    // Windows passes a hook procedure no pointer of the caller's, so it can write only to static
    // data. That makes the list common to all objects of this class; they must be used one at a
    // time.
    static LRESULT CALLBACK Record(int code, WPARAM wp, LPARAM lp)
    {
        const MSG* msg = reinterpret_cast<const MSG*>(lp);
        // PM_REMOVE keeps out messages that are only looked at, which would otherwise be recorded
        // again when taken. A null window marks a message posted to the thread itself.
        if (code == HC_ACTION && wp == PM_REMOVE && msg->hwnd == nullptr && msg->message == UM_PP_SETSTATUS) {
            std::lock_guard lock(s_mutex);
            // The text is copied at once, since the pointer is good only around the time the
            // message is taken.
            s_texts.emplace_back(reinterpret_cast<const wchar_t*>(msg->wParam));
        }
        return ::CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline std::mutex s_mutex;
    static inline std::vector<std::wstring> s_texts;
    HHOOK m_hook;
};

class ProgressPanelThreadTest : public ProgressPanelReaderTest {
protected:
    // Reads the sample layout and starts its thread. The tests use the panel's window right after
    // this, so StartPanelThread must not return before the window has been made. The parsed XML
    // ends here, while the item lives on.
    std::unique_ptr<CProgressPanelItem> StartedItem()
    {
        XmlFragment xml(kPanelXml);
        std::unique_ptr<CProgressPanelItem> item = CreateProgressPanelItem(xml.Root(), &m_parent, &m_items);
        item->StartPanelThread();
        return item;
    }
};

TEST_F(ProgressPanelThreadTest, TheThreadMakesAHiddenDisabledChildOfItsOwnAndStartsOnce)
{
    std::unique_ptr<CProgressPanelItem> item = StartedItem();
    CProgressPanelThread* thread = item->GetThread();
    ASSERT_NE(thread, nullptr);
    item->StartPanelThread();
    EXPECT_EQ(item->GetThread(), thread) << "a second start starts nothing";
    CProgressPanel* panel = thread->GetPanel();
    ASSERT_NE(panel->m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(panel->m_hWnd), m_parent.m_hWnd);
    // A window belongs to the thread that made it, and only that thread gets its messages; this is
    // what keeps the panel moving while another thread is busy.
    EXPECT_EQ(::GetWindowThreadProcessId(panel->m_hWnd, nullptr), thread->m_nThreadID);
    EXPECT_NE(thread->m_nThreadID, ::GetCurrentThreadId());
    // Looks at the panel's own style bit, because IsWindowVisible would also say no for a visible
    // child of a hidden parent.
    auto shown = [&] { return (panel->GetStyle() & WS_VISIBLE) != 0; };  // the test parent itself is hidden
    EXPECT_FALSE(shown());
    EXPECT_FALSE(::IsWindowEnabled(panel->m_hWnd));
    CRect rect;
    panel->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, so the rectangle is moved into the parent's
    // before it is compared with the layout's.
    m_parent.ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(20, 30, 220, 90)) << "the layout rectangle in the parent's client area";
    EXPECT_EQ(panel->GetPercent(), 0);
    EXPECT_EQ(TextNamed(*panel, L"pp_percent"), L"0%");

    item->ShowPanel();
    // Checked without waiting: the style has to be changed by the time ShowPanel returns, although
    // the window belongs to another thread.
    EXPECT_TRUE(shown());
    item->HidePanel();
    EXPECT_FALSE(shown());
}

TEST_F(ProgressPanelThreadTest, PostedThreadMessagesDriveThePanel)
{
    std::unique_ptr<CProgressPanelItem> item = StartedItem();
    CProgressPanelThread* thread = item->GetThread();
    CProgressPanel* panel = thread->GetPanel();
    // The message carries only the pointer and is handled after this call has returned. A literal
    // lives as long as the program, so it can be posted like this; a local buffer could not.
    ASSERT_TRUE(thread->PostThreadMessage(UM_PP_SETHEADING, reinterpret_cast<WPARAM>(L"Writing to device ..."), 0));
    ASSERT_TRUE(thread->PostThreadMessage(UM_PP_SETPERCENT, 64, 0));
    EXPECT_TRUE(WaitUntil([&] { return panel->GetPercent() == 64; }));
    EXPECT_TRUE(WaitUntil([&] { return TextNamed(*panel, L"PP_HEADING") == L"Writing to device ..."; }));

    // Each status post keeps its own copy, however fast they follow each other: every one arrives as posted.
    CStatusArrivals arrivals(thread->m_nThreadID);
    ASSERT_TRUE(arrivals.Hooked());
    std::vector<std::wstring> posted;
    for (int i = 0; i < 50; ++i) {
        posted.push_back(L"status " + std::to_wstring(i));
        // The next push_back may move the strings, and the pointer given here with them. Every
        // text can still arrive whole only because the post took a copy.
        ASSERT_TRUE(thread->PostProgressStatus(posted.back().c_str()));
    }
    EXPECT_TRUE(WaitUntil([&] { return arrivals.Texts().size() == posted.size(); }));
    // The hook's list proves number and order; the panel alone could not, as it shows just the
    // latest text, "status 49" at the end.
    EXPECT_EQ(arrivals.Texts(), posted);
    EXPECT_TRUE(WaitUntil([&] { return TextNamed(*panel, L"PP_STATUS") == L"status 49"; }));

    ASSERT_TRUE(thread->PostThreadMessage(UM_PP_STARTBOUNCE, 5, 0));
    EXPECT_TRUE(WaitUntil([&] { return panel->GetPercent() >= 5; })) << "the panel's timer runs on its own thread";
    ASSERT_TRUE(thread->PostThreadMessage(UM_PP_STOPBOUNCE, 0, 0));
    EXPECT_TRUE(WaitUntil([&] { return !panel->IsBouncing(); }));
}

TEST_F(ProgressPanelThreadTest, DeletingTheItemEndsTheThreadWithItsQuitCode)
{
    std::unique_ptr<CProgressPanelItem> item = StartedItem();
    HANDLE handle = nullptr;
    // The item closes its own thread handle when it goes. The duplicate keeps the thread object,
    // and with it the exit code, within reach afterwards.
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), item->GetThread()->m_hThread, ::GetCurrentProcess(), &handle,
                                  0, FALSE, DUPLICATE_SAME_ACCESS));
    // The window handle is taken now, since after the reset there is no panel left to ask.
    HWND window = item->GetThread()->GetPanel()->m_hWnd;
    item.reset();
    DWORD code = 0;
    // A wait of 0 ms does not wait at all: the thread must already have ended when the item's
    // destructor returns.
    EXPECT_EQ(::WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(::GetExitCodeThread(handle, &code));
    EXPECT_EQ(code, static_cast<DWORD>(PROGRESS_PANEL_QUIT_CODE));
    EXPECT_FALSE(::IsWindow(window)) << "the thread destroyed its window";
    ::CloseHandle(handle);
}

TEST_F(ProgressPanelThreadTest, APanelWhoseWindowCannotBeMadeEndsItsThreadAndIgnoresEverything)
{
    XmlFragment xml(kPanelXml);
    // Everything in the layout is valid; only the parent is missing, so the reading succeeds and
    // the failure comes when the window is made.
    std::unique_ptr<CProgressPanelItem> item = CreateProgressPanelItem(xml.Root(), nullptr, &m_items);
    item->StartPanelThread();  // a child without a parent cannot be made
    // The thread object stays with the item after the thread has ended, so the calls below still
    // have something to go to.
    ASSERT_NE(item->GetThread(), nullptr);
    EXPECT_EQ(::WaitForSingleObject(item->GetThread()->m_hThread, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(item->GetThread()->GetPanel()->m_hWnd, nullptr);
    item->ShowPanel();
    // Posting fails once the thread is gone, and the caller learns it from the result.
    EXPECT_FALSE(item->GetThread()->PostProgressStatus(L"nobody listens"));
    item.reset();  // returns: the thread has ended
}

}  // namespace
