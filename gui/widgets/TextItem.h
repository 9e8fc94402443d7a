// CTextItem: a text drawn transparently over its parent. One that takes no input is drawn by its panel
// (CDrawnItem) and has no window; otherwise it is an owner-drawn static of its own. Only an interactive one
// (SS_NOTIFY) gets mouse messages: it follows the cursor by capture and may be linked to a check-box button, which
// it then highlights with itself and toggles on release (WM_COMMAND with its own id, code 0, the check box's window).
#pragma once

#include "gui/widgets/DrawnItems.h"
#include "gui/widgets/ItemTooltip.h"
#include "platform/CString.h"
#include "platform/Static.h"

class CBitmapBtn;
class CFontItem;

class CTextItem : public CStatic, public CDrawnItem {
public:
    // text is a language key or plain text; caps applies only to a translated text.
    CTextItem(const wchar_t* text, int capsMode);
    ~CTextItem() override = default;

    // The text through the language table (no caps), the first backslash-n a line break; redraws.
    void SetText(const wchar_t* text);
    void GetText(CString& out) const { out = m_text; }
    // Repaints the parent behind the text, and the text over it.
    void RedrawBackground();
    void SetHover(bool hover);

    // The colour DrawItem uses.
    COLORREF ChooseTextColor() const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // A text with a window of its own (owner-drawn) draws itself as DrawItem does.
    bool DrawInto(CDC& dc) override;
    void DrawOn(CDC& dc) const override;
    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_tooltip;
    CString m_text;
    UINT m_textFormat = 0;         // DrawText flags; 0 draws one line 5 pixels from the left, centred by the font
    CFontItem* m_pFont = nullptr;  // not owned
    bool m_hover = false;
    bool m_disabled = false;            // set by pages: ignores the mouse, drawn in m_disabledColor
    CBitmapBtn* m_pCheckBox = nullptr;  // not owned
    COLORREF m_textColor = 0;           // 0 means unset
    COLORREF m_hoverColor = 0;
    COLORREF m_disabledColor = 0;

protected:
    // The text within area of dc, in the item's font and colour.
    void DrawIn(CDC& dc, const CRect& area) const;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* wnd) override;
};
