// Sliders in real windows, built from layout fragments: what dragging a thumb and clicking its track report to
// the owner (and in which order), a disabled slider, the fill bar, the thumb's shape and state pictures, the
// value tip (also under the real pointer, beside the track's tool tips), and a track whose thumb has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SlidersTestSupport.h"
#include "gui/layout/SliderReaders.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderMessages.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/VertSlider.h"
#include "tests/support/RealInput.h"

namespace {

using Note = CNotifyLog::Note;

// The ids stand for the names in the layouts below: the tests find the items by number, and the
// same numbers come back in the notes as the sender's id.
constexpr int TRACK_ID = 109;    // BITMAP_SLSENSTRK_XY
constexpr int SLIDER_ID = 264;   // SLIDER_DPI_MULTI
constexpr int THUMB_ID = 265;    // SLIDER_DPI_MULTI_STAGE1
constexpr int VSLIDER_ID = 266;  // SLIDER_ID_ACCEL
constexpr COLORREF WHITE = RGB(255, 255, 255);

// A 140 x 40 track with a fill bar along its middle, and a horizontal thumb travelling x 10..110 over values
// 1..32 (100 / 31 pixels a step).
std::string HorizontalLayout(const char* sliderAttributes = "", const char* stageAttributes = "")
{
    // RECT right and bottom are a width and a height. A slider's left and width describe the path
    // of the thumb's middle: 20 less half of the 20 pixel thumb gives the left edge 10, and 100
    // pixels on gives 110. The two arguments are pasted inside an opening tag, so they must be
    // complete attributes.
    return std::string(R"(<ITEMLIST><BITMAPLIST>
        <SLIDERTRACK name="BITMAP_SLSENSTRK_XY"><RECT left="20" top="30" right="140" bottom="40"/>
            <SBMN>t_track.bmp</SBMN><FILLINFO fillclr="WHITE"><RECT left="0" top="15" right="140" bottom="10"/></FILLINFO>
        </SLIDERTRACK></BITMAPLIST>
        <SLIDERLIST><HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY" )") +
           sliderAttributes + R"(><RECT left="20" top="10" right="100" bottom="20"/>
            <SBMN>t_thumb.bmp</SBMN><SBMO>t_thumb_hot.bmp</SBMO>
            <STAGES><STAGE tooltip="Sensitivity" ttprefix="DPI " )" +
           stageAttributes + R"(>SLIDER_DPI_MULTI_STAGE1</STAGE></STAGES>
        </HSLIDERM></SLIDERLIST></ITEMLIST>)";
}

