// The slider family's layout readers on fragments: tracks and their fill bars, thumbs linked to their tracks,
// multi-stage sliders, the APM slider over a bitmap, markers, stage tiles numbered by their place in the list,
// and the elements that are skipped.
#include <gtest/gtest.h>

#include <array>

#include "SlidersTestSupport.h"
#include "gui/LangTable.h"
#include "gui/layout/LangTableReader.h"
#include "gui/LanguageTables.h"
#include "gui/layout/SliderReaders.h"
#include "gui/widgets/APMSlider.h"
#include "gui/widgets/DMarker.h"
#include "gui/widgets/DPIStageWindow.h"
#include "gui/widgets/SliderHMulti.h"
#include "gui/widgets/SliderTrack.h"
#include "gui/widgets/VertSlider.h"
#include "platform/SelectGuard.h"

namespace {

// In these layouts right and bottom hold the width and height, not edges: this track starts at 20,
// 30 and is 140 x 40.
constexpr const char* TRACK =
    R"(<SLIDERTRACK name="BITMAP_SLSENSTRK_XY"><RECT left="20" top="30" right="140" bottom="40"/>
    <SBMN>t_track.bmp</SBMN></SLIDERTRACK>)";

// Tracks and bitmaps go into the first list, sliders into the second. A slider names the item it
// belongs to by its trackid.
std::string ItemList(const std::string& bitmaps, const std::string& sliders)
{
    return "<ITEMLIST><BITMAPLIST>" + bitmaps + "</BITMAPLIST><SLIDERLIST>" + sliders + "</SLIDERLIST></ITEMLIST>";
}

COLORREF PixelOf(const CBitmap& bitmap, int x, int y)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Declared after the DC and so destroyed before it, which ends the selection while the DC
    // still exists. A bitmap can be selected into only one DC at a time, so the selection must not
    // outlast this call.
    CSelectGuard select(dc, bitmap.GetSafeHandle());
    return ::GetPixel(dc, x, y);
}

// A pixel of the part, (0, 0) being the part's top-left corner in its picture.
COLORREF PixelOf(const CPicturePart& part, int x, int y)
{
    // A part refers to an area of a larger picture, so the area's corner is added to reach the
    // right pixel.
    return PixelOf(*part.Picture(), part.Source().left + x, part.Source().top + y);
}

// Each test gets a fresh parent window and item list, while the picture files are written once for
// the whole suite. Tests load a fragment into the list and look the widgets up by number and type.
class SliderReaders : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WriteSliderPictures();
        // Quadrants of four colours, 40 x 40.
        WriteTestPicture(L"t_quadrants.bmp", 40, 40, [](int x, int y) {
            // Every quadrant has its own colour, so one pixel tells which part of the picture a
            // reader cut out: red top left, green bottom left, blue top right, yellow bottom
            // right.
            return x < 20 ? (y < 20 ? RGB(200, 0, 0) : RGB(0, 200, 0)) : (y < 20 ? RGB(0, 0, 200) : RGB(200, 200, 0));
        });
    }
    void Load(const std::string& xml) { LoadFragment(xml.c_str(), m_items, &m_parent); }
    template <class T>
    T* Find(int id, EGUIItemType type)
    {
        // The cast is not checked at run time, so the type passed in must be the one that belongs
        // to T.
        return static_cast<T*>(m_items.FindTypedItem(id, type));
    }

    // Declared before the items, so it is destroyed after them and the widgets' parent is still
    // there while they go.
    CNotifyLog m_parent;
    CGUIItems m_items;
};

