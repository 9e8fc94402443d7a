// CXListCtrl: custom drawing, one cell at a time: text, check-box, combo and progress cells.
#include "gui/widgets/XListCtrl.h"

#include <algorithm>
#include <optional>

#include "gui/widgets/XListGeometry.h"
#include "platform/Bitmap.h"
#include "platform/SelectGuard.h"

namespace {

// Paints the list's cells during the control's custom-draw stages and suppresses the default
// drawing of each cell. OnCustomDraw picks one painter per cell from the cell's record, so the
// combo and progress painters rely on its tests and use the record without checking for null.
// Painting a combo cell also changes state: it may store the default choice as the cell's text, it
// records the button rectangle that OnTimer compares with the pointer, and it opens the popup of a
// dropped cell. Selection guards are declared after the object and the DC they use, so they are
// destroyed first.
constexpr UINT TEXT_CELL_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS;  // 0x8124
constexpr int TEXT_INDENT = 8;

// LineTo leaves out the end point: a line from x 10 to x 15 colours pixels 10 to 14. Callers add 1
// where a corner must be closed. The DC's current pen is used.
void Line(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// The small down arrow of a combo cell: three rows of 5, 3 and 1 pixels.
void DrawComboArrow(CDC& dc, int x, int y)
{
    // Without their end pixels, row 0 covers x to x + 4, row 1 x + 1 to x + 3, and row 2 just x +
    // 2.
    for (int row = 0; row < 3; ++row)
        Line(dc, x + row, y + row, x + row + 5 - 2 * row, y + row);
}

// A copy of the DC's current font at weight 700.
bool MakeBoldFont(CDC& dc, CFont& bold)
{
    // Copying the whole LOGFONT keeps the face and height; on failure the caller goes on with the
    // normal font.
    LOGFONTW font{};
    if (!::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font))
        return false;
    font.lfWeight = FW_BOLD;
    return bold.CreateFontIndirect(&font);
}

}  // namespace

LRESULT CXListCtrl::OnCustomDraw(NMLVCUSTOMDRAW* draw)
{
    DWORD stage = draw->nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (stage == CDDS_ITEMPREPAINT)
        return CDRF_NOTIFYSUBITEMDRAW;
    if (stage == CDDS_POSTPAINT) {
        CDCHandle dc(draw->nmcd.hdc);
        DrawBelowRows(dc);
        return CDRF_DODEFAULT;
    }
    if (stage != (CDDS_SUBITEM | CDDS_ITEMPREPAINT))
        return CDRF_DODEFAULT;
    int row = static_cast<int>(draw->nmcd.dwItemSpec);
    int column = draw->iSubItem;
    const XListCell* first = GetCell(row, 0);
    draw->clrText = first ? first->textColor : m_crText;
    draw->clrTextBk = first ? first->backColor : m_crBack;
    CRect rect;
    if (!GetCellRect(row, column, &rect))
        return CDRF_SKIPDEFAULT;
    CDCHandle dc(draw->nmcd.hdc);
    const XListCell* cell = GetCell(row, column);
    if (cell != nullptr && cell->progress)
        DrawProgressCell(dc, row, column, rect);
    else if (cell != nullptr && cell->combo && row == GetNextItem(-1, LVNI_SELECTED))
        DrawComboCell(dc, row, column, rect);
    else if (cell != nullptr && !cell->combo && cell->check >= 0)
        DrawCheckCell(dc, row, column, rect);
    else
        DrawTextCell(dc, row, column, rect);
    return CDRF_SKIPDEFAULT;
}

void CXListCtrl::DrawBelowRows(CDC& dc)
{
    // The background is never erased (the cells cover their rows): without this, a row taken away at the end of
    // the list would stay on the screen.
    CRect client;
    GetClientRect(&client);
    CRect below = client;
    RECT last{};
    const int count = GetItemCount();
    if (count > 0 && GetItemRect(count - 1, &last, LVIR_BOUNDS))
        below.top = std::max<LONG>(client.top, last.bottom);
    else
        below.top = HeaderHeight();
    if (below.top < below.bottom)
        dc.FillSolidRect(&below, m_crBack);
}

