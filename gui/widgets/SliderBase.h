// CSliderBase: the thumb of a skinned slider, a small picture window that is a child of its track
// (CSliderTrack) and reports to it (SliderMessages.h).
//
// Value model: positions 0..m_posMax stand for the values m_minValue..m_maxValue (value = m_minValue + m_pos);
// m_pos is -1 until the first SetPos. The travel axis is x for horizontal thumbs and y for vertical ones:
// m_travelStart is the thumb coordinate of position 0, m_travelEnd that of the last position, both in the
// track's client area. A range of one value (span 0) puts every position at m_travelStart.
//
// Mouse: pressing captures the mouse and drags the thumb (centred on the cursor); hovering shows the track's
// value tip; releasing posts UM_SLIDER_RELEASED. A disabled thumb (m_enabled false) takes no part.
#pragma once

#include "gui/base/GUIItem.h"
#include "platform/Bitmap.h"
#include "platform/CString.h"
#include "platform/Wnd.h"

class CSliderTrack;

// A thumb's own copy of a thumb picture (a DIB section, owned by the caller); null for null.
HBITMAP CopyThumbPicture(HBITMAP picture);

// Where the track's value tip stands beside the thumb.
enum ValueTipPlacement {
    TIP_LEFT = 0,
    TIP_RIGHT = 1,
    TIP_ABOVE = 2,
    TIP_BELOW = 3
};

class CSliderBase : public CWnd, public CGUIItem {
public:
    CSliderBase() = default;
    // Leaves the track without a thumb when it names this one.
    ~CSliderBase() override;

    // Takes over the pictures (any may be null). The window is a child of the track at the thumb picture's
    // size, with m_nItemId as control id; the mask, or else with cornerColorShape the colour of the thumb
    // picture's top-left pixel, cuts its shape. False when the window could not be made.
    bool Create(HBITMAP thumb, CSliderTrack* track, HBITMAP hot, HBITMAP mask, bool cornerColorShape,
                const CRect& rect);
    // The label is translated and kept; prefix (when not null) goes before the value in the value tip, which
    // the track creates now at the given ValueTipPlacement.
    void SetTooltipText(const wchar_t* label, int placement, const wchar_t* prefix);
    // Values minValue..maxValue (maxValue below minValue counts as minValue), positions from 0.
    void SetValueRange(int minValue, int maxValue);
    int GetValue() const { return m_minValue + m_pos; }
    // A click on the track at (x, y) of its client area: an enabled thumb moves there and posts
    // UM_SLIDER_RELEASED to the track.
    void ClickTo(int x, int y);

    // The thumb picture for its state at the origin: the hot one while dragged or hovered.
    void Draw(CDC& dc) const;

    virtual void RecalcLayout() = 0;
    // The mouse at (x, y) of the thumb's client area while dragging.
    virtual void DragTo(UINT flags, int x, int y) = 0;
    // The position of a thumb coordinate (x or y in the track's client area); not clamped.
    virtual int PosFromPixel(int x, int y) const = 0;
    // Clamps pos into the range and takes it; with move the window goes there and the track is told.
    virtual void SetPos(int pos, bool move) = 0;

    int m_posSpan = 0;
    float m_pixelsPerUnit = 0.0f;
    int m_travelStart = 0;
    int m_travelEnd = 0;
    int m_halfThumbW = 0;
    int m_halfThumbH = 0;
    int m_pos = -1;
    CPoint m_pressPoint;
    int m_minValue = 0;
    int m_maxValue = 1;
    int m_posMin = 0;
    int m_posMax = 1;
    CSliderTrack* m_pTrack = nullptr;  // the parent window; not owned
    CString m_captionPrefix;
    CString m_caption;  // what the value tip shows: prefix and value
    CString m_label;    // the translated tooltip label, kept
    int m_multiplier = 1;
    CBitmap m_bmpThumb;
    CBitmap m_bmpThumbHot;
    CBitmap m_bmpMask;
    int m_thumbW = 0;
    int m_thumbH = 0;
    bool m_dragging = false;
    bool m_enabled = false;
    bool m_hover = false;
    bool m_trackingMouse = false;
    bool m_showValueTip = true;
    CRect m_travelRect;
    CRect m_createRect;
    int m_tipOffsetX = 0;
    int m_tipOffsetY = 0;

protected:
    // The travel axis's scale for a rectangle length along it.
    void SetScale(int length);
    // pos times the scale, in single precision, truncated toward zero.
    int ScaledOffset(int pos) const;
    int ClampPos(int pos) const;
    void SetCaptionValue(int shownValue);
    // Moves the window (repainting) to (x, y) of the track's client area at the picture's size.
    void MoveThumb(int x, int y);
    void PostToTrack(UINT msg) const;
    void SendToTrack(UINT msg, int coordinate) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    void TrackMouse(DWORD flags);
};
