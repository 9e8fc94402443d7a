// CBitmapBtn: an owner-drawn push button or check box with a picture per state (normal, mouse over, pressed,
// disabled), an optional mask that shapes it, and an optional caption drawn over the picture.
//
// Notifications (WM_COMMAND to the parent only): a push button sends BN_CLICKED when released over it; a check
// box sends WM_COMMAND (its control id, code 0; its window) when pressed, and ignores the release.
// Hover follows the cursor by capture (HoverCapture.h); a linked text item may highlight it as well.
#pragma once

#include "gui/base/GUIItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/CString.h"

class CFontItem;

constexpr UINT_PTR TIMER_BLINK = 16;
constexpr COLORREF DEFAULT_CAPTION_COLOR = 0xFEFEFE;

class CBitmapBtn : public CButton, public CGUIItem {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override = default;

    // Each state shows the part of its skin picture under rect (a button passes {0, 0, width, height}, a keyboard
    // key its place on the whole keyboard's pictures); a missing picture leaves that state empty. The pictures
    // stay the skin cache's. The button loses WS_BORDER and WS_TABSTOP.
    void SetStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const CRect& rect);
    // The same, and the mask's part (black inside) becomes the button's shape the first time one is given; the
    // shape of a cached mask's part is built once for every button that uses it.
    void SetStateBitmapsWithMask(CBitmap* mask, CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled,
                                 const CRect& rect);
    // The caption: text through the language table, caps mode applied, the first backslash-n a line break.
    void SetCaption(const wchar_t* text, int capsMode);
    // Stores the check state; redraws only when it changed.
    void SetCheck(int state);
    int GetCheck() const { return m_checked; }
    void SetToggleOnClick(bool toggle) { m_toggleOnClick = toggle; }
    // Alternates the normal and pressed pictures every 500 ms, whatever the button's state.
    void StartBlink();
    void StopBlink();

    // The picture and the caption colour DrawItem uses for the given system state.
    const CPicturePart& ChoosePicture(bool selected, bool disabled) const;
    COLORREF ChooseCaptionColor(bool selected, bool disabled) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // An owner-drawn button draws itself as DrawItem does for the system's paint.
    bool DrawInto(CDC& dc) override;
    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_tooltip;
    int m_checked = 0;
    int m_isCheckBox = 0;
    int m_hover = 0;
    CPicturePart m_bmpNormal;
    CPicturePart m_bmpOver;
    CPicturePart m_bmpDown;
    CPicturePart m_bmpDisabled;
    CPicturePart m_bmpMask;
    // Caption colours normal, over, down, disabled; 0 means DEFAULT_CAPTION_COLOR.
    COLORREF m_textColors[4] = {0, 0, 0, 0};
    bool m_toggleOnClick = true;
    CString m_caption;
    CFontItem* m_pFont = nullptr;  // not owned
    HRGN m_hRegion = nullptr;      // owned by the window once set
    UINT m_textFormat = 0;         // DrawText flags
    UINT m_blinkInterval = 0;
    const CPicturePart* m_pBlinkBitmap = nullptr;  // one of this button's pictures while blinking
    int m_highlighted = 0;                         // drawn as hovered; set by a linked text item

protected:
    void PreSubclassWindow() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnCaptureChanged(CWnd* wnd) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void DrawCaption(CDC& dc, const CRect& client, bool selected, bool disabled);

private:
    void TakeStatePictures(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const CRect& rect);
    void SetHover(bool hover);
};