void CXListCtrl::DrawTextCell(CDC& dc, int row, int column, const CRect& rect)
{
    const XListCell* first = GetCell(row, 0);
    bool selected = row == GetNextItem(-1, LVNI_SELECTED);
    // A row's colours are kept in its first cell, whatever column is painted; the list's defaults
    // serve a row without cells.
    COLORREF text =
        first ? (selected ? first->selectedTextColor : first->textColor) : (selected ? m_crTextHi : m_crText);
    COLORREF back =
        first ? (selected ? first->selectedBackColor : first->backColor) : (selected ? m_crBackHi : m_crBack);
    // Comes before the test for empty text: default drawing is skipped, so an empty cell would
    // otherwise keep its old pixels.
    dc.FillSolidRect(&rect, back);
    CString content = GetItemText(row, column);
    if (content.IsEmpty())
        return;
    HDITEMW header{};
    header.mask = HDI_FORMAT;
    UINT format = TEXT_CELL_FORMAT;
    // The text follows the alignment of its column header; 0 means left, which also applies when
    // there is no header window.
    if (m_header.IsWindow() && m_header.GetItem(column, &header))
        format |= (header.fmt & HDF_CENTER) ? DT_CENTER : (header.fmt & HDF_RIGHT) ? DT_RIGHT : 0;
    const XListCell* cell = GetCell(row, column);
    CFont bold;
    // Stays empty unless the bold font could be made. The font must outlive its selection, so keep
    // this declaration below bold.
    std::optional<CSelectGuard> boldSelection;
    if (cell != nullptr && cell->bold && MakeBoldFont(dc, bold))
        boldSelection.emplace(dc, bold.GetSafeHandle());
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    CRect textRect = rect;
    // Only the left edge moves: right-aligned text still ends at the cell's edge, and centred text
    // sits 4 pixels right of the middle.
    textRect.left += TEXT_INDENT;
    dc.DrawText(content, &textRect, format);
}

void CXListCtrl::DrawCheckCell(CDC& dc, int row, int column, const CRect& rect)
{
    COLORREF back = row == GetNextItem(-1, LVNI_SELECTED) ? m_crBackHi : m_crBack;
    dc.FillSolidRect(&rect, back);
    const XListColumn* record = FindColumn(ColumnKeyFromIndex(column));
    const XListCell* cell = GetCell(row, column);
    if (record == nullptr || cell == nullptr)
        return;
    CBitmap* picture = cell->check == 1 ? record->checked : record->unchecked;
    if (picture == nullptr)
        return;
    CSize size = picture->GetSize();
    int x = rect.left + (rect.Width() - size.cx) / 2;
    int y = rect.top + (rect.Height() - size.cy) / 2;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CSelectGuard selectPicture(source, picture->GetSafeHandle());
    if (record->mask == nullptr) {
        dc.BitBlt(x, y, size.cx, size.cy, &source, 0, 0, SRCCOPY);
        return;
    }
    // picture ^ (background ^ picture) where the mask is white: the background shows through there.
    CDC composed;
    composed.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, size.cx, size.cy);
    CSelectGuard selectCanvas(composed, canvas.GetSafeHandle());
    composed.FillSolidRect(0, 0, size.cx, size.cy, back);
    CDC maskDC;
    maskDC.CreateCompatibleDC(&dc);
    CSelectGuard selectMask(maskDC, record->mask->GetSafeHandle());
    composed.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCINVERT);
    composed.BitBlt(0, 0, size.cx, size.cy, &maskDC, 0, 0, SRCAND);
    composed.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCINVERT);
    dc.BitBlt(x, y, size.cx, size.cy, &composed, 0, 0, SRCCOPY);
}

