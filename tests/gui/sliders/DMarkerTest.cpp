// The marker in a real window: a drag sets its value from where the button is released, reported to its parent;
// what it draws for a value; losing the capture ends a drag.
#include <gtest/gtest.h>

#include "SlidersTestSupport.h"
#include "gui/SkinResources.h"
#include "gui/widgets/DMarker.h"

namespace {

using Note = CNotifyLog::Note;

constexpr COLORREF BACK = RGB(30, 30, 30);
constexpr COLORREF MARK = RGB(0, 200, 120);

class Markers : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WriteTestPicture(L"t_dm_back.bmp", 300, 60, [](int, int) { return BACK; });
        WriteTestPicture(L"t_dm_mark.bmp", 300, 60, [](int, int) { return MARK; });
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_marker.Create(CRect(50, 20, 150, 30), 273, &m_parent));
        m_marker.SetBitmaps(GetSkinPicture("t_dm_back.bmp"), GetSkinPicture("t_dm_mark.bmp"), CRect(50, 20, 150, 30));
    }
    // A press at the marker's left end and a release at x of the marker's client area.
    void DragTo(int x)
    {
        SendMouse(m_marker, WM_LBUTTONDOWN, 0, 5, MK_LBUTTON);
        SendMouse(m_marker, WM_MOUSEMOVE, x / 2, 5, MK_LBUTTON);
        SendMouse(m_marker, WM_LBUTTONUP, x, 5);
    }

    CNotifyLog m_parent;
    CDMarker m_marker;
};

// The mouse capture belongs to the whole display.
using MarkersDesktop = Markers;

TEST_F(MarkersDesktop, ADragSetsTheValueWhereTheButtonIsReleased)
{
    struct Row {
        const char* name;
        int x, value;
    };
    for (Row row : {Row{"left of the marker", -30, 0}, Row{"in the middle", 55, 5}, Row{"at its right end", 100, 10},
                    Row{"beyond it", 180, 10}}) {
        SCOPED_TRACE(row.name);
        DragTo(row.x);
        EXPECT_EQ(m_marker.m_value, row.value);
        EXPECT_EQ(m_parent.Take(), (std::vector<Note>{{UM_MARKER_RELEASED, static_cast<WPARAM>(row.value), 273}}));
        EXPECT_FALSE(m_marker.m_dragging);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(Markers, ItDrawsTheMarkUpToItsValue)
{
    m_marker.m_value = 3;
    CCanvasDC canvas(100, 10);
    m_marker.Draw(canvas.Dc());
    EXPECT_EQ(canvas.Pixel(10, 5), MARK);
    EXPECT_EQ(canvas.Pixel(29, 5), MARK);
    EXPECT_EQ(canvas.Pixel(30, 5), BACK);
    EXPECT_EQ(canvas.Pixel(90, 5), BACK);
}

TEST_F(MarkersDesktop, LosingTheCaptureEndsTheDragWithoutTakingItBack)
{
    SendMouse(m_marker, WM_LBUTTONDOWN, 0, 5, MK_LBUTTON);
    ASSERT_TRUE(m_marker.m_dragging);
    m_parent.SetCapture();
    EXPECT_FALSE(m_marker.m_dragging);
    EXPECT_EQ(::GetCapture(), m_parent.m_hWnd);
    ::ReleaseCapture();
    SendMouse(m_marker, WM_MOUSEMOVE, 90, 5, MK_LBUTTON);
    EXPECT_EQ(m_marker.m_value, 0) << "no drag any more";
}

}  // namespace