TEST_F(SliderReaders, ATrackIsAChildWindowWithoutAWindowInItsItemAndAFillBarOnlyWithAColour)
{
    struct Row {
        const char* name;
        const char* fill;
        bool hasFill;
    };
    // The bar needs both a fill colour and a rectangle with an area: a background colour alone
    // doesn't count, nor does a colour with an empty rectangle.
    const std::array rows{
        Row{"no FILLINFO", "", false},
        Row{"no fillclr", R"(<FILLINFO backclr="BLACK"><RECT left="0" top="5" right="50" bottom="4"/></FILLINFO>)",
            false},
        Row{"an empty rectangle", R"(<FILLINFO fillclr="WHITE"><RECT/></FILLINFO>)", false},
        Row{"a colour and a rectangle",
            R"(<FILLINFO fillclr="WHITE"><RECT left="0" top="5" right="50" bottom="4"/></FILLINFO>)", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string element =
            std::string(R"(<SLIDERTRACK name="BITMAP_SLSENSTRK_XY"><RECT left="20" top="30" right="140" bottom="40"/>
            <SBMN>t_track.bmp</SBMN>)") +
            row.fill + "</SLIDERTRACK>";
        XmlFragment xml(element.c_str());
        // Calls the track reader directly instead of loading a whole list, so the track is seen
        // before it has been given its id.
        std::unique_ptr<CSliderTrack> track = CreateSliderTrack(xml.Root(), &m_parent);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->m_hasFill, row.hasFill);
        EXPECT_EQ(track->m_nItemType, GUITYPE_SLIDERTRACK);
        EXPECT_EQ(track->m_hItemWnd, nullptr);
        ASSERT_NE(track->m_hWnd, nullptr);
        EXPECT_EQ(track->GetDlgCtrlID(), -1) << "the id is set after the window is made";
        EXPECT_EQ(track->GetParent(), &m_parent);
        if (row.hasFill) {
            EXPECT_EQ(track->m_fillColor, RGB(255, 255, 255));
            // The bottom edge is the top plus the height, 5 + 4 = 9.
            EXPECT_EQ(track->m_fillRect, CRect(0, 5, 50, 9));
        }
        EXPECT_EQ(PixelOf(track->m_bitmap, 5, 5), TEST_TRACK);
    }
}

TEST_F(SliderReaders, AVerticalThumbBecomesItsTracksChildAndThumbWithItsTipPlacement)
{
    struct Row {
        const char* ttpos;
        int placement;
    };
    // Case matters here: "Top" puts the tip above, while "top" is not recognised and falls back to
    // the left, as a missing attribute does.
    const std::array rows{Row{R"(ttpos="R")", TIP_RIGHT}, Row{R"(ttpos="Top")", TIP_ABOVE},
                          Row{R"(ttpos="top")", TIP_LEFT}, Row{R"(ttpos="B")", TIP_BELOW}, Row{"", TIP_LEFT}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ttpos);
        // Every row loads the same names, so each gets a list of its own; in a shared one a lookup
        // could return the widgets of an earlier row.
        CGUIItems items;
        std::string xml =
            ItemList(TRACK, std::string(R"(<VSLIDER name="SLIDER_ID_ACCEL" trackid="BITMAP_SLSENSTRK_XY" )") +
                                row.ttpos + R"( tooltip="Acceleration" ttprefix="x">
            <RECT left="5" top="5" right="10" bottom="30"/><SBMN>t_vthumb.bmp</SBMN><SBMO>t_vthumb.bmp</SBMO></VSLIDER>)");
        LoadFragment(xml.c_str(), items, &m_parent);
        // The layout's names are resolved to numbers: BITMAP_SLSENSTRK_XY is 109 and
        // SLIDER_ID_ACCEL is 266.
        auto* track = static_cast<CSliderTrack*>(items.FindTypedItem(109, GUITYPE_SLIDERTRACK));
        auto* thumb = static_cast<CVertSlider*>(items.FindTypedItem(266, GUITYPE_VSLIDER));
        ASSERT_NE(thumb, nullptr);
        // The link runs both ways: the track knows its thumb and the thumb its track, which is
        // also its parent window.
        EXPECT_EQ(track->m_pThumb, thumb);
        EXPECT_EQ(thumb->m_pTrack, track);
        EXPECT_EQ(thumb->GetParent(), track);
        EXPECT_EQ(thumb->m_pParentWnd, track);
        EXPECT_EQ(thumb->m_hItemWnd, thumb->m_hWnd);
        // The placement is kept by the track, the prefix by the thumb.
        EXPECT_EQ(track->m_tipPlacement, row.placement);
        EXPECT_EQ(thumb->m_captionPrefix, L"x");
        EXPECT_EQ(thumb->m_thumbW, 10);
        // Both states name the same file here, so differing handles show that the thumb doesn't
        // share one bitmap between them.
        EXPECT_NE(thumb->m_bmpThumb.GetSafeHandle(), thumb->m_bmpThumbHot.GetSafeHandle()) << "copies of their own";
    }
}

