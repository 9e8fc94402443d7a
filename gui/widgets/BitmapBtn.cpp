#include "gui/widgets/BitmapBtn.h"

#include "gui/widgets/FontItem.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetPictures.h"
#include "gui/widgets/WidgetText.h"
#include "platform/SelectGuard.h"

void CBitmapBtn::TakeStatePictures(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const CRect& rect)
{
    m_bmpNormal.Set(normal, rect);
    m_bmpOver.Set(over, rect);
    m_bmpDown.Set(down, rect);
    m_bmpDisabled.Set(disabled, rect);
    // Pictures may be given before the window exists; there is no style to change then.
    if (m_hWnd != nullptr)
        ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapBtn::SetStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const CRect& rect)
{
    TakeStatePictures(normal, over, down, disabled, rect);
}

void CBitmapBtn::SetStateBitmapsWithMask(CBitmap* mask, CBitmap* normal, CBitmap* over, CBitmap* down,
                                         CBitmap* disabled, const CRect& rect)
{
    TakeStatePictures(normal, over, down, disabled, rect);
    m_bmpMask.Set(mask, rect);
    // The shape is set once. A later call replaces the mask used for drawing but keeps the first
    // region.
    if (m_hRegion == nullptr)
        m_hRegion = ShapeWindow(m_hWnd, m_bmpMask);
}

void CBitmapBtn::SetCaption(const wchar_t* text, int capsMode)
{
    m_caption = TranslateText(text);
    BreakAndApplyCaps(m_caption, capsMode);
    if (m_hWnd != nullptr)
        Invalidate(false);
}

void CBitmapBtn::SetCheck(int state)
{
    if (state == m_checked)
        return;
    m_checked = state;
    if (m_hWnd != nullptr)
        Invalidate(false);
}

void CBitmapBtn::StartBlink()
{
    m_pBlinkBitmap = &m_bmpNormal;
    m_blinkInterval = 500;
    SetTimer(TIMER_BLINK, m_blinkInterval);
}

void CBitmapBtn::StopBlink()
{
    KillTimer(TIMER_BLINK);
    m_pBlinkBitmap = nullptr;
    m_blinkInterval = 0;
    Invalidate(false);
}

// The order of the tests is the priority. A checked check box shows the pressed picture even when
// disabled, while a checked push button that is disabled shows the disabled one. The result refers
// to a member and lives as long as the button.
const CPicturePart& CBitmapBtn::ChoosePicture(bool selected, bool disabled) const
{
    bool hovered = m_hover || m_highlighted;
    if (m_pBlinkBitmap != nullptr)
        return *m_pBlinkBitmap;
    if (m_isCheckBox) {
        if (m_checked)
            return m_bmpDown;
        if (!disabled)
            return hovered ? m_bmpOver : m_bmpNormal;
    }
    if (disabled)
        return m_bmpDisabled;
    if (m_checked || selected)
        return m_bmpDown;
    return hovered ? m_bmpOver : m_bmpNormal;
}

COLORREF CBitmapBtn::ChooseCaptionColor(bool selected, bool disabled) const
{
    COLORREF color = m_checked || selected ? m_textColors[2]
                     : m_hover             ? m_textColors[1]
                     : disabled            ? m_textColors[3]
                                           : m_textColors[0];
    // Since 0 stands for unset, pure black cannot be chosen; 0x010101 is as close as it gets.
    return color != 0 ? color : DEFAULT_CAPTION_COLOR;
}

void CBitmapBtn::DrawItem(DRAWITEMSTRUCT* item)
{
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    bool disabled = (item->itemState & ODS_DISABLED) != 0;
    CRect client;
    GetClientRect(&client);
    CDCHandle target(item->hDC);
    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&target) || !canvas.CreateCompatibleBitmap(&target, client.Width(), client.Height()))
        return;
    CSelectGuard selectCanvas(memory, canvas.GetSafeHandle());
    const CPicturePart& picture = ChoosePicture(selected, disabled);
    // Masked or missing parts keep what the window shows there.
    if (!m_bmpMask.IsEmpty() || !(picture.Size() == client.Size()))
        memory.BitBlt(0, 0, client.Width(), client.Height(), &target, 0, 0, SRCCOPY);
    // Two XORs around an AND show the picture where the mask is black and keep the background
    // where it is white. Background 0x50 and picture 0x3C give 0x6C; a black mask makes that 0 and
    // the second XOR 0x3C, a white one leaves 0x6C and the XOR restores 0x50.
    if (!m_bmpMask.IsEmpty()) {
        picture.Draw(memory, 0, 0, SRCINVERT);
        m_bmpMask.Draw(memory, 0, 0, SRCAND);
        picture.Draw(memory, 0, 0, SRCINVERT);
    } else {
        picture.Draw(memory, 0, 0, SRCCOPY);
    }
    if (!m_caption.IsEmpty())
        DrawCaption(memory, client, selected, disabled);
    target.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

