// CXHeaderCtrl: the header of the report list, painted by itself in the skin's colours: each item's image,
// bitmap and translated text, fixed column widths (dragging a divider does nothing), no cursor changes.
// It is bound to the list view's own header window with SubclassWindow.
#pragma once

#include "platform/DC.h"
#include "platform/HeaderCtrl.h"

class CXHeaderCtrl : public CHeaderCtrl {
public:
    CXHeaderCtrl() = default;
    ~CXHeaderCtrl() override = default;

    // Items with HDF_OWNERDRAW are handed here and left blank.
    void DrawItem(DRAWITEMSTRUCT* /*item*/) override {}
    // One item inside rect (already narrowed by the spacing): image at the left, bitmap at the right when it
    // fits, the text through the language table between them.
    virtual void DrawItemContent(CDC& dc, CRect rect, const HDITEMW& item);

    // What painting shows of the clip rectangle: the background, the items, the dividers and the frame.
    void Draw(CDC& dc, const CRect& clip);

    bool m_bDoubleBuffer = true;  // paint through an off-screen DC
    int m_nSpacing = 6;           // pixels around an item's image, bitmap and text
    int m_nImageWidth = 0;        // the image list's image size, taken when it is set
    int m_nImageHeight = 0;
    COLORREF m_crLine1 = RGB(0, 0, 0);
    COLORREF m_crLine2 = RGB(0xFE, 0xFE, 0xFE);
    COLORREF m_crBack = RGB(0, 0, 0);
    COLORREF m_crText = RGB(0xFF, 0xFF, 0xFF);

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* /*dc*/) override { return TRUE; }
    BOOL OnSetCursor(CWnd* /*wnd*/, UINT /*hitTest*/, UINT /*message*/) override { return TRUE; }
    bool OnReflectNotify(NMHDR* header, LRESULT* result) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void DrawItemAt(CDC& dc, int index);
};