TEST_F(SliderReaders, AMultiStageSliderMakesOneThumbPerStageOnItsTrackAndOnlyItselfIsAnItem)
{
    // The three stages cover a name with blanks around it, a name without a number, and one with
    // its own tip placement.
    Load(ItemList(TRACK, R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY">
        <RECT left="20" top="10" right="100" bottom="20"/><SBMN>t_thumb.bmp</SBMN><SBMO>t_thumb_hot.bmp</SBMO>
        <STAGES><STAGE> SLIDER_DPI_MULTI_STAGE1 </STAGE><STAGE>NO_SUCH_ITEM</STAGE>
        <STAGE ttpos="B">SLIDER_ACCEL_STAGE1</STAGE></STAGES></HSLIDERM>)"));
    // Only the track and the slider are counted. The thumbs are reached through the slider, not
    // through the item list.
    ASSERT_EQ(m_items.GetCount(), 2u);
    auto* track = Find<CSliderTrack>(109, GUITYPE_SLIDERTRACK);
    auto* slider = Find<CSliderHMulti>(264, GUITYPE_HSLIDERM);
    ASSERT_NE(slider, nullptr);
    // The slider's item window is the track's window, where its thumbs live, although its parent
    // is the outer window.
    EXPECT_EQ(slider->m_hItemWnd, track->m_hWnd);
    EXPECT_EQ(slider->m_pParentWnd, &m_parent);
    ASSERT_EQ(slider->m_thumbCount, 3);
    EXPECT_EQ(track->m_pThumb, slider->GetThumb(0));
    // The blanks around the first name are dropped. The unknown name still makes a thumb, with the
    // id -1, so the stages after it keep their index.
    const int ids[] = {265, -1, 268};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CPHSlider* thumb = slider->GetThumb(i);
        EXPECT_EQ(thumb->m_nItemId, ids[i]);
        EXPECT_EQ(thumb->m_nItemType, GUITYPE_HSLIDERTHUMB);
        EXPECT_EQ(thumb->GetDlgCtrlID(), ids[i]);
        EXPECT_EQ(thumb->GetParent(), track);
        // All thumbs get the slider's rectangle, 20 + 100 = 120 and 10 + 20 = 30; their positions
        // set them apart, not their rectangles.
        EXPECT_EQ(thumb->m_createRect, CRect(20, 10, 120, 30));
        EXPECT_EQ(thumb->m_maxValue, 32);
        EXPECT_TRUE(thumb->m_enabled);
    }
    EXPECT_EQ(track->m_tipPlacement, TIP_LEFT) << "the tip is made for the first stage";
    // For a tip below, the offset is the thumb's height plus the gap, 20 + 2 = 22.
    EXPECT_EQ(slider->GetThumb(2)->m_tipOffsetY, 22) << "but each stage keeps its own placement";
}

TEST_F(SliderReaders, TheMultiplierGoesToTheFirstThumb)
{
    struct Row {
        const char* attribute;
        int multiplier;
    };
    // A missing attribute and an empty one differ: the first keeps the multiplier 1, the second is
    // read as the number 0.
    for (Row row : {Row{"", 1}, Row{R"(multiplier="")", 0}, Row{R"(multiplier="3")", 3}}) {
        SCOPED_TRACE(row.attribute);
        CGUIItems items;
        std::string xml =
            ItemList(TRACK, std::string(R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY" )") +
                                row.attribute + R"(><RECT left="20" top="10" right="100" bottom="20"/>
            <SBMN>t_thumb.bmp</SBMN><STAGES><STAGE>SLIDER_DPI_MULTI_STAGE1</STAGE><STAGE>SLIDER_ACCEL_STAGE1</STAGE>
            </STAGES></HSLIDERM>)");
        LoadFragment(xml.c_str(), items, &m_parent);
        auto* slider = static_cast<CSliderHMulti*>(items.FindTypedItem(264, GUITYPE_HSLIDERM));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetThumb(0)->m_multiplier, row.multiplier);
        // The later thumb keeps 1 in every row, so the attribute reaches only the first one.
        EXPECT_EQ(slider->GetThumb(1)->m_multiplier, 1);
    }
}

