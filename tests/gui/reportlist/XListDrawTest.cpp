// What the report list and its header draw, rendered into memory pictures: row and selection colours, centred
// check-box pictures with and without a mask, the header's background, dividers and translated titles.
#include <gtest/gtest.h>

#include <optional>

#include "../LayoutTestSupport.h"
#include "ReportListSupport.h"
#include "platform/SelectGuard.h"

namespace {

// The four row colours all differ, so one pixel is enough to tell text from background and a
// selected row from a plain one.
constexpr COLORREF ROW_TEXT = RGB(0, 255, 0);
constexpr COLORREF ROW_BACK = RGB(10, 20, 30);
constexpr COLORREF SELECTED_TEXT = RGB(255, 255, 255);
constexpr COLORREF SELECTED_BACK = RGB(40, 90, 140);

// The list's client area as its own painting draws it (the list view's print path runs the custom draw).
class Rendering {
public:
    // Paints once, during construction. Whatever a test wants to see must be set on the window
    // beforehand; later changes do not reach the picture.
    explicit Rendering(CWnd& window)
    {
        window.GetClientRect(&m_client);
        m_canvas = MakeCanvas(m_client.Width(), m_client.Height());
        m_dc.CreateCompatibleDC(nullptr);
        // The guard is filled in only here, because the bitmap and the DC have to exist before one
        // can be selected into the other.
        m_select.emplace(m_dc, m_canvas.GetSafeHandle());
        // PRF_ERASEBKGND asks for the background too; otherwise areas covered only by erasing
        // would keep the canvas's initial contents.
        window.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
        ::GdiFlush();
    }
    // The canvas has the size and origin of the client area, so cell rectangles can be used as
    // they are. A point outside it yields CLR_INVALID, which matches no colour used here.
    COLORREF At(POINT p) const { return ::GetPixel(m_dc, p.x, p.y); }
    // Whether any pixel of the rectangle has the colour.
    bool Contains(const CRect& rect, COLORREF color) const
    {
        // Right and bottom are exclusive, as usual for a CRect, so a neighbouring cell's first
        // pixel is not searched.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (::GetPixel(m_dc, x, y) == color)
                    return true;
        return false;
    }

private:
    CRect m_client;
    CBitmap m_canvas;
    CDC m_dc;
    // Declared last and therefore destroyed first, while the DC and the bitmap it refers to still
    // exist.
    std::optional<CSelectGuard> m_select;
};

class ReportListDrawing : public testing::Test {
protected:
    // Gives each row a role: row 0 is checked, row 1 is selected, and row 2 is neither.
    ReportListDrawing()
    {
        for (int row = 0; row < 3; ++row)
            f.m_list->SetRowColors(row, ROW_TEXT, ROW_BACK, SELECTED_TEXT, SELECTED_BACK);
        // The list's own background colours match the rows' colours, so cells such as the check
        // boxes have the same background as the text cells.
        f.m_list->m_crBack = ROW_BACK;
        f.m_list->m_crBackHi = SELECTED_BACK;
        f.m_list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        f.m_list->SetCheck(0, KEY_AUTOSWITCH, 1);
    }
    CRect Cell(int row, int column) const
    {
        CRect rect;
        f.m_list->GetCellRect(row, column, &rect);
        return rect;
    }
    // A member initialiser runs before the constructor's body, so the three rows exist by the time
    // they are coloured above.
    ReportListFixture f{3};
};

TEST_F(ReportListDrawing, RowsUseTheirColoursAndTheSelectedRowItsSelectionColours)
{
    Rendering r(*f.m_list);
    // The cells of column 1 have no text, so their centres show pure background.
    CRect plain = Cell(0, 1), selected = Cell(1, 1);
    EXPECT_EQ(r.At(plain.CenterPoint()), ROW_BACK);
    EXPECT_EQ(r.At(selected.CenterPoint()), SELECTED_BACK);
    EXPECT_TRUE(r.Contains(Cell(0, 0), ROW_TEXT)) << "the name in the row's text colour";
    EXPECT_TRUE(r.Contains(Cell(1, 0), SELECTED_TEXT));
    // Searches only the first 8 columns of pixels in the name cell, where no part of a letter may
    // appear.
    EXPECT_FALSE(r.Contains(CRect(Cell(0, 0).left, Cell(0, 0).top, Cell(0, 0).left + 8, Cell(0, 0).bottom), ROW_TEXT))
        << "texts start 8 pixels in";
    EXPECT_FALSE(r.Contains(Cell(0, 1), ROW_TEXT)) << "an empty cell is only background";
}

TEST_F(ReportListDrawing, CheckBoxesShowTheirPictureCentredOnTheRowBackground)
{
    Rendering r(*f.m_list);
    CRect checked = Cell(0, 2), clear = Cell(2, 2), selected = Cell(1, 2);
    // The fixture's checked picture is blue and its clear one red, so the centre pixel tells which
    // was drawn.
    EXPECT_EQ(r.At(checked.CenterPoint()), RGB(0, 0, 200));
    EXPECT_EQ(r.At(clear.CenterPoint()), RGB(200, 0, 0));
    EXPECT_EQ(r.At(CPoint(checked.left + 1, checked.CenterPoint().y)), ROW_BACK) << "outside the 12-pixel picture";
    EXPECT_EQ(r.At(CPoint(selected.left + 1, selected.CenterPoint().y)), SELECTED_BACK);
}

TEST_F(ReportListDrawing, AMaskLetsTheBackgroundShowWhereItIsWhite)
{
    // Left half of the mask white: the background there, the picture in the right half.
    auto mask = MakeSolidPicture(12, 12, RGB(0, 0, 0));
    {
        // The inner block ends the selection before the list draws with the mask, because a bitmap
        // can be selected into only one DC at a time.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CSelectGuard select(dc, mask->GetSafeHandle());
        dc.FillSolidRect(0, 0, 6, 12, RGB(255, 255, 255));
    }
    // The mask must be set before the Rendering is made, since that is when the painting happens.
    f.m_list->m_columns[KEY_AUTOSWITCH].mask = mask.get();
    Rendering r(*f.m_list);
    CPoint middle = Cell(0, 2).CenterPoint();
    // The 12-pixel picture starts 6 pixels left of the middle. Middle - 4 is thus its column 2, in
    // the white half of the mask, and middle + 3 is its column 9, in the black half.
    EXPECT_EQ(r.At(CPoint(middle.x - 4, middle.y)), ROW_BACK);
    EXPECT_EQ(r.At(CPoint(middle.x + 3, middle.y)), RGB(0, 0, 200));
}

TEST(ReportListHeader, TheHeaderPaintsItsBackgroundDividersAndTranslatedTitles)
{
    ReportListFixture f(1);
    CXHeaderCtrl& header = f.m_list->m_header;
    ASSERT_TRUE(header.IsWindow());
    header.m_crBack = RGB(20, 30, 40);
    header.m_crLine1 = RGB(1, 2, 3);
    header.m_crLine2 = RGB(200, 201, 202);
    header.m_crText = RGB(250, 240, 0);
    CRect client;
    header.GetClientRect(&client);
    CBitmap canvas = MakeCanvas(client.Width(), client.Height());
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectGuard select(dc, canvas.GetSafeHandle());
    header.Draw(dc, client);
    CRect first;
    header.GetItemRect(0, &first);
    int middle = first.CenterPoint().y;
    // The DC keeps the background colour that the header's painting set, which shows the fill used
    // m_crBack.
    EXPECT_EQ(dc.GetBkColor(), RGB(20, 30, 40));
    // A divider is two pixels wide and straddles the boundary: m_crLine2 in the last column of
    // this item, m_crLine1 in the first column of the next.
    EXPECT_EQ(::GetPixel(dc, first.right - 1, middle), RGB(200, 201, 202));
    EXPECT_EQ(::GetPixel(dc, first.right, middle), RGB(1, 2, 3));
    EXPECT_EQ(::GetPixel(dc, first.right - 1, first.top + 1), RGB(20, 30, 40)) << "dividers stop 2 pixels short";
    bool titled = false;
    // The glyphs' exact place depends on the font, so a single pixel in the text colour anywhere
    // in the item counts as a title.
    for (int x = first.left; x < first.right && !titled; ++x)
        for (int y = first.top; y < first.bottom && !titled; ++y)
            titled = ::GetPixel(dc, x, y) == RGB(250, 240, 0);
    EXPECT_TRUE(titled) << "the title in the text colour";
    EXPECT_EQ(::GetPixel(dc, first.left + 3, middle), RGB(20, 30, 40)) << "6 pixels of spacing before the text";
}

TEST(ReportListHeader, ColumnsCannotBeResizedByDraggingADivider)
{
    ReportListFixture f(1);
    CXHeaderCtrl& header = f.m_list->m_header;
    EXPECT_TRUE(header.GetStyle() & HDS_NOSIZING);
    CRect first;
    header.GetItemRect(0, &first);
    LPARAM divider = MAKELPARAM(first.right - 1, first.Height() / 2);
    // Acts out a real drag of the first divider by 41 pixels to the right; the width must still be
    // 100 afterwards.
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, divider);
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(first.right + 40, first.Height() / 2));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.right + 40, first.Height() / 2));
    EXPECT_EQ(f.m_list->GetColumnWidth(0), 100);

    // Tests the second barrier without the style: a header asks its parent, here the list, before
    // tracking starts, and a TRUE reply to HDN_BEGINTRACK forbids it.
    NMHEADERW track{};
    track.hdr.hwndFrom = header.m_hWnd;
    track.hdr.idFrom = static_cast<UINT_PTR>(header.GetDlgCtrlID());
    track.hdr.code = HDN_BEGINTRACKW;
    EXPECT_EQ(f.m_list->SendMessage(WM_NOTIFY, track.hdr.idFrom, reinterpret_cast<LPARAM>(&track)), TRUE)
        << "the list's header refuses the drag";
}

}  // namespace
