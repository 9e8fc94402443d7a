// The APM stage slider: a new one (no tickers) blends its track over black and reports every click as stage 0,
// twice; with tickers added, their default stages, colours and cap ranges, the stage under a click, the painted
// stages, and a ticker's move reported on.
#include <gtest/gtest.h>

#include "SlidersTestSupport.h"
#include "gui/SkinResources.h"
#include "gui/widgets/APMSlider.h"
#include "gui/widgets/SliderMessages.h"

namespace {

using Note = CNotifyLog::Note;

// Expected as the last value of the stage notes, which shows that they carry the slider's own id.
constexpr int SLIDER_ID = 272;
// White makes the blend easy to check: over black, each channel comes out equal to the alpha, 50.
constexpr COLORREF TRACK = RGB(255, 255, 255);

class APMSliders : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The pictures are written once, before the first test, because MakeSlider asks for them
        // by file name.
        WriteSliderPictures();
        WriteTestPicture(L"t_apm_track.bmp", 200, 40, [](int, int) { return TRACK; });
    }
    // A 160 x 20 slider at (20, 10) of the linked window, which records what it is posted.
    std::unique_ptr<CAPMSlider> MakeSlider(int tickers)
    {
        auto slider = std::make_unique<CAPMSlider>();
        slider->m_nItemId = SLIDER_ID;
        EXPECT_TRUE(slider->Create(&m_linked, GetSkinPicture("t_apm_track.bmp"), GetSkinBitmap("t_thumb.bmp"),
                                   GetSkinBitmap("t_thumb_hot.bmp"), CRect(20, 10, 180, 30)));
        // Tickers have to be in place before the calls below, which spread them, limit them by
        // their neighbours and colour their stages.
        for (int i = 0; i < tickers; ++i)
            EXPECT_NE(slider->AddTicker(), nullptr);
        EXPECT_TRUE(slider->SetDefaultStages());
        slider->SetTickerCapRanges();
        slider->SetDefaultColors();
        // Empties the log, so a test sees only the notes it causes itself.
        m_linked.Take();
        // The caller owns the slider. As a local of the test it is destroyed before m_linked, its
        // parent window, which belongs to the fixture.
        return slider;
    }
    static COLORREF DrawnAt(CAPMSlider& slider, int x)
    {
        // Drawn off screen at the slider's size, 160 x 20, and sampled at half height.
        CCanvasDC canvas(160, 20);
        slider.Draw(canvas.Dc());
        return canvas.Pixel(x, 10);
    }

    CNotifyLog m_linked;
};

TEST_F(APMSliders, ANewSliderBlendsItsTrackOverBlackAndReportsStageZeroTwice)
{
    std::unique_ptr<CAPMSlider> slider = MakeSlider(0);
    EXPECT_EQ(slider->GetParent(), &m_linked);
    COLORREF blended = DrawnAt(*slider, 80);
    EXPECT_NEAR(GetRValue(blended), 50, 1) << "white at alpha 50 of 255 over black";
    EXPECT_EQ(GetRValue(blended), GetBValue(blended));
    SendMouse(*slider, WM_LBUTTONUP, 150, 10);
    EXPECT_EQ(m_linked.Take(),
              (std::vector<Note>{{UM_APM_STAGE_CLICKED, 0, SLIDER_ID}, {UM_APM_STAGE_CLICKED, 0, SLIDER_ID}}));
}

TEST_F(APMSliders, ThreeTickersSpreadEvenlyWithGreyStagesAndNeighbourCaps)
{
    std::unique_ptr<CAPMSlider> slider = MakeSlider(3);
    ASSERT_EQ(slider->m_tickers.size(), 3u);
    // Evenly spaced by 7, which is 31 / 4 in whole numbers, starting from value 1: 8, 15, 22.
    const int values[] = {8, 15, 22};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(slider->m_tickers[i]->GetValue(), values[i]);
    EXPECT_EQ(slider->m_stageColors, std::vector<COLORREF>{0}) << "only existing entries are written";
    // With room for four entries, the three tickers get their greys in steps of 0x202020, and the
    // fourth entry keeps its 9.
    slider->m_stageColors = {9, 9, 9, 9};
    slider->SetDefaultColors();
    EXPECT_EQ(slider->m_stageColors, (std::vector<COLORREF>{0x000000, 0x202020, 0x404040, 9}));
    struct Caps {
        int min, max;
    };
    // Values as limits, clamped into the positions 0..31.
    const Caps caps[] = {{1, 15}, {10, 22}, {15, 31}};
    // The upper limits follow the next ticker's value, 15 and 22; the last ticker has no neighbour
    // above it and ends at 31.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slider->m_tickers[i]->m_capRangeMin, caps[i].min);
        EXPECT_EQ(slider->m_tickers[i]->m_capRangeMax, caps[i].max);
    }
    slider->RemoveTickerCapRanges();
    EXPECT_EQ(slider->m_tickers[1]->m_capRangeMin, 1);
    EXPECT_EQ(slider->m_tickers[1]->m_capRangeMax, 31);
}

