#include "gui/widgets/DropdownColorButton.h"

#include <algorithm>

#include "gui/widgets/ColorMessages.h"
#include "gui/widgets/FOPopupColorPaletteWnd.h"
#include "gui/widgets/ItemChangedMessage.h"
#include "gui/widgets/ItemTooltip.h"
#include "platform/Bitmap.h"
#include "platform/ClientDC.h"
#include "platform/ColorDialog.h"
#include "platform/Pen.h"
#include "platform/SelectGuard.h"

namespace {

// Pixels of this colour in the overlay bitmap are left out by TransparentBlt, so the swatch shows
// through there.
constexpr COLORREF OVERLAY_TRANSPARENT = RGB(0xFF, 0, 0);

}  // namespace

CDropdownColorButton::CDropdownColorButton()
{
    m_crText = RGB(0xFF, 0xFF, 0xFF);
}

CDropdownColorButton::~CDropdownColorButton() = default;

void CDropdownColorButton::SetColor(COLORREF colour)
{
    // Settles the colour as well as showing it, so a later cancel returns to this one; ShowColor
    // alone would leave the old one in place.
    m_crKept = colour;
    ShowColor(colour);
}

void CDropdownColorButton::ShowColor(COLORREF colour)
{
    if (colour == m_crColor)
        return;
    m_crColor = colour;
    if (m_hWnd == nullptr)
        return;
    {
        // Painted at once instead of waiting for WM_PAINT. The inner block gives the DC back
        // before the window is invalidated.
        CClientDC dc(this);
        Paint(dc);
    }
    Invalidate(false);
}

void CDropdownColorButton::SetTooltip(const wchar_t* text)
{
    SetItemTooltip(text, m_palToolTip, *this);
}

bool CDropdownColorButton::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_palToolTip, *this, msg);
    return CStatic::PreTranslateMessage(msg);
}

void CDropdownColorButton::Paint(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&dc) || !picture.CreateCompatibleBitmap(&dc, w, h))
        return;
    CSelectGuard select(memory, picture.GetSafeHandle());
    // Starts from the pixels already in the target, because with an arrow the swatch leaves the
    // box on the right unfilled.
    memory.BitBlt(0, 0, w, h, &dc, 0, 0, SRCCOPY);
    CRect swatch(0, 0, m_bHasArrow ? w - ARROW_BOX : w, h);
    memory.FillSolidRect(&swatch, m_bDisabled ? m_crBackDisabled : m_crColor);
    DrawFrame(memory, w, h);
    if (m_bHasArrow)
        DrawArrow(memory, w, h);
    DrawOverlay(memory, w, h);
    dc.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
}

void CDropdownColorButton::DrawFrame(CDC& dc, int w, int h) const
{
    const int bw = m_nBorderWidth;
    // For width 0 Windows still makes a pen one pixel wide. The border is skipped then, but the
    // line beside the arrow is drawn.
    CPen pen(PS_SOLID, bw, m_bDisabled ? m_crBorderDisabled : m_crBorder);
    CSelectGuard select(dc, pen.GetSafeHandle());
    if (bw > 0) {
        dc.MoveTo(0, h - bw);
        dc.LineTo(0, 0);
        dc.LineTo(w - bw, 0);
        dc.LineTo(w - bw, h - bw);
        dc.LineTo(0, h - bw);
    }
    if (m_bHasArrow) {
        // The arrow box is about as wide as the button is high: at 60 by 20 the line stands at x =
        // 42.
        dc.MoveTo(w - h + 2, 0);
        dc.LineTo(w - h + 2, h);
    }
}

// A downward triangle of five lines, 9 pixels wide at the top, centred in the arrow box.
void CDropdownColorButton::DrawArrow(CDC& dc, int w, int h) const
{
    CPen pen(PS_SOLID, 1, m_crText);
    CSelectGuard select(dc, pen.GetSafeHandle());
    // At 60 by 20 this gives x0 = 42 + 4 = 46 and y0 = 7. LineTo leaves out its end point, so the
    // first line covers x 46 to 54 and the fifth only x = 50.
    const int x0 = (w - h + 2) + (h - 11) / 2, y0 = (h - 5) / 2;
    for (int i = 0; i < 5; ++i) {
        dc.MoveTo(x0 + i, y0 + i);
        dc.LineTo(x0 + i + 9 - 2 * i, y0 + i);
    }
}

void CDropdownColorButton::DrawOverlay(CDC& dc, int w, int h) const
{
    if (m_hMaskBitmap == nullptr)
        return;
    CSize size = CBitmap::SizeOf(m_hMaskBitmap);
    if (size.cx == 0 || size.cy == 0)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(&dc))
        return;
    CSelectGuard select(source, m_hMaskBitmap);
    int width = std::min<int>(w, size.cx), height = std::min<int>(h, size.cy);
    dc.TransparentBlt(0, 0, width, height, &source, 0, 0, width, height, OVERLAY_TRANSPARENT);
}

