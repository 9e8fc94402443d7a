// CSliderTrack: the picture window a slider's thumb moves on. It passes the thumb's notifications on to its
// owner, moves the thumb to where it is clicked (then posts UM_TRACK_CLICKED), can draw a coloured fill bar up
// to the thumb, and shows the thumb's value in a tracking tooltip while the thumb is hovered or dragged.
//
// The track does not own its thumb: the thumb is an item of its own, or belongs to a CSliderHMulti; whichever
// goes first leaves the track without a thumb (m_pThumb null), and a track without one ignores the thumb
// notifications and reports clicks only.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>

#include "gui/widgets/BitmapItem.h"
#include "gui/widgets/SkinRecords.h"

class CSliderBase;

class CSliderTrack : public CBitmapItem {
public:
    // With fill information the track draws its fill bar.
    explicit CSliderTrack(const std::optional<FillInfo>& fill = std::nullopt);
    ~CSliderTrack() override = default;

    // A visible child of parent at rect, with m_nItemId as control id.
    bool Create(const CRect& rect, CWnd* parent);
    // Showing makes the next thumb move repaint the whole track.
    void Show(bool bShow) override;

    // The value tip, made once when the track has a thumb that shows one.
    void CreateValueTip(int placement);
    void ShowValueTip();
    void HideValueTip();
    void PlaceValueTip();
    // Adds or removes the value tip's tool; nothing without a tip window. m_toolAdded follows what worked.
    void EnableValueTip(bool enable);

    // The window the notifications go to: the owner window, else the parent.
    HWND NotifyTarget() const;

    enum class ThumbAxis {
        none,
        horizontal,
        vertical
    };

    bool m_dirty = false;
    bool m_hasFill = false;
    COLORREF m_fillColor = 0;
    CRect m_fillRect;
    int m_lastThumbX = 0;
    int m_lastThumbY = 0;
    ThumbAxis m_lastThumbAxis = ThumbAxis::none;
    CSliderBase* m_pThumb = nullptr;  // not owned
    CToolTipCtrl m_valueTip;
    TTTOOLINFOW m_toolInfo{};
    bool m_tipActive = false;
    int m_tipPlacement = 0;
    bool m_toolAdded = false;

    // The fill bar as painting draws it: m_fillRect with its moving edge at the last thumb coordinate.
    CRect FillBar() const;
    // The track picture and the fill bar, at the origin.
    void Draw(CDC& dc) const;

protected:
    // The track has the tool tips for its children on; its thumbs have no control id, so no text: they show only the
    // value tip.
    void PreSubclassWindow() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    LRESULT OnSliderMoving(WPARAM wp, LPARAM lp);
    LRESULT OnSliderReleased(WPARAM wp, LPARAM lp);
    LRESULT OnThumbMovedH(WPARAM wp, LPARAM lp);
    LRESULT OnThumbMovedV(WPARAM wp, LPARAM lp);
    void ThumbMoved();
    void SetTipText();
    void ActivateTip(bool active);
};
