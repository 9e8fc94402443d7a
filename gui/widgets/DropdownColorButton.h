// CDropdownColorButton: the colour picker's button (item type COMBOCOLOR): a swatch of the chosen colour with a
// frame, an optional arrow box and an overlay picture. A click opens the colour palette below it; a preview in
// the palette shows on the button at once, a final choice is kept, a cancel brings back the colour the button
// had, and "$Custom" asks the system colour dialog.
//
// Notifications to the notify window (the parent, from the first click): UM_ITEM_CHANGED (sent; wParam the new
// colour, lParam the control id) whenever a choice changes the colour the button had before the palette opened;
// UM_COLOR_PICKED (posted; wParam the code, lParam the colour) and UM_COLOR_CANCEL (sent; wParam the colour
// shown again, lParam the control id) for every choice and cancel (ColorMessages.h). User-interface thread only.
#pragma once

#include <memory>

#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ItemTooltip.h"

class CFOPopupColorPaletteWnd;

class CDropdownColorButton : public CDropdownListItem {
public:
    static constexpr DWORD PALETTE_STYLE = WS_POPUP | WS_VISIBLE | 1;  // 0x90000001: below, from the left edge
    static constexpr int ARROW_BOX = 18;

    CDropdownColorButton();
    ~CDropdownColorButton() override;

    virtual COLORREF GetColor() const { return m_crColor; }
    // The owner's colour: shown at once, without a notification.
    virtual void SetColor(COLORREF colour);
    // A language key or text, translated, each backslash-n a blank.
    void SetTooltip(const wchar_t* text);

    // What WM_PAINT shows: swatch, frame, arrow and overlay, composed over what lies under the button.
    void Paint(CDC& dc) override;
    CFOPopupColorPaletteWnd* GetPalette() const { return m_pPalette.get(); }

    bool PreTranslateMessage(MSG* msg) override;

    CItemTooltip m_palToolTip;
    COLORREF m_crColor = RGB(0, 0, 0);
    int m_nPaletteWidth = 200;
    int m_nPaletteHeight = 150;
    bool m_bPaletteOpen = false;
    CWnd* m_pNotifyWnd = nullptr;  // not owned
    bool m_bClickable = true;      // false: clicks do nothing (a button that only shows a colour)
    bool m_bHasArrow = true;

protected:
    // The system colour dialog over the button's window; true with the chosen colour on OK.
    virtual bool ChooseCustomColor(COLORREF initial, COLORREF& chosen);

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void ShowColor(COLORREF colour);
    void ClosePalette();
    void OnPicked(COLORREF colour, LPARAM code);
    void OnCancelled();
    void OnCustom();
    void DrawFrame(CDC& dc, int w, int h) const;
    void DrawArrow(CDC& dc, int w, int h) const;
    void DrawOverlay(CDC& dc, int w, int h) const;

    COLORREF m_crKept = RGB(0, 0, 0);  // the colour before the palette opened: what a cancel brings back
    std::unique_ptr<CFOPopupColorPaletteWnd> m_pPalette;
};
