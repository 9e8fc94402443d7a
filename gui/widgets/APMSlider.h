// CAPMSlider: a horizontal bar divided into stages by ticker thumbs (CPHSlider). Every stage is filled with a
// colour of its own and the track picture is laid over the colours semi-transparently. A click reports the stage
// under it with UM_APM_STAGE_CLICKED; a ticker that moved is reported on with UM_SLIDER_MOVING. Each notification
// is posted twice: to the owner window (else the parent) and to the linked window.
//
// Its message handling replaces the track's: it paints, takes clicks and its tickers' notifications, and leaves
// everything else to the window's default processing. A new slider has no tickers (AddTicker makes them); it then
// shows its track picture over the first stage colour and reports every click as stage 0.
#pragma once

#include <memory>
#include <vector>

#include "gui/widgets/PHSlider.h"
#include "gui/widgets/SliderTrack.h"

// Posted. wParam: the index of the stage under the click; lParam: the slider's item id.
constexpr UINT UM_APM_STAGE_CLICKED = WM_USER + 502;

class CAPMSlider : public CSliderTrack {
public:
    CAPMSlider();
    ~CAPMSlider() override = default;

    // A visible child of linked at rect (linked's client coordinates) that keeps the part of picture under rect;
    // the ticker pictures are kept (not owned) for AddTicker. False when the window could not be made.
    bool Create(CWnd* linked, const CBitmap* picture, HBITMAP tickerNormal, HBITMAP tickerOver, const CRect& rect);
    // A ticker on the default scale, to the right of the others, from the kept ticker pictures; null when its
    // window could not be made. Spread the tickers with SetDefaultStages afterwards.
    CPHSlider* AddTicker();

    // The scale 1..32 for the slider and every ticker.
    void SetDefaultRange();
    // The tickers spread evenly over the scale. False when a ticker could not be moved (its window is gone): the
    // tickers after it stay where they were.
    [[nodiscard]] bool SetDefaultStages();
    // Each ticker limited by its neighbours' values.
    void SetTickerCapRanges();
    // Each ticker free over the whole scale.
    void RemoveTickerCapRanges();
    // Grey levels from black for the stage colours that exist.
    void SetDefaultColors();

    // The stage under x of the client area: the first ticker whose value exceeds the click's value, or the
    // ticker count when none does; 0 without tickers.
    int StageAt(int x) const;
    // The client x of a value on the tickers' scale, for a client of width clientWidth.
    int PixelOfValue(int value, int clientWidth) const;
    // The stages in their colours with the track picture blended over them, at the origin.
    void Draw(CDC& dc) const;

    std::vector<COLORREF> m_stageColors{0};
    std::vector<std::unique_ptr<CPHSlider>> m_tickers;  // left to right
    HBITMAP m_tickerPicNormal = nullptr;                // not owned
    HBITMAP m_tickerPicOver = nullptr;                  // not owned
    CBitmap m_trackBitmap;
    CRect m_rect;
    CWnd* m_pLinked = nullptr;  // not owned
    BYTE m_alpha = 50;
    bool m_tickersPass = false;
    CString m_tooltipText;
    int m_rangeMin = 1;
    int m_rangeMax = 32;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void OnTickerMoved(WPARAM wp, LPARAM lp);
    void InvalidateAround(size_t ticker);
    void PostTwice(UINT msg, WPARAM wp, LPARAM lp) const;
    void FillStages(CDC& dc, const CRect& client) const;
    void RefreshCapRanges();
};
