#include "gui/widgets/XHeaderCtrl.h"

#include <iterator>

#include "gui/MemDC2.h"
#include "gui/widgets/WidgetText.h"
#include "platform/Bitmap.h"
#include "platform/CommonControls.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

namespace {

constexpr int MAX_ITEM_TEXT = 160;
constexpr UINT HEADER_TEXT_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_WORDBREAK | DT_END_ELLIPSIS;  // 0x8034

void VerticalLine(CDC& dc, int x, int top, int bottom, COLORREF color)
{
    CPen pen(PS_SOLID, 1, color);
    // Declared after the pen so that it is destroyed first, while the pen still exists.
    CSelectGuard select(dc, pen.GetSafeHandle());
    dc.MoveTo(x, top);
    dc.LineTo(x, bottom);
}

}  // namespace

void CXHeaderCtrl::PreSubclassWindow()
{
    // Column widths are fixed by the layout.
    ModifyStyle(0, HDS_NOSIZING);
}

bool CXHeaderCtrl::OnReflectNotify(NMHDR* header, LRESULT* result)
{
    if (header->code != HDN_BEGINTRACKA && header->code != HDN_BEGINTRACKW)
        return false;
    *result = TRUE;  // refuses the drag
    return true;
}

bool CXHeaderCtrl::OnUserMessage(UINT msg, WPARAM /*wp*/, LPARAM lp, LRESULT& /*result*/)
{
    if (msg == HDM_SETIMAGELIST) {
        m_nImageWidth = m_nImageHeight = 0;
        if (lp != 0)
            ImageListGetIconSize(reinterpret_cast<HIMAGELIST>(lp), &m_nImageWidth, &m_nImageHeight);
    }
    return false;  // the control keeps its own processing
}

void CXHeaderCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect clip;
    paint.GetClipBox(&clip);
    if (!m_bDoubleBuffer) {
        Draw(paint, clip);
        return;
    }
    CMemDC2 dc(&paint, &clip);
    Draw(dc, clip);
}

void CXHeaderCtrl::Draw(CDC& dc, const CRect& clip)
{
    dc.FillSolidRect(&clip, m_crBack);
    HFONT font = GetFont();
    CSelectGuard selectFont(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkColor(m_crBack);
    dc.SetTextColor(m_crText);
    int count = GetItemCount();
    int totalWidth = 0;
    for (int order = 0; order < count; ++order) {
        // Display order can differ from item index, and the divider must fall between items that
        // are neighbours on screen.
        int index = OrderToIndex(order);
        DrawItemAt(dc, index);
        CRect rect;
        GetItemRect(index, &rect);
        totalWidth += rect.Width();
        if (order + 1 < count) {
            // An item ending at x = 100 gets its two lines at 99 and 100; the last item gets none,
            // as the frame closes it.
            VerticalLine(dc, rect.right - 1, rect.top + 2, rect.bottom - 2, m_crLine2);
            VerticalLine(dc, rect.right, rect.top + 2, rect.bottom - 2, m_crLine1);
        }
    }
    if (totalWidth > 0) {
        CRect client;
        GetClientRect(&client);
        CRect frame(client.left, client.top, client.left + totalWidth, client.bottom);
        dc.Draw3dRect(&frame, m_crLine1, m_crLine2);
    }
}

void CXHeaderCtrl::DrawItemAt(CDC& dc, int index)
{
    wchar_t text[MAX_ITEM_TEXT + 1] = L"";
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE;
    item.pszText = text;
    // The count includes the terminator: 161 leaves room for 160 characters.
    item.cchTextMax = static_cast<int>(std::size(text));
    CRect rect;
    if (!GetItem(index, &item) || !GetItemRect(index, &rect))
        return;
    if (item.fmt & HDF_OWNERDRAW) {
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_HEADER;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hwndItem = m_hWnd;
        draw.hDC = dc;
        draw.rcItem = rect;
        DrawItem(&draw);
        return;
    }
    rect.DeflateRect(m_nSpacing, 0);
    DrawItemContent(dc, rect, item);
}

void CXHeaderCtrl::DrawItemContent(CDC& dc, CRect rect, const HDITEMW& item)
{
    HIMAGELIST images = GetImageList();
    if (item.iImage != -1 && images != nullptr) {
        int width = std::min<int>(rect.Width(), m_nImageWidth);
        int y = (rect.top + rect.bottom) / 2 - m_nImageHeight / 2;
        if (width > 0)
            ImageListDrawEx(images, item.iImage, dc, rect.left, y, width, m_nImageHeight, CLR_NONE, CLR_NONE,
                            ILD_NORMAL);
        rect.left += m_nImageWidth + m_nSpacing;
    }
    if ((item.fmt & HDF_BITMAP) && item.hbm != nullptr) {
        CSize size = CBitmap::SizeOf(item.hbm);  // the header's, not ours
        if (size.cx <= rect.Width()) {
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CSelectGuard select(memory, item.hbm);
            dc.BitBlt(rect.right - size.cx, (rect.top + rect.bottom) / 2 - size.cy / 2, size.cx, size.cy, &memory, 0, 0,
                      SRCCOPY);
            rect.right -= size.cx + m_nSpacing;
        }
    }
    if ((item.mask & HDI_TEXT) && (item.fmt & HDF_STRING) && rect.Width() >= 1 && item.pszText != nullptr) {
        CString text = TranslateText(item.pszText);
        dc.DrawText(text, &rect, HEADER_TEXT_FORMAT);
    }
}