void CDropdownColorButton::OnLButtonDown(UINT, CPoint)
{
    // A button that looks disabled does not open either.
    if (!m_bClickable || m_bDisabled)
        return;
    ClosePalette();
    // The parent is only the default: a window set earlier stays, and the parent, once taken, is
    // used for later messages too.
    if (m_pNotifyWnd == nullptr)
        m_pNotifyWnd = GetParent();
    // The point of return for this palette: previews will overwrite m_crColor, while OnPicked and
    // OnCancelled go by this value.
    m_crKept = m_crColor;
    auto palette = std::make_unique<CFOPopupColorPaletteWnd>(m_crBorder);
    CRect anchor;
    GetWindowRect(&anchor);
    if (!palette->CreatePopup(PALETTE_STYLE, anchor, this, m_crColor, m_nPaletteWidth, m_nPaletteHeight))
        return;
    // The member takes the palette only once its window exists; after a failed creation the local
    // pointer deletes it and the button still counts as closed.
    m_pPalette = std::move(palette);
    m_bPaletteOpen = true;
}

void CDropdownColorButton::OnLButtonDblClk(UINT flags, CPoint point)
{
    CStatic::OnLButtonDblClk(flags, point);
}

void CDropdownColorButton::ClosePalette()
{
    m_pPalette.reset();
    m_bPaletteOpen = false;
}

// The palette's messages arrive posted, so the palette is never in a handler of its own when it is deleted here.
bool CDropdownColorButton::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    switch (msg) {
    case UM_COLOR_PICKED: OnPicked(static_cast<COLORREF>(wp), lp); break;
    case UM_COLOR_CANCEL: OnCancelled(); break;
    case UM_COLOR_CUSTOM: OnCustom(); break;
    default: return CDropdownListItem::OnUserMessage(msg, wp, lp, result);
    }
    if (m_hWnd != nullptr)
        Invalidate(false);
    // Marks the message as handled for the three palette messages; others get their result from
    // the base class.
    result = 1;
    return true;
}

void CDropdownColorButton::OnPicked(COLORREF colour, LPARAM code)
{
    if (code == COLOR_CODE_PREVIEW) {
        // A preview still queued when the palette closed shows nothing any more.
        if (!m_bPaletteOpen)
            return;
        ShowColor(colour);
        // The parameters change places on the way out: the palette sends the colour in wParam, the
        // button sends the code there.
        if (m_pNotifyWnd != nullptr)
            m_pNotifyWnd->PostMessage(UM_COLOR_PICKED, static_cast<WPARAM>(code), colour);
        return;
    }
    if (m_bPaletteOpen)
        ClosePalette();
    if (m_pNotifyWnd != nullptr)
        m_pNotifyWnd->PostMessage(UM_COLOR_PICKED, static_cast<WPARAM>(code), colour);
    // Against the colour before the palette opened: previews have shown the choice already.
    if (colour != m_crKept) {
        // Updated before the notification, which is sent and so handled before this method goes
        // on. If red was settled and blue previewed, picking blue still counts as a change,
        // although the swatch is blue already.
        m_crKept = colour;
        if (m_pNotifyWnd != nullptr)
            m_pNotifyWnd->SendMessage(UM_ITEM_CHANGED, colour, GetDlgCtrlID());
    }
    ShowColor(colour);
}

void CDropdownColorButton::OnCancelled()
{
    if (m_bPaletteOpen)
        ClosePalette();
    // Undoes the previews; if there were none, the colours are equal and ShowColor returns at
    // once.
    ShowColor(m_crKept);
    if (m_pNotifyWnd != nullptr)
        m_pNotifyWnd->SendMessage(UM_COLOR_CANCEL, m_crKept, GetDlgCtrlID());
}

void CDropdownColorButton::OnCustom()
{
    // The palette hid itself for the dialog.
    if (m_bPaletteOpen)
        ClosePalette();
    // The dialog starts from the colour on show, which may be a preview, and not from the settled
    // one.
    COLORREF chosen = m_crColor;
    // Code 0 differs from COLOR_CODE_PREVIEW, so OnPicked treats the dialog's colour as a final
    // choice.
    if (ChooseCustomColor(m_crColor, chosen))
        OnPicked(chosen, 0);
    else
        OnCancelled();
}

bool CDropdownColorButton::ChooseCustomColor(COLORREF initial, COLORREF& chosen)
{
    // Owned by the top-level window, which a modal dialog disables while it is open.
    CColorDialog dialog(initial, CC_FULLOPEN | CC_ANYCOLOR, GetTopLevelParent());
    // On anything but OK, chosen keeps the value the caller gave it.
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetColor();
    return true;
}
