// The tool tips of a window's children (CWnd::EnableToolTips), with the real pointer resting on each child.
#include "TestDialogs.h"
#include "platform/Wnd.h"
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT UNNAMED_ID = 301;  // names no string
constexpr UINT GIVEN_ID = 302;    // named by the window itself

// A window whose own text for one child comes before the string lookup.
class CNamingWindow : public CWnd {
public:
    CString GetToolTipText(CWnd* child) const override
    {
        return child->GetDlgCtrlID() == GIVEN_ID ? CString(L"Given by the window") : CWnd::GetToolTipText(child);
    }
};

using Tips = std::vector<std::wstring>;

bool TipsBecome(const Tips& expected)
{
    return PumpUntil([&] { return ShownToolTipTexts() == expected; }, 3000, RouteMessagesFor);
}

TEST(WndToolTipsDesktop, AChildShowsItsTextWhileThePointerRestsOnItAndAChildWithoutTextShowsNone)
{
    CNamingWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"tips", WS_POPUP | WS_VISIBLE, CRect(100, 100, 460, 200), nullptr, 0));
    window.EnableToolTips();
    CWnd named, unnamed, given;
    ASSERT_TRUE(named.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90), &window, IDS_TIPPED_CHILD));
    ASSERT_TRUE(unnamed.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(130, 10, 230, 90), &window, UNNAMED_ID));
    ASSERT_TRUE(given.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(250, 10, 350, 90), &window, GIVEN_ID));
    EXPECT_EQ(::GetModuleHandleW(L"comctl32.dll"), nullptr) << "no tooltip control before the pointer comes";

    ASSERT_TRUE(MovePointerTo(unnamed, CPoint(50, 40)));
    RouteMessagesFor(1500);  // well past the delay of a tip
    EXPECT_EQ(ShownToolTipTexts(), Tips{});
    ASSERT_TRUE(MovePointerTo(named, CPoint(50, 40)));
    EXPECT_TRUE(TipsBecome({L"Saves the profile"})) << "the string named by the child's id";
    ASSERT_TRUE(MovePointerTo(given, CPoint(50, 40)));
    EXPECT_TRUE(TipsBecome({L"Given by the window"}));
    ASSERT_TRUE(MovePointerTo(unnamed, CPoint(50, 40)));
    EXPECT_TRUE(TipsBecome({})) << "gone when the pointer moves on";
    RouteMessagesFor(1500);
    EXPECT_EQ(ShownToolTipTexts(), Tips{});
}

}  // namespace
