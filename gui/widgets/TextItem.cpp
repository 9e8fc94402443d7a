#include "gui/widgets/TextItem.h"

#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/FontItem.h"
#include "gui/widgets/HoverCapture.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/WidgetText.h"

CTextItem::CTextItem(const wchar_t* text, int capsMode)
{
    // Caps apply only to a text the language table has.
    CString translated;
    bool found = g_pLangTable != nullptr && text != nullptr && g_pLangTable->Translate(text, translated);
    m_text = found ? translated : CString(text);
    BreakAndApplyCaps(m_text, found ? capsMode : CAPS_NONE);
}

void CTextItem::SetText(const wchar_t* text)
{
    m_text = TranslateText(text);
    BreakAtFirstNewlineEscape(m_text);
    RedrawBackground();
}

void CTextItem::RedrawBackground()
{
    // An item drawn by its panel has no window to map from, so the panel does the repainting.
    if (IsDrawnByPanel()) {
        RedrawOnPanel();
        return;
    }
    CWnd* parent = GetParent();
    if (m_hWnd == nullptr || parent == nullptr)
        return;
    CRect area;
    GetClientRect(&area);
    // RedrawWindow wants the parent's client coordinates: an 80 by 20 item at (30, 10) turns (0,
    // 0, 80, 20) into (30, 10, 110, 30).
    MapWindowPoints(parent, &area);
    // The parent's children are repainted with it, so the text is drawn again over the fresh background.
    parent->RedrawWindow(&area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CTextItem::SetHover(bool hover)
{
    m_hover = hover;
    if (m_pCheckBox != nullptr) {
        m_pCheckBox->m_highlighted = hover ? 1 : 0;
        m_pCheckBox->Invalidate(false);
    }
    RedrawBackground();
}

COLORREF CTextItem::ChooseTextColor() const
{
    // Disabled wins over hover, but a colour of 0 counts as unset and falls through to the next
    // choice.
    if (m_disabled && m_disabledColor != 0)
        return m_disabledColor;
    if (m_hover && m_hoverColor != 0)
        return m_hoverColor;
    return m_textColor != 0 ? m_textColor : DEFAULT_CAPTION_COLOR;
}

bool CTextItem::DrawInto(CDC& dc)
{
    if ((GetStyle() & SS_TYPEMASK) != SS_OWNERDRAW)
        return false;
    CRect client;
    GetClientRect(&client);
    DrawIn(dc, client);
    return true;
}

void CTextItem::DrawItem(DRAWITEMSTRUCT* item)
{
    CDCHandle dc(item->hDC);
    CRect client;
    GetClientRect(&client);
    DrawIn(dc, client);
}

void CTextItem::DrawOn(CDC& dc) const
{
    DrawIn(dc, DrawnRect());
}

void CTextItem::DrawIn(CDC& dc, const CRect& area) const
{
    CWidgetFontSelection selectFont(dc, m_pFont);
    // The DC is the caller's, so mode and colour are put back after the text.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(ChooseTextColor());
    if (m_textFormat != 0) {
        CRect bounds = area;
        dc.DrawText(m_text, &bounds, m_textFormat);
    } else {
        LOGFONTW logFont{};
        ::GetObjectW(selectFont.Font(), sizeof(logFont), &logFont);
        // Cut to the item's rectangle, as its own window would cut it.
        ::ExtTextOutW(dc, area.left + 5, area.top + area.Height() / 2 - logFont.lfHeight / 2, ETO_CLIPPED, &area,
                      m_text.GetString(), static_cast<UINT>(m_text.GetLength()), nullptr);
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
}

bool CTextItem::PreTranslateMessage(MSG* msg)
{
    RelayTooltipMessage(m_tooltip, *this, msg);
    return CStatic::PreTranslateMessage(msg);
}

HBRUSH CTextItem::CtlColor(CDC* dc, UINT)
{
    // The hollow brush paints nothing, so the parent's pixels stay visible behind the text.
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CTextItem::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    if (m_disabled)
        return;
    TrackHoverByCapture(*this, flags, point, m_hover, [this](bool hover) { SetHover(hover); });
}

void CTextItem::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd* owner = GetOwner();
    if (owner != nullptr && ::GetActiveWindow() != owner->m_hWnd)
        owner->SetActiveWindow();
    CStatic::OnLButtonDown(flags, point);
}

void CTextItem::OnLButtonUp(UINT flags, CPoint point)
{
    CStatic::OnLButtonUp(flags, point);
    if (m_pCheckBox == nullptr || m_disabled)
        return;
    // The toggle comes before the message, so the parent's handler already sees the new state.
    if (m_pCheckBox->m_toggleOnClick) {
        m_pCheckBox->m_checked ^= 1;
        m_pCheckBox->Invalidate(false);
    }
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                   reinterpret_cast<LPARAM>(m_pCheckBox->m_hWnd));
    // SendMessage returns only after the parent has handled the click, so that handler must not
    // destroy this item.
    RedrawBackground();
}

void CTextItem::OnCaptureChanged(CWnd*)
{
    if (m_hover) {
        ReleaseCaptureIfHeld(*this);
        RedrawBackground();
    }
}