bool CBitmapBtn::DrawInto(CDC& dc)
{
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        return false;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemAction = ODA_DRAWENTIRE;
    auto state = static_cast<UINT>(SendMessage(BM_GETSTATE));
    item.itemState = ((state & BST_PUSHED) != 0 ? ODS_SELECTED : 0) | ((state & BST_FOCUS) != 0 ? ODS_FOCUS : 0) |
                     (IsWindowEnabled() ? 0 : ODS_DISABLED);
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    GetClientRect(&item.rcItem);
    DrawItem(&item);
    return true;
}

void CBitmapBtn::DrawCaption(CDC& dc, const CRect& client, bool selected, bool disabled)
{
    CWidgetFontSelection selectFont(dc, m_pFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(ChooseCaptionColor(selected, disabled));
    CRect rect = client;
    if ((m_textFormat & DT_SINGLELINE) == 0) {
        // A block of lines is centred both ways.
        CRect measured = client;
        dc.DrawText(m_caption, &measured, DT_CALCRECT | DT_WORDBREAK);
        // Negative amounts shrink the rectangle by half the spare room on each side: text of 60 by
        // 30 in a client of 100 by 40 is drawn from 20 to 80 and from 5 to 35.
        rect.InflateRect(-(client.Width() - measured.Width()) / 2, -(client.Height() - measured.Height()) / 2);
    }
    // No ellipsis is asked for, so DT_MODIFYSTRING has nothing to write; it is left out to keep the caption safe.
    dc.DrawText(m_caption, &rect, m_textFormat & ~DT_MODIFYSTRING);
}

bool CBitmapBtn::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CButton::PreTranslateMessage(msg);
}

void CBitmapBtn::PreSubclassWindow()
{
    // Owner drawn whatever the creator asked for; never a tab stop.
    ModifyStyle(0x0F | WS_TABSTOP, BS_OWNERDRAW);
}

void CBitmapBtn::SetHover(bool hover)
{
    m_hover = hover ? 1 : 0;
    Invalidate(false);
}

void CBitmapBtn::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    TrackHoverByCapture(*this, flags, point, m_hover != 0, [this](bool hover) { SetHover(hover); });
}

void CBitmapBtn::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && ::GetActiveWindow() != owner->m_hWnd)
        owner->SetActiveWindow();
    // A check box press does not reach the base class, so the standard button sends no click for
    // it and the WM_COMMAND below has to be sent here.
    if (!m_isCheckBox) {
        CButton::OnLButtonDown(flags, point);
        return;
    }
    // The state changes before the message is sent, and SendMessage waits for the parent, so the
    // parent's handler already reads the new state from GetCheck. Without toggling the parent has
    // to call SetCheck itself.
    if (m_toggleOnClick)
        m_checked ^= 1;
    Invalidate(false);
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBitmapBtn::OnLButtonUp(UINT flags, CPoint point)
{
    // The base class never saw the press of a check box, so it must not see the release either.
    if (m_isCheckBox)
        return;
    CButton::OnLButtonUp(flags, point);
    Invalidate(false);
}

void CBitmapBtn::OnLButtonDblClk(UINT, CPoint)
{
    // Swallowed: the second press of a double click does nothing.
}

void CBitmapBtn::OnKillFocus(CWnd* newWnd)
{
    CButton::OnKillFocus(newWnd);
    // Losing the focus ends the hover state even if the cursor is still over the button.
    SetHover(false);
}

void CBitmapBtn::OnCaptureChanged(CWnd*)
{
    if (m_hover) {
        ReleaseCaptureIfHeld(*this);
        Invalidate(false);
    }
}

BOOL CBitmapBtn::OnEraseBkgnd(CDC*)
{
    // DrawItem copies the masked parts from what the window shows, so an erase beforehand would
    // replace them with background.
    return TRUE;
}

void CBitmapBtn::OnTimer(UINT_PTR id)
{
    if (id != TIMER_BLINK)
        return;
    KillTimer(TIMER_BLINK);
    // The pointer itself is the blink phase: it starts at the normal picture, the first tick moves
    // it to the pressed one and the next tick back.
    m_pBlinkBitmap = m_pBlinkBitmap == &m_bmpNormal ? &m_bmpDown : &m_bmpNormal;
    // Restarting the timer counts the next interval from this tick, so late ticks do not pile up.
    SetTimer(TIMER_BLINK, m_blinkInterval);
    Invalidate(false);
}
