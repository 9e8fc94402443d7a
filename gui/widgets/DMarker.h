// CDMarker: a draggable marker that maps its width to the values 0..10. It draws its background picture and,
// over it, the left part of its mark picture up to the value; releasing the button posts UM_MARKER_RELEASED.
#pragma once

#include "gui/base/GUIItem.h"
#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/Wnd.h"

// Posted to the parent given at creation. wParam: the new value; lParam: the marker's control id.
constexpr UINT UM_MARKER_RELEASED = WM_USER + 90;

class CDMarker : public CWnd, public CGUIItem {
public:
    ~CDMarker() override = default;

    // A visible child of parent at rect (the parent's client coordinates) with the control id; value 0 of 0..10.
    bool Create(const CRect& rect, int id, CWnd* parent);
    // Shows the parts of both skin pictures that lie at source (picture coordinates); a missing picture leaves
    // its part empty.
    void SetBitmaps(CBitmap* back, CBitmap* mark, const CRect& source);
    // The value of an x in the parent's client coordinates; the current value for a marker without width.
    int ValueAt(int parentX) const;
    // The width of the mark drawn for the current value.
    int MarkWidth() const;
    // The background and the mark up to the value, at the origin.
    void Draw(CDC& dc) const;

    int m_controlId = 0;
    CPicturePart m_bmpBack;
    CPicturePart m_bmpMark;
    bool m_dragging = false;
    CRect m_rect;
    CPoint m_pressPoint;
    CWnd* m_pParent = nullptr;  // not owned
    int m_valueMin = 0;
    int m_valueMax = 10;
    int m_value = 0;
    bool m_enabled = true;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* wnd) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    void TakeValueAt(CPoint point);
};