// Each test gets a fresh owner window and item list. Load must run before the helpers, because it
// fills the pointers they use.
class SliderWindows : public testing::Test {
protected:
    static void SetUpTestSuite() { WriteSliderPictures(); }
    void Load(const std::string& xml)
    {
        LoadFragment(xml.c_str(), m_items, &m_owner);
        m_track = static_cast<CSliderTrack*>(m_items.FindTypedItem(TRACK_ID, GUITYPE_SLIDERTRACK));
        m_slider = static_cast<CSliderHMulti*>(m_items.FindTypedItem(SLIDER_ID, GUITYPE_HSLIDERM));
        ASSERT_NE(m_track, nullptr);
        ASSERT_NE(m_slider, nullptr);
        m_thumb = m_slider->GetThumb(0);
        // Starts every test at the lowest value, then throws away whatever loading and this call
        // reported, so that a test sees only the notes it causes itself.
        m_slider->SetPos(1);
        m_owner.Take();
    }
    // The thumb's left edge in the track's client coordinates, the same scale as PixelOfPos and
    // the fill bar: 10 at value 1, 110 at value 32.
    int ThumbLeft() const
    {
        CRect rect;
        m_thumb->GetWindowRect(&rect);
        m_track->ScreenToClient(&rect);
        return rect.left;
    }
    // A drag from the thumb's middle to x of the track, in the steps the mouse would send.
    void DragTo(int trackX)
    {
        // The thumb is gripped at its middle (10, 10), so afterwards its left edge is trackX - 10
        // unless the travel ends first. Mouse points are relative to the thumb, hence the
        // subtraction of where it stands before the move. The button stays down: the caller sends
        // the release if the test needs one.
        SendMouse(*m_thumb, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
        SendMouse(*m_thumb, WM_MOUSEMOVE, trackX - ThumbLeft(), 10, MK_LBUTTON);
    }

    // Declared before the items, so it is destroyed after the widgets that report to it. The raw
    // pointers below are borrowed from m_items.
    CNotifyLog m_owner;
    CGUIItems m_items;
    CSliderTrack* m_track = nullptr;
    CSliderHMulti* m_slider = nullptr;
    CPHSlider* m_thumb = nullptr;
};

// The mouse capture belongs to the whole display.
using SliderWindowsDesktop = SliderWindows;

TEST_F(SliderWindowsDesktop, DraggingTheThumbReportsMovesOnlyWhenThePositionChangesAndThenTheRelease)
{
    Load(HorizontalLayout());
    DragTo(200);
    // The pointer asks for left edge 200 - 10 = 190, which is cut to 110, the pixel of value 32.
    EXPECT_EQ(ThumbLeft(), 110) << "held at the end of its travel";
    EXPECT_EQ(::GetCapture(), m_thumb->m_hWnd);
    EXPECT_EQ(m_owner.Take(), (std::vector<Note>{{UM_SLIDER_MOVING, 32, THUMB_ID}}));
    // The thumb has moved to 110, so the same track point is now 90 in its own coordinates. It is
    // cut to 110 again, the position does not change, and no second move is reported.
    SendMouse(*m_thumb, WM_MOUSEMOVE, 200 - ThumbLeft(), 10, MK_LBUTTON);
    EXPECT_TRUE(m_owner.Take().empty()) << "the same position again";
    SendMouse(*m_thumb, WM_LBUTTONUP, 200 - ThumbLeft(), 10);
    EXPECT_EQ(m_owner.Take(), (std::vector<Note>{{UM_SLIDER_RELEASED, 32, THUMB_ID}}));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_slider->GetPos(), 32);
    EXPECT_EQ(m_thumb->m_caption, L"DPI 32");
}

TEST_F(SliderWindows, AClickOnTheTrackMovesTheThumbAndTheOwnerHearsOfTheClickFirst)
{
    Load(HorizontalLayout());
    SendMouse(*m_track, WM_LBUTTONUP, 75, 20);
    // 75 is the thumb's middle: its left 65 is 55 pixels along, 17.05 steps.
    EXPECT_EQ(m_owner.Take(), (std::vector<Note>{{UM_TRACK_CLICKED, TRACK_ID, MAKELPARAM(75, 20)},
                                                 {UM_SLIDER_RELEASED, 18, THUMB_ID}}));
    // PixelOfPos counts steps from 0 while GetPos gives the value from 1, so value 18 is step 17.
    EXPECT_EQ(m_slider->GetPos(), 18);
    EXPECT_EQ(ThumbLeft(), m_thumb->PixelOfPos(17));
}