void CXListCtrl::DrawComboCell(CDC& dc, int row, int column, CRect rect)
{
    rect.bottom += 1;
    rect.left += 1;
    rect.right -= 2;
    CPen pen(PS_SOLID, 1, m_crText);
    // Stays selected to the end of the method, because DrawComboArrow draws with the DC's current
    // pen.
    CSelectGuard selectPen(dc, pen.GetSafeHandle());
    Line(dc, rect.left, rect.top, rect.right, rect.top);
    Line(dc, rect.left, rect.bottom - 2, rect.right, rect.bottom - 2);
    Line(dc, rect.left, rect.top, rect.left, rect.bottom - 2);
    // Ends one pixel lower than the left line to close the bottom right corner, which the bottom
    // line leaves out.
    Line(dc, rect.right, rect.top, rect.right, rect.bottom - 1);
    CRect inside = rect;
    inside.DeflateRect(2, 2);
    dc.FillSolidRect(&inside, m_crBack);

    CRect button = ComboDropButton(rect);
    XListCell* cell = GetCell(row, column);
    CString text = GetItemText(row, column);
    const XListCell* first = GetCell(row, 0);
    // An empty cell takes its default choice here, at paint time, and stores it so that the cell's
    // text matches what is shown. An index outside the choices leaves the cell empty.
    if (text.IsEmpty() && cell->choices != nullptr && cell->defaultChoice >= 0 &&
        cell->defaultChoice < static_cast<int>(cell->choices->size()) && first != nullptr) {
        text = (*cell->choices)[static_cast<size_t>(cell->defaultChoice)];
        SetCellText(first->rowKey, ColumnKeyFromIndex(column), text);
    }
    if (!text.IsEmpty()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(m_crText);
        CRect textRect(rect.left + 2, rect.top - 1, button.left - 1, rect.bottom);
        dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_WORDBREAK);
    }
    if (!cell->dropped) {
        dc.DrawEdge(&button, EDGE_RAISED, BF_RECT);
        button.DeflateRect(2, 2);
        dc.FillSolidRect(&button, m_crBack);
        DrawComboArrow(dc, button.left + 1, button.top + 2);
        return;
    }
    // Kept in client coordinates for OnTimer, which closes the cell once the pointer is off this
    // button.
    m_rcComboButton = button;
    CBrush frame(m_crBack);
    dc.FrameRect(&button, &frame);
    button.DeflateRect(1, 1);
    dc.FillSolidRect(&button, m_crBack);
    DrawComboArrow(dc, button.left + 3, button.top + 4);
    // Repaints while the popup is open must not create a second one.
    if (!m_pComboList)
        OpenComboList(dc, row, column, rect);
}

void CXListCtrl::DrawProgressCell(CDC& dc, int row, int column, CRect rect)
{
    const XListCell* cell = GetCell(row, column);
    rect.bottom -= 1;
    rect.left += 1;
    rect.right -= 2;
    {
        CPen frame(PS_SOLID, 1, m_crBack);
        CSelectGuard selectFrame(dc, frame.GetSafeHandle());
        Line(dc, rect.left, rect.bottom, rect.right + 1, rect.bottom);
        Line(dc, rect.left, rect.top, rect.right, rect.top);
        Line(dc, rect.left, rect.top, rect.left, rect.bottom);
        Line(dc, rect.right, rect.top, rect.right, rect.bottom);
    }
    CRect inside(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
    dc.FillSolidRect(&inside, m_crBack);
    {
        CPen edge(PS_SOLID, 1, m_crText);
        CSelectGuard selectEdge(dc, edge.GetSafeHandle());
        Line(dc, inside.left, inside.top, inside.right, inside.top);
        Line(dc, inside.left, inside.top, inside.left, inside.bottom);
    }
    // At 0 percent or less the caption is left out as well as the bar.
    if (cell->percent <= 0)
        return;
    CRect bar(rect.left + 2, rect.top + 2, ProgressBarRight(rect, cell->percent), rect.bottom);
    dc.FillSolidRect(&bar, m_crBack);
    if (!cell->showProgressText)
        return;
    CString caption = ProgressCaption(cell->progressText, cell->percent);
    CRect textRect = rect;
    textRect.DeflateRect(1, 1);
    textRect.top += 1;
    dc.SetBkMode(TRANSPARENT);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK;
    // The caption in two colours: over the bar, and right of it.
    for (int part = 0; part < 2; ++part) {
        // IntersectClipRect can only shrink the clip region, so the first part's clip must be
        // undone or the second part would have nothing left to draw in. Both parts use the same
        // text rectangle, which makes the halves of a letter meet at bar.right.
        int saved = dc.SaveDC();
        if (part == 0)
            dc.IntersectClipRect(&bar);
        else
            dc.IntersectClipRect(bar.right, rect.top, rect.right, rect.bottom);
        dc.SetTextColor(part == 0 ? m_crBack : m_crText);
        dc.DrawText(caption, &textRect, format);
        dc.RestoreDC(saved);
    }
}
