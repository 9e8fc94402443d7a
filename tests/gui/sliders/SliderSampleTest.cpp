// The slider family in a sample panel built from its layout file (SlidersSample.xml) with the program's skin
// pictures: every widget comes up where the layout puts it, and a screenshot is saved for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "SlidersTestSupport.h"
#include "gui/layout/PopupBox.h"
#include "gui/widgets/APMSlider.h"
#include "gui/widgets/DMarker.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/VertSlider.h"

namespace {

constexpr UINT POPUP_TEMPLATE = 5;
// Also painted around the shapes in the pictures below, so that their corners and gaps blend into
// the panel.
constexpr COLORREF PANEL = RGB(0x16, 0x1d, 0x23);
constexpr COLORREF GROOVE = RGB(0x0b, 0x0f, 0x12);

// Pictures of the sample that are not the program's own: its background, and the widgets no page uses.
void WriteSamplePictures()
{
    // A dark band of 44 rows, a single bright row under it, and the panel colour for the rest.
    WriteTestPicture(L"t_sample_bg.bmp", 776, 300, [](int, int y) {
        return y < 44 ? RGB(0x0e, 0x13, 0x17) : y == 44 ? RGB(0x1a, 0xa3, 0xb8) : PANEL;
    });
    WriteTestPicture(L"t_sample_mask.bmp", 776, 300, [](int, int) { return RGB(0, 0, 0); });
    WriteTestPicture(L"t_apm.bmp", 260, 20, [](int x, int y) {
        return y == 0 || y == 19 || x % 10 == 0 ? RGB(0x40, 0x48, 0x50) : RGB(0xe8, 0xf0, 0xf4);
    });
    WriteTestPicture(L"t_ticker.bmp", 6, 20,
                     [](int x, int) { return x == 0 || x == 5 ? RGB(255, 0, 255) : RGB(0xf4, 0xfb, 0xfc); });
    // The groove covers columns 8 to 15 and rows 4 to 195, with an edge one pixel wide; everything
    // outside it is panel colour.
    WriteTestPicture(L"t_vtrack.bmp", 24, 200, [](int x, int y) {
        bool edge = x == 8 || x == 15 || y == 4 || y == 195;
        bool groove = x >= 8 && x <= 15 && y >= 4 && y <= 195;
        return !groove ? PANEL : edge ? RGB(0x2b, 0x34, 0x3c) : GROOVE;
    });
    auto pill = [](COLORREF body, COLORREF rim) {
        // The colours are captured by value because the returned function is used after this call
        // has ended.
        return [body, rim](int x, int y) {
            bool corner = (x < 2 || x > 15) && (y < 2 || y > 9);
            bool border = x == 0 || x == 17 || y == 0 || y == 11;
            return corner ? PANEL : border ? rim : body;
        };
    };
    WriteTestPicture(L"t_sample_vthumb.bmp", 18, 12, pill(RGB(0x11, 0x80, 0x93), RGB(0x1a, 0xa3, 0xb8)));
    WriteTestPicture(L"t_sample_vthumb_o.bmp", 18, 12, pill(RGB(0x15, 0x97, 0xac), RGB(0x6f, 0xe8, 0xed)));
    // Whole-panel pictures: the marker keeps the part at its own place, 30, 268 (200 x 14), ten segments.
    auto segments = [](COLORREF fill) {
        return [fill](int x, int y) {
            // Every segment takes 20 pixels, 17 drawn and 3 left as a gap: x 46 is column 16, the
            // right edge, and x 47 is already gap. Ten of them fill the 200 pixels.
            int inside = x - 30, row = y - 268;
            if (inside < 0 || row < 0 || inside % 20 >= 17)
                return PANEL;
            return row == 0 || row == 13 || inside % 20 == 0 || inside % 20 == 16 ? RGB(0x2b, 0x34, 0x3c) : fill;
        };
    };
    WriteTestPicture(L"t_marker_back.bmp", 232, 284, segments(RGB(0x10, 0x16, 0x1b)));
    WriteTestPicture(L"t_marker_mark.bmp", 232, 284, segments(RGB(0x11, 0x80, 0x93)));
    // The panel names its layout by file name alone, so the file is put into the test program's
    // xml folder. Overwriting is needed because a copy left by an earlier run would otherwise make
    // this call fail.
    std::filesystem::copy_file(std::filesystem::path(VESK_SOURCE_DIR) / L"tests" / L"gui" / L"sliders" /
                                   L"SlidersSample.xml",
                               std::filesystem::path(TestProgramFolder()) / L"xml" / L"SlidersSample.xml",
                               std::filesystem::copy_options::overwrite_existing);
}

// The sample panel: binds its widgets, sets them as a page would, and runs a script once shown.
class CSamplePanel : public CPopupBox {
public:
    CSamplePanel() : CPopupBox(POPUP_TEMPLATE, L"SlidersSample.xml", nullptr) {}