TEST_F(SliderWindows, ADisabledSliderIgnoresDragsAndItsTrackReportsClicksOnly)
{
    Load(HorizontalLayout(R"(interactive="false")"));
    EXPECT_FALSE(m_thumb->IsWindowEnabled());
    // Sent messages reach a disabled window too, unlike real mouse input, so this shows that the
    // thumb itself refuses the drag.
    DragTo(200);
    SendMouse(*m_thumb, WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(ThumbLeft(), 10);
    EXPECT_TRUE(m_owner.Take().empty());
    SendMouse(*m_track, WM_LBUTTONUP, 75, 20);
    EXPECT_EQ(m_owner.Take(), (std::vector<Note>{{UM_TRACK_CLICKED, TRACK_ID, MAKELPARAM(75, 20)}}));
    EXPECT_EQ(m_slider->GetPos(), 1);
}

TEST_F(SliderWindows, TheFillBarEndsWhereTheThumbStands)
{
    Load(HorizontalLayout());
    m_slider->SetPos(17);  // position 16, x 10 + 51
    // Step 16 is 16 * 100 / 31 = 51.6, cut to 51, so the thumb's left edge and the bar's right
    // edge are at 61. The layout's bottom="10" is a height, which gives 15 + 10 = 25.
    EXPECT_EQ(m_track->FillBar(), CRect(0, 15, 61, 25));
    CCanvasDC canvas(140, 40);
    m_track->Draw(canvas.Dc());
    // The points lie left of the bar's end at 61, right of it, and above its top at 15.
    EXPECT_EQ(canvas.Pixel(30, 20), WHITE);
    EXPECT_EQ(canvas.Pixel(80, 20), TEST_TRACK);
    EXPECT_EQ(canvas.Pixel(30, 5), TEST_TRACK) << "only the fill rectangle";
    // Puts the thumb's middle on 20, so its left edge, and with it the end of the bar, is 10.
    DragTo(20);
    EXPECT_EQ(m_track->FillBar().right, 10) << "a drag moves it with the thumb";
    SendMouse(*m_thumb, WM_LBUTTONUP, 10, 10);
}

TEST_F(SliderWindows, AVerticalFillBarStaysPutBetweenASetAndADragToTheSamePlace)
{
    LoadFragment(
        R"(<ITEMLIST><BITMAPLIST><SLIDERTRACK name="BITMAP_SLSENSTRK_X"><RECT left="0" top="0" right="20" bottom="120"/>
        <SBMN>t_track.bmp</SBMN><FILLINFO fillclr="WHITE"><RECT left="8" top="0" right="4" bottom="120"/></FILLINFO>
        </SLIDERTRACK></BITMAPLIST><SLIDERLIST><VSLIDER name="SLIDER_ID_ACCEL" trackid="BITMAP_SLSENSTRK_X">
        <RECT left="5" top="10" right="10" bottom="100"/><SBMN>t_vthumb.bmp</SBMN></VSLIDER></SLIDERLIST></ITEMLIST>)",
        m_items, &m_owner);
    auto* track = static_cast<CSliderTrack*>(m_items.FindTypedItem(108, GUITYPE_SLIDERTRACK));
    auto* thumb = static_cast<CVertSlider*>(m_items.FindTypedItem(VSLIDER_ID, GUITYPE_VSLIDER));
    ASSERT_NE(track, nullptr);
    ASSERT_NE(thumb, nullptr);
    // The path of the middle ends at 10 + 100 = 110, so the 10 pixel thumb has its top at 105 for
    // position 0. Position 10 is 10 * 100 / 31 = 32 pixels higher: top 73, bottom 83.
    thumb->SetPos(10, true);  // top 105 - 32
    EXPECT_EQ(track->FillBar().top, 83) << "the thumb's bottom edge";
    // Press and move at the same point: the thumb stays on its pixel, but the position is worked
    // out again from that pixel.
    SendMouse(*thumb, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendMouse(*thumb, WM_MOUSEMOVE, 5, 5, MK_LBUTTON);
    SendMouse(*thumb, WM_LBUTTONUP, 5, 5);
    // Back from the pixel, 32 pixels are 9.92 steps: a vertical thumb truncates toward position 0.
    EXPECT_EQ(thumb->m_pos, 9);
    // The thumb is not moved to the pixel of its new position; position 9 would put its bottom
    // edge at 105 - 29 + 10 = 86.
    EXPECT_EQ(track->FillBar().top, 83);
    // The move is reported because the position went from 10 to 9. The notes carry the value,
    // which is the position plus one.
    EXPECT_EQ(m_owner.Take(),
              (std::vector<Note>{{UM_SLIDER_MOVING, 10, VSLIDER_ID}, {UM_SLIDER_RELEASED, 10, VSLIDER_ID}}));
}

TEST_F(SliderWindows, AStageThumbIsShapedByItsCornerColourAndShowsItsHotPictureWhileDragged)
{
    Load(HorizontalLayout());
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first;
    // the copy belongs to the test.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(*m_thumb, region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 2, 2));
    EXPECT_TRUE(::PtInRegion(region, 10, 10));
    ::DeleteObject(region);
    // Draws into a new canvas at each call, so the pixel shows the picture of the thumb's state at
    // that moment.
    auto middle = [this] {
        CCanvasDC canvas(20, 20);
        m_thumb->Draw(canvas.Dc());
        return canvas.Pixel(10, 10);
    };
    EXPECT_EQ(middle(), TEST_THUMB);
    SendMouse(*m_thumb, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    EXPECT_EQ(middle(), TEST_THUMB_HOT);
    SendMouse(*m_thumb, WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(middle(), TEST_THUMB);
}

TEST_F(SliderWindows, TheValueTipShowsTheThumbsCaptionWhileHoveredUnlessTheLastStageTurnsItOff)
{
    Load(HorizontalLayout(R"(multiplier="100")"));
    ASSERT_NE(m_track->m_valueTip.m_hWnd, nullptr);
    EXPECT_TRUE(m_track->m_toolAdded);
    m_slider->SetPos(8);
    // The hover message is sent directly, so the test needs neither the real pointer nor the
    // system's hover time.
    m_thumb->SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(m_track->m_tipActive);
    // Value 8 times the multiplier 100, after the prefix "DPI ".
    EXPECT_EQ(m_track->m_valueTip.GetText(m_track, reinterpret_cast<UINT_PTR>(m_track->m_hWnd)), L"DPI 800");
    m_thumb->SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_track->m_tipActive);

    CGUIItems others;
    CNotifyLog owner;
    LoadFragment(HorizontalLayout("", R"(ttenabled="no")").c_str(), others, &owner);
    auto* track = static_cast<CSliderTrack*>(others.FindTypedItem(TRACK_ID, GUITYPE_SLIDERTRACK));
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->m_toolAdded);
    EXPECT_EQ(track->m_valueTip.GetToolCount(), 0);
}

// The track's tool tips follow the pointer onto its thumb, whose window names no text: the thumb shows its value
// tip alone.
TEST_F(SliderWindowsDesktop, ThePointerRestingOnTheThumbShowsOnlyTheValueTip)
{
    Load(HorizontalLayout());
    m_owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(FocusWindow(m_owner));  // the hover needs an active window
    // The thumb asks for the hover on the second move over it.
    for (int x : {9, 10}) {
        ASSERT_TRUE(MovePointerTo(*m_thumb, CPoint(x, 10)));
        RouteMessagesFor(100);
    }
    const std::vector<std::wstring> valueTip{L"DPI 1"};
    EXPECT_TRUE(PumpUntil([&] { return ShownToolTipTexts() == valueTip; }, 3000, RouteMessagesFor));
    TTTOOLINFOW thumbTool{TTTOOLINFOW_V2_SIZE, TTF_IDISHWND, m_track->m_hWnd,
                          reinterpret_cast<UINT_PTR>(m_thumb->m_hWnd)};
    std::vector<HWND> tips = ToolTipWindows();
    EXPECT_TRUE(std::any_of(tips.begin(), tips.end(), [&](HWND tip) {
        return ::SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&thumbTool)) != FALSE;
    })) << "the track's tool tips have a tool for the thumb";
    RouteMessagesFor(1500);  // well past the delay of a tip
    EXPECT_EQ(ShownToolTipTexts(), valueTip);
}