TEST_F(SliderReaders, ThumbsWithoutTheirTrackOrStagesAreSkipped)
{
    struct Row {
        const char* name;
        std::string xml;
    };
    // Shared by the multi-stage rows, so that each has a rectangle and a picture and is skipped
    // only for the reason in its name.
    const std::string hsliderRect = R"(<RECT left="0" top="0" right="50" bottom="20"/><SBMN>t_thumb.bmp</SBMN>)";
    const std::array rows{
        Row{"vertical thumb, unknown track", ItemList(TRACK, R"(<VSLIDER name="SLIDER_ID_ACCEL" trackid="NO_SUCH"/>)")},
        Row{"vertical thumb, no trackid", ItemList(TRACK, R"(<VSLIDER name="SLIDER_ID_ACCEL"/>)")},
        Row{"multi-stage, track of the wrong type",
            ItemList(R"(<BITMAPITEM name="BITMAP_SLSENSTRK_XY"><RECT right="50" bottom="20"/></BITMAPITEM>)",
                     R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY">)" + hsliderRect +
                         "<STAGES><STAGE>SLIDER_DPI_MULTI_STAGE1</STAGE></STAGES></HSLIDERM>")},
        Row{"multi-stage without STAGES",
            ItemList(TRACK, R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY">)" + hsliderRect +
                                "</HSLIDERM>")},
        Row{"multi-stage without a STAGE",
            ItemList(TRACK, R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY">)" + hsliderRect +
                                "<STAGES/></HSLIDERM>")},
        Row{"APM slider over a track, not a bitmap",
            ItemList(TRACK, R"(<HSLIDERMAPM name="SLIDER_POWER_BRIGHTNESS" trackid="BITMAP_SLSENSTRK_XY"/>)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CGUIItems items;
        LoadFragment(row.xml.c_str(), items, &m_parent);
        ASSERT_EQ(items.GetCount(), 1u) << "only the track or bitmap";
        // In the row with the wrong type, number 109 is a bitmap, so this lookup finds no track
        // and the check is passed over. In the others, a skipped slider must not leave its thumb
        // linked to the track.
        if (auto* track = static_cast<CSliderTrack*>(items.FindTypedItem(109, GUITYPE_SLIDERTRACK))) {
            EXPECT_EQ(track->m_pThumb, nullptr);
        }
    }
}

TEST_F(SliderReaders, MissingThumbPicturesLeaveThumbsWithoutPictures)
{
    // Names a picture that doesn't exist and gives no hot picture at all, so neither state has
    // anything to draw.
    Load(ItemList(TRACK, R"(<HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY">
        <RECT left="20" top="10" right="100" bottom="20"/><SBMN>no_such_thumb.bmp</SBMN>
        <STAGES><STAGE>SLIDER_DPI_MULTI_STAGE1</STAGE></STAGES></HSLIDERM>)"));
    auto* slider = Find<CSliderHMulti>(264, GUITYPE_HSLIDERM);
    ASSERT_NE(slider, nullptr);
    CPHSlider* thumb = slider->GetThumb(0);
    EXPECT_EQ(thumb->m_thumbW, 0);
    // Values don't depend on the picture: even a thumb of width 0 takes a value and gives it back.
    slider->SetPos(20);
    EXPECT_EQ(slider->GetPos(), 20);
    CCanvasDC canvas(4, 4);
    // There is no pixel to compare; the call only has to return when the thumb has no picture.
    thumb->Draw(canvas.Dc());
}

TEST_F(SliderReaders, AnAPMSliderLiesOverItsBitmapAndStartsWithoutTickers)
{
    Load(ItemList(R"(<BITMAPITEM name="BITMAP_SLACCLTRK"><RECT left="10" top="10" right="200" bottom="40"/>
        <SBMN>t_quadrants.bmp</SBMN></BITMAPITEM>)",
                  R"(<HSLIDERMAPM name="SLIDER_POWER_BRIGHTNESS" trackid="BITMAP_SLACCLTRK" tooltip="Power">
        <RECT left="25" top="5" right="10" bottom="10"/><SBMN>t_thumb.bmp</SBMN><SBMO>t_thumb_hot.bmp</SBMO>
        </HSLIDERMAPM>)"));
    auto* bitmap = Find<CBitmapItem>(110, GUITYPE_BITMAPITEM);
    auto* slider = Find<CAPMSlider>(272, GUITYPE_HSLIDERMAPM);
    ASSERT_NE(slider, nullptr);
    // The slider is a child of the bitmap item, so its rectangle counts from the bitmap's corner,
    // not from the outer window's.
    EXPECT_EQ(slider->GetParent(), bitmap);
    EXPECT_EQ(slider->m_pLinked, bitmap);
    EXPECT_EQ(slider->m_pParentWnd, bitmap);
    EXPECT_TRUE(slider->m_tickers.empty());
    // Tickers divide the travel, so there is one colour more than there are tickers: none yet
    // means a single stage, with colour 0.
    EXPECT_EQ(slider->m_stageColors, std::vector<COLORREF>{0});
    EXPECT_EQ(slider->m_tooltipText, L"Power");
    EXPECT_NE(slider->m_tickerPicNormal, nullptr);
    // The slider lies at 25, 5 on the bitmap, so its pixel 2, 2 is 27, 7 in the picture, which is
    // in the blue top-right quadrant.
    EXPECT_EQ(PixelOf(slider->m_trackBitmap, 2, 2), RGB(0, 0, 200)) << "the part of the picture under the slider";
}

TEST_F(SliderReaders, AMarkerKeepsThePartsOfItsPicturesAtItsPosition)
{
    Load(
        R"(<ITEMLIST><SLIDERLIST><DMARKER name="SLIDER_LED_BRIGHTNESS"><RECT left="20" top="20" right="20" bottom="20"/>
        <SBMN>t_quadrants.bmp</SBMN><MARK>t_quadrants.bmp</MARK></DMARKER></SLIDERLIST></ITEMLIST>)");
    auto* marker = Find<CDMarker>(273, GUITYPE_DMARKER);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetDlgCtrlID(), 273);
    EXPECT_EQ(marker->m_pParent, &m_parent);
    // The marker's place, 20, 20, is also where its part of the picture begins: pixel 5, 5 of the
    // part is 25, 25 in the picture.
    EXPECT_EQ(PixelOf(marker->m_bmpBack, 5, 5), RGB(200, 200, 0)) << "the bottom-right quadrant, not the top-left";
    EXPECT_EQ(PixelOf(marker->m_bmpMark, 5, 5), RGB(200, 200, 0));
}

TEST_F(SliderReaders, StageTilesAreNumberedByTheirPlaceInTheListSkippedOnesCounted)
{
    Load(R"(<ITEMLIST><DPISTAGELIST>
        <DPISTAGEWINDOW name="DPISTAGEWINDOW_01"><RECT right="60" bottom="80"/></DPISTAGEWINDOW>
        <DPISTAGEWINDOW name="NO_SUCH_TILE"><RECT right="60" bottom="80"/></DPISTAGEWINDOW>
        <DPISTAGEWINDOW name="DPISTAGEWINDOW_03"><RECT left="120" right="60" bottom="80"/></DPISTAGEWINDOW>
        </DPISTAGELIST></ITEMLIST>)");
    // The tile with the unknown name is not made, yet it uses up number 2, so the tile after it is
    // stage 3.
    ASSERT_EQ(m_items.GetCount(), 2u);
    EXPECT_EQ(Find<CDPIStageWindow>(297, GUITYPE_DPISTAGEWINDOW)->m_stage, 1);
    auto* third = Find<CDPIStageWindow>(299, GUITYPE_DPISTAGEWINDOW);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_stage, 3);
    EXPECT_EQ(third->m_pParentWnd, &m_parent);
    EXPECT_FALSE(third->m_active);
}

TEST_F(SliderReaders, AStageTileTakesTheRecordsItKnowsByNameInAnyCase)
{
    // The two frames have different colours, so a pixel shows which record filled which bitmap.
    WriteTestPicture(L"t_frame.bmp", 60, 80, [](int, int) { return RGB(20, 30, 40); });
    WriteTestPicture(L"t_frame_sel.bmp", 60, 80, [](int, int) { return RGB(40, 30, 20); });
    // Mixes known names in both cases with a nameless and an unknown record. Those two carry small
    // rectangles of their own, which would show up in the tile if they were taken.
    Load(R"(<ITEMLIST><DPISTAGELIST><DPISTAGEWINDOW name="DPISTAGEWINDOW_02"><RECT right="60" bottom="80"/>
        <BMPINFO name="dpiframe"><BMPDATA>t_frame.bmp</BMPDATA><RECT right="60" bottom="80"/></BMPINFO>
        <BMPINFO name="DPIFRAMESELECTED"><BMPDATA>t_frame_sel.bmp</BMPDATA><RECT right="50" bottom="70"/></BMPINFO>
        <BMPINFO><BMPDATA>t_frame.bmp</BMPDATA><RECT right="10" bottom="10"/></BMPINFO>
        <BMPINFO name="DPIWIN"><BMPDATA>t_quadrants.bmp</BMPDATA><RECT left="10" top="40" right="40" bottom="20"/></BMPINFO>
        <BMPINFO name="SOMETHING"><BMPDATA>t_frame.bmp</BMPDATA><RECT right="5" bottom="5"/></BMPINFO>
        <TEXTAREA name="heading" textkey="Stage\nOne"><RECT right="60" bottom="20"/></TEXTAREA>
        <TEXTAREA name="DPI" textkey="DPI"><RECT top="20" right="60" bottom="20"/></TEXTAREA>
        <TEXTAREA textkey="nameless"><RECT right="60" bottom="20"/></TEXTAREA>
        </DPISTAGEWINDOW></DPISTAGELIST></ITEMLIST>)");
    auto* tile = Find<CDPIStageWindow>(298, GUITYPE_DPISTAGEWINDOW);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->m_stage, 1);
    EXPECT_EQ(PixelOf(tile->m_bmpFrame, 1, 1), RGB(20, 30, 40));
    EXPECT_EQ(PixelOf(tile->m_bmpFrameSelected, 1, 1), RGB(40, 30, 20));
    // Both frames share one rectangle, and the last known frame record sets it: 50 x 70 replaces
    // 60 x 80, and the nameless 10 x 10 after it changes nothing.
    EXPECT_EQ(tile->m_frameRect, CRect(0, 0, 50, 70)) << "the later frame record's rectangle";
    EXPECT_EQ(tile->m_winRect, CRect(10, 40, 50, 60));
    // The raw string holds a backslash and an n as two characters; the reader turns them into a
    // carriage return and a line feed.
    EXPECT_EQ(tile->m_heading, L"Stage\r\nOne");
    EXPECT_EQ(tile->m_textAreas[CDPIStageWindow::AREA_DPI].text, L"DPI");
    EXPECT_EQ(tile->m_textAreas[CDPIStageWindow::AREA_DPI].rect, CRect(0, 20, 60, 40));
    // No record names this picture, so its bitmap stays empty.
    EXPECT_TRUE(tile->m_bmpWinX.IsEmpty());
}