TEST_F(APMSliders, SpreadingStopsAtATickerWhoseWindowIsGone)
{
    std::unique_ptr<CAPMSlider> slider = MakeSlider(3);
    // Moves all tickers to the far end, value 32, so that it shows afterwards which ones were
    // moved back.
    for (auto& ticker : slider->m_tickers)
        ticker->SetPos(ticker->m_posMax, true);
    // Only the window goes; the ticker object stays in the list, so the spreading still reaches it
    // and fails there.
    slider->m_tickers[1]->DestroyWindow();
    EXPECT_FALSE(slider->SetDefaultStages());
    EXPECT_EQ(slider->m_tickers[0]->GetValue(), 8) << "moved before the failure";
    EXPECT_EQ(slider->m_tickers[2]->GetValue(), 32) << "left where it was";
}

TEST_F(APMSliders, AClickReportsTheStageUnderItAndEachStageIsPaintedInItsColour)
{
    std::unique_ptr<CAPMSlider> slider = MakeSlider(3);
    struct Row {
        int x, stage;
    };
    // A click's value is 1 + 31 * x / 160 (integer division); the tickers stand at 8, 15 and 22.
    for (Row row : {Row{0, 0}, Row{30, 0}, Row{40, 1}, Row{100, 2}, Row{120, 3}, Row{159, 3}}) {
        SCOPED_TRACE(row.x);
        // For x = 30, 31 * 30 / 160 is 5, so the value is 6, below the first ticker: stage 0. For
        // x = 40 it is 7, so the value is 8, equal to the first ticker, which already counts as
        // stage 1. For x = 100 the value is 20: stage 2.
        EXPECT_EQ(slider->StageAt(row.x), row.stage);
    }
    slider->m_stageColors = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    // With alpha 0 the track no longer tints the stages, so the pixels can be compared with the
    // exact colours.
    slider->m_alpha = 0;
    EXPECT_EQ(DrawnAt(*slider, 5), RGB(200, 0, 0));
    // Value 12 lies between the tickers at 8 and 15, so its pixel belongs to stage 1.
    EXPECT_EQ(DrawnAt(*slider, slider->PixelOfValue(12, 160)), RGB(0, 200, 0));
    EXPECT_EQ(DrawnAt(*slider, 155), RGB(200, 200, 0));
    SendMouse(*slider, WM_LBUTTONUP, 100, 10);
    EXPECT_EQ(m_linked.Take(),
              (std::vector<Note>{{UM_APM_STAGE_CLICKED, 2, SLIDER_ID}, {UM_APM_STAGE_CLICKED, 2, SLIDER_ID}}));
}

TEST_F(APMSliders, ATickersMoveIsReportedOnTwiceAsMoving)
{
    std::unique_ptr<CAPMSlider> slider = MakeSlider(2);
    CPHSlider& ticker = *slider->m_tickers[0];
    // An id other than SLIDER_ID shows that the note passed on names the ticker and not the
    // slider.
    ticker.m_nItemId = 7;
    SendMouse(ticker, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    SendMouse(ticker, WM_LBUTTONUP, 10, 10);
    // Read after the release, so the test does not depend on where the click puts the ticker.
    WPARAM value = static_cast<WPARAM>(ticker.GetValue());
    EXPECT_EQ(m_linked.Take(), (std::vector<Note>{{UM_SLIDER_MOVING, value, 7}, {UM_SLIDER_MOVING, value, 7}}));
}

}  // namespace
