// CGUIPanel: a dialog whose look comes from a layout file (GUIPANEL root). When its window is created it loads
// the layout into m_items (before WM_INITDIALOG), moves itself to (0, 0) at the size of the background picture,
// takes the mask picture's shape (white is outside) and paints the background, then the items it draws itself
// (the pictures and texts that need no window, CDrawnItemHost). Subclasses look up the items they work with in
// BindItems.
//
// A layout that does not load, or has no background, leaves the panel at its own rectangle (or the dialog
// template's size when that is empty), rectangular, filled with PANEL_PLAIN_FILL.
#pragma once

#include <string>

#include "gui/GUIItems.h"
#include "gui/widgets/DrawnItems.h"
#include "platform/Dialog.h"

class CPanelBitmap;

constexpr COLORREF PANEL_PLAIN_FILL = RGB(0x12, 0x18, 0x1d);

class CGUIPanel : public CDialog, public CDrawnItemHost {
public:
    CGUIPanel(UINT templateId, const wchar_t* layoutFile, CWnd* parent);
    // A panel without a layout file, of the given size.
    CGUIPanel(const CRect& rect, UINT templateId, CWnd* parent);
    ~CGUIPanel() override;

    // Looks up (by id and type, CGUIItems::FindTypedItem) and keeps the items the panel works with.
    virtual void BindItems() = 0;

    // What OnPaint shows: the background picture, or the plain fill over the client area when there is none.
    void PaintBackground(CDC& dc);

    CPanelBitmap* GetBackground() const { return m_pBackground; }
    CPanelBitmap* GetMask() const { return m_pMask; }
    HRGN GetRegion() const { return m_hRegion; }
    const CRect& GetPanelRect() const { return m_panelRect; }

    CGUIItems m_items;

protected:
    // A panel that opens centred (CWnd::CenterWindow) is placed there as it takes its size, in the same move.
    virtual bool OpensCentred() const { return false; }

    int OnCreate(CREATESTRUCTW* cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

    std::wstring m_layoutFile;
    CPanelBitmap* m_pBackground = nullptr;  // in m_items
    CPanelBitmap* m_pMask = nullptr;        // in m_items
    HRGN m_hRegion = nullptr;               // owned by the window once set
    CRect m_panelRect;
    bool m_created = false;
    bool m_showLoadingProgress = false;

private:
    void LoadLayout();
    void TakeSize(CSize size);
    // The children that can draw into this paint (CWnd::DrawInto) and lie wholly in its update region do so, and
    // are not asked to paint themselves.
    void DrawChildrenInto(CDC& dc, HRGN update);
};