TEST_F(SliderWindows, ATrackWhoseThumbHasGoneReportsClicksOnly)
{
    Load(HorizontalLayout());
    XmlFragment second(R"(<HSLIDERM name="SLIDER_ID_ACCEL" trackid="BITMAP_SLSENSTRK_XY">
        <RECT left="20" top="10" right="100" bottom="20"/><SBMN>t_thumb.bmp</SBMN>
        <STAGES><STAGE>SLIDER_ACCEL_STAGE1</STAGE></STAGES></HSLIDERM>)");
    std::unique_ptr<CSliderHMulti> replacement = CreateSliderHMulti(second.Root(), &m_owner, &m_items);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(m_track->m_pThumb, replacement->GetThumb(0)) << "the last slider that names the track";
    // The first slider still exists in m_items, but the track does not go back to its thumb.
    replacement.reset();
    EXPECT_EQ(m_track->m_pThumb, nullptr);
    SendMouse(*m_track, WM_LBUTTONUP, 75, 20);
    // Carries 40, which differs from the remembered 10, so a notification that was taken would
    // show.
    m_track->SendMessage(UM_THUMB_MOVED_H, 0, 40);
    EXPECT_EQ(m_owner.Take(), (std::vector<Note>{{UM_TRACK_CLICKED, TRACK_ID, MAKELPARAM(75, 20)}}));
    EXPECT_EQ(m_track->m_lastThumbX, 10) << "a thumb notification without a thumb is ignored";
}

}  // namespace
