// CFODropColorPaletteWnd: the window that hosts a colour palette (CFODropColorPaletteControl). It passes the
// mouse and the keys to the palette, draws it off-screen, and forwards the palette's three messages unchanged
// to the window it notifies; a popup hides itself on every one but a preview.
#pragma once

#include <memory>

#include "gui/widgets/FODropColorPaletteControl.h"
#include "platform/Wnd.h"

class CFODropColorPaletteWnd : public CWnd {
public:
    // frame: the colour of the palette's frame and cell frames.
    explicit CFODropColorPaletteWnd(COLORREF frame) : m_crFrame(frame) {}
    // The window is unbound before it is destroyed (CWnd), so its last messages never reach the deleted control.
    ~CFODropColorPaletteWnd() override = default;

    // A window of the palette's own class at rect; parent receives the palette's messages. A popup (style gets
    // WS_POPUP) holds a palette in popup mode; otherwise the window is made with the style as given (WS_CHILD for
    // a palette on a page) and its palette stays. False when the window could not be made.
    bool Create(DWORD style, const CRect& rect, CWnd* parent, COLORREF color, bool popup);

    CFODropColorPaletteControl* GetControl() const { return m_pControl.get(); }

    CWnd* m_pNotifyWnd = nullptr;  // not owned

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSysColorChange() override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    COLORREF m_crFrame;
    std::unique_ptr<CFODropColorPaletteControl> m_pControl;
};