    void BindItems() override
    {
        m_dpi = Find<CSliderHMulti>(264, GUITYPE_HSLIDERM);
        m_accel = Find<CSliderHMulti>(266, GUITYPE_HSLIDERM);
        m_dpiTrack = Find<CSliderTrack>(109, GUITYPE_SLIDERTRACK);
        m_sleep = Find<CVertSlider>(276, GUITYPE_VSLIDER);
        m_power = Find<CAPMSlider>(272, GUITYPE_HSLIDERMAPM);
        m_marker = Find<CDMarker>(278, GUITYPE_DMARKER);
        for (int i = 0; i < 3; ++i)
            m_tiles[i] = Find<CDPIStageWindow>(297 + i, GUITYPE_DPISTAGEWINDOW);
    }
    template <class T>
    T* Find(int id, EGUIItemType type)
    {
        return static_cast<T*>(m_items.FindTypedItem(id, type));
    }
    bool AllBound() const
    {
        return m_dpi && m_accel && m_dpiTrack && m_sleep && m_power && m_marker && m_tiles[0] && m_tiles[1] &&
               m_tiles[2];
    }
    // What a page would do with them.
    void SetUpWidgets()
    {
        m_dpi->SetRange(1, 64);
        m_dpi->SetPos(8);
        m_accel->SetPos(12);
        m_sleep->SetPos(20, true);
        for (int i = 0; i < 3; ++i)
            m_power->AddTicker();
        EXPECT_TRUE(m_power->SetDefaultStages());
        m_power->m_stageColors = {RGB(0x0b, 0x4a, 0x56), RGB(0x0e, 0x6a, 0x7a), RGB(0x12, 0x8a, 0x9e),
                                  RGB(0x2c, 0xb0, 0xc2)};
        m_power->Invalidate(false);
        m_marker->m_value = 6;
        m_marker->Invalidate(false);
        const int dpi[] = {800, 1600, 0};
        for (int i = 0; i < 3; ++i) {
            m_tiles[i]->m_active = true;
            m_tiles[i]->m_dpi = dpi[i];
        }
        m_tiles[0]->m_selected = true;
        m_tiles[2]->m_separateXY = true;
        m_tiles[2]->m_dpiX = 2400;
        m_tiles[2]->m_dpiY = 1800;
        m_dpi->GetThumb(0)->m_hover = true;
        m_dpiTrack->ShowValueTip();
    }

    // Must be set before DoModal, which returns only when the dialog ends; left empty, the timer
    // does nothing.
    std::function<void(CSamplePanel&)> m_whenShown;
    CSliderHMulti* m_dpi = nullptr;
    CSliderHMulti* m_accel = nullptr;
    CSliderTrack* m_dpiTrack = nullptr;
    CVertSlider* m_sleep = nullptr;
    CAPMSlider* m_power = nullptr;
    CDMarker* m_marker = nullptr;
    CDPIStageWindow* m_tiles[3] = {};

protected:
    BOOL OnInitDialog() override
    {
        BOOL result = CPopupBox::OnInitDialog();
        // Timer messages arrive through the dialog's message loop, so the script starts after this
        // method has returned, not in the middle of the set-up.
        SetTimer(1, 30);
        return result;
    }
    void OnTimer(UINT_PTR id) override
    {
        // Stopped before the script runs: the script pumps messages for 150 ms, and a timer of 30
        // ms would otherwise start it again from inside.
        KillTimer(id);
        if (m_whenShown)
            m_whenShown(*this);
    }
};

// A screenshot reads the shared screen.
TEST(SliderSampleDesktop, ThePanelComesUpWithEveryWidgetAndIsSavedAsAScreenshot)
{
    WriteSamplePictures();
    CSamplePanel panel;
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\artifacts\\sliders.bmp";
    panel.m_whenShown = [&](CSamplePanel& shown) {
        ASSERT_TRUE(shown.AllBound());
        ::SetWindowPos(shown, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        shown.SetUpWidgets();
        // The value 8 reads 800 with the prefix in front, so the layout's multiplier of 100 and
        // its prefix have both arrived.
        EXPECT_EQ(shown.m_dpi->GetThumb(0)->m_caption, L"DPI 800");
        EXPECT_EQ(shown.m_power->m_tickers.size(), 3u);
        // Paints the panel and all its children at once; the messages still waiting are then
        // handled before the picture is taken.
        shown.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpMessages(150);
        EXPECT_TRUE(SaveWindowScreenshot(shown, path));
        // Ends the modal loop, so that DoModal below returns with this code.
        shown.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(panel.DoModal(), IDCANCEL);
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
