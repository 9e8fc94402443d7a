/*
 * Supplies what the list widget tests draw with and scroll. The skin is built from one-colour
 * pictures, so a single pixel tells which piece was painted. The scroll target only records
 * messages and does not move its position, which lets tests see what a bar changed by itself. A
 * canvas keeps its bitmap selected for as long as it lives.
 */
#include "ListsTestSupport.h"

#include "../LayoutTestSupport.h"
#include "platform/SelectGuard.h"

std::unique_ptr<CBitmap> SolidPicture(int width, int height, COLORREF color)
{
    auto picture = std::make_unique<CBitmap>(MakeCanvas(width, height));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Declared after the DC, so the bitmap is released from it before the DC goes away.
    CSelectGuard select(dc, picture->GetSafeHandle());
    dc.FillSolidRect(0, 0, width, height, color);
    return picture;
}

TestScrollSkin::TestScrollSkin()
{
    auto add = [this](int height, COLORREF color) {
        // The skin gets plain pointers. They stay valid while the vector grows, because only the
        // owning pointers move.
        pictures.push_back(SolidPicture(14, height, color));
        return pictures.back().get();
    };
    skin.top = add(10, SKIN_TOP);
    skin.bottom = add(10, SKIN_BOT);
    skin.arrowUp = add(12, SKIN_AUP);
    skin.arrowDown = add(12, SKIN_ADN);
    skin.track = add(1, SKIN_SPN);
    skin.thumb = add(20, SKIN_TMB);
    skin.width = 14;
}

CScrollTarget::CScrollTarget(CWnd* parent)
{
    CreateEx(0, nullptr, L"", WS_CHILD | WS_VSCROLL, CRect(0, 0, 100, 100), parent, 1);
}

void CScrollTarget::SetScroll(int max, int page, int pos)
{
    // SIF_DISABLENOSCROLL keeps the target's scroll bar in place, disabled, when the range fits on
    // one page.
    SCROLLINFO info{sizeof(info), SIF_ALL | SIF_DISABLENOSCROLL, 0, max, static_cast<UINT>(page), pos};
    SetScrollInfo(SB_VERT, &info, false);
}

void CScrollTarget::OnVScroll(UINT code, UINT pos, CWnd*)
{
    m_scrolls.push_back({code, static_cast<int>(pos)});
}

CCanvas::CCanvas(int width, int height) : m_bitmap(MakeCanvas(width, height))
{
    m_dc.CreateCompatibleDC(nullptr);
    m_old = m_dc.SelectObject(m_bitmap.GetSafeHandle());
}

CCanvas::~CCanvas()
{
    // The bitmap member is destroyed before the DC, and a bitmap still selected into a DC cannot
    // be deleted.
    m_dc.SelectObject(m_old);
}