TEST_F(SliderReaders, ALanguagesRectangleMovesTheTileButNotTheRecordsInIt)
{
    WriteLanguageFile(L"Sliders.lang", L"R\r\nx\r\n");
    XmlFragment language(R"(<LANG name="LANGUAGE_DEFAULT" file="Sliders.lang">
        <LANGOVERRIDE name="DPISTAGEWINDOW_01"><RECT left="200" top="10" right="60" bottom="80"/></LANGOVERRIDE></LANG>)");
    std::unique_ptr<CLangTable> table = CreateLangTable(language.Root(), nullptr);
    ASSERT_NE(table, nullptr);
    // Makes the table the current language for this test only. The destructor also runs when an
    // ASSERT leaves the test early, and as the object is declared after the table, the global
    // pointer is cleared before the table is deleted.
    struct CurrentLanguage {
        explicit CurrentLanguage(CLangTable* table) { g_pLangTable = table; }
        ~CurrentLanguage() { g_pLangTable = nullptr; }
    } current(table.get());
    Load(
        R"(<ITEMLIST><DPISTAGELIST><DPISTAGEWINDOW name="DPISTAGEWINDOW_01"><RECT left="5" top="5" right="60" bottom="80"/>
        <BMPINFO name="DPIWIN"><BMPDATA>t_quadrants.bmp</BMPDATA><RECT left="10" top="40" right="30" bottom="20"/></BMPINFO>
        <TEXTAREA name="DPI" textkey="DPI"><RECT left="4" top="20" right="50" bottom="16"/></TEXTAREA>
        </DPISTAGEWINDOW></DPISTAGELIST></ITEMLIST>)");
    auto* tile = Find<CDPIStageWindow>(297, GUITYPE_DPISTAGEWINDOW);
    ASSERT_NE(tile, nullptr);
    CRect placed;
    tile->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates, while the layout's numbers count from the
    // parent's client area.
    m_parent.ScreenToClient(&placed);
    // The language's rectangle replaces the layout's 5, 5: the edges are 200 + 60 = 260 and 10 +
    // 80 = 90.
    EXPECT_EQ(placed, CRect(200, 10, 260, 90));
    // Records count from the tile's own corner, so moving the tile leaves them alone: 10 + 30 = 40
    // and 40 + 20 = 60.
    EXPECT_EQ(tile->m_winRect, CRect(10, 40, 40, 60)) << "in the tile, as written";
    EXPECT_EQ(tile->m_textAreas[CDPIStageWindow::AREA_DPI].rect, CRect(4, 20, 54, 36));
}

}  // namespace
