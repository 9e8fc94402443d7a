#include "gui/widgets/APMSlider.h"

#include <algorithm>
#include <cwchar>

#include "gui/DrawHelpers.h"
#include "gui/widgets/BufferedPaint.h"
#include "gui/widgets/SliderMessages.h"
#include "platform/Bitmap.h"
#include "platform/ClientDC.h"
#include "platform/SelectGuard.h"

namespace {

// Diagnostics of the painting, to the debugger.
void Trace(const wchar_t* format, int a, int b, unsigned c = 0)
{
    wchar_t line[128];
    std::swprintf(line, std::size(line), format, a, b, c);
    ::OutputDebugStringW(line);
}

// Windows reports the rectangle in screen coordinates; it is converted so that it can be combined
// with the parent's client area.
CRect ChildRect(const CWnd& child, const CWnd& parent)
{
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

}  // namespace

CAPMSlider::CAPMSlider()
{
    SetDefaultRange();
}

bool CAPMSlider::Create(CWnd* linked, const CBitmap* picture, HBITMAP tickerNormal, HBITMAP tickerOver,
                        const CRect& rect)
{
    m_rect = rect;
    m_pLinked = linked;
    bool created = CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, linked, static_cast<UINT>(m_nItemId));
    if (created && picture != nullptr && picture->GetSafeHandle() != nullptr) {
        CClientDC dc(m_hWnd);
        CopyBitmapRect(m_trackBitmap, &dc, *picture, rect.left, rect.top, rect.right, rect.bottom);
    }
    m_tickerPicNormal = tickerNormal;
    m_tickerPicOver = tickerOver;
    return created;
}

CPHSlider* CAPMSlider::AddTicker()
{
    if (m_hWnd == nullptr)
        return nullptr;
    auto ticker = std::make_unique<CPHSlider>();
    HBITMAP normal = CopyThumbPicture(m_tickerPicNormal);
    int width = CBitmap::SizeOf(normal).cx;
    CRect client;
    GetClientRect(&client);
    // The ticker's centre stands where PixelOfValue puts its value.
    CRect travel(width >> 1, 0, (width >> 1) + client.Width() - width, client.Height());
    if (!ticker->Create(normal, this, CopyThumbPicture(m_tickerPicOver), nullptr, true, travel))
        return nullptr;
    ticker->SetValueRange(m_rangeMin, m_rangeMax);
    ticker->RecalcLayout();
    ticker->SetPos(ticker->m_posMax, true);
    m_tickers.push_back(std::move(ticker));
    return m_tickers.back().get();
}

void CAPMSlider::SetDefaultRange()
{
    m_rangeMin = 1;
    m_rangeMax = 32;
    for (auto& ticker : m_tickers) {
        ticker->SetValueRange(1, 32);
        ticker->RecalcLayout();
    }
}

bool CAPMSlider::SetDefaultStages()
{
    int step = (m_rangeMax - m_rangeMin) / (static_cast<int>(m_tickers.size()) + 1);
    for (size_t i = 0; i < m_tickers.size(); ++i) {
        CPHSlider& ticker = *m_tickers[i];
        if (ticker.m_hWnd == nullptr)
            return false;
        int value = std::clamp(m_rangeMin + static_cast<int>(i + 1) * step, ticker.m_minValue, ticker.m_maxValue);
        ticker.SetPos(ticker.m_posMin + value - ticker.m_minValue, true);
    }
    return true;
}

void CAPMSlider::SetTickerCapRanges()
{
    size_t n = m_tickers.size();
    if (n == 1)
        m_tickers[0]->SetCapRange(m_rangeMin, m_rangeMax);
    if (n < 2)
        return;
    // The limits are a snapshot of the neighbours' values at this moment, so they must be set
    // again after a ticker moves; OnTickerMoved does that.
    auto value = [this](size_t i) { return m_tickers[i]->GetValue(); };
    // With the values 8, 15 and 22 the first ticker may go from 1 to 15 and the last from 15 to
    // 32.
    m_tickers[0]->SetCapRange(m_rangeMin, value(1));
    m_tickers[n - 1]->SetCapRange(value(n - 2), m_rangeMax);
    for (size_t i = 1; i + 1 < n; ++i)
        m_tickers[i]->SetCapRange(value(i - 1) + 2, value(i + 1));
}

void CAPMSlider::RemoveTickerCapRanges()
{
    for (auto& ticker : m_tickers)
        ticker->SetCapRange(m_rangeMin, m_rangeMax);
}

void CAPMSlider::SetDefaultColors()
{
    int range = m_rangeMax - m_rangeMin;
    if (range <= 0)
        return;
    // Three tickers on 1..32 give 4 * 255 / 31 = 32, so the first stages become 0x000000, 0x202020
    // and 0x404040. The remainder by 256 keeps the level within one byte, and the factor 0x010101
    // repeats it in red, green and blue.
    int a = (static_cast<int>(m_tickers.size()) + 1) * 255 / range;
    size_t count = std::min(m_tickers.size(), m_stageColors.size());
    for (size_t i = 0; i < count; ++i)
        m_stageColors[i] = static_cast<COLORREF>((static_cast<int>(i) * a) % 256) * 0x010101;
}

int CAPMSlider::StageAt(int x) const
{
    int width = m_rect.Width();
    if (m_tickers.empty() || width <= 0)
        return 0;
    // x is in the slider's own client area, which starts at m_rect's left.
    long long click = m_rangeMin + static_cast<long long>(m_rangeMax - m_rangeMin) * x / width;
    // On 1..32 with a width of 310, x = 100 gives 1 + 31 * 100 / 310 = 11; tickers at 8, 15 and 22
    // then yield stage 1. The comparison is strict, so a click that equals a ticker's value
    // belongs to the stage after it.
    for (size_t i = 0; i < m_tickers.size(); ++i)
        if (m_tickers[i]->GetValue() > click)
            return static_cast<int>(i);
    return static_cast<int>(m_tickers.size());
}

int CAPMSlider::PixelOfValue(int value, int clientWidth) const
{
    // The thumb stays empty, with width 0, while there is no ticker window, and values then spread
    // over the whole client width.
    CRect thumb;
    if (!m_tickers.empty() && m_tickers[0]->m_hWnd != nullptr)
        m_tickers[0]->GetClientRect(&thumb);
    int t = thumb.Width();
    long long range = m_rangeMax - m_rangeMin;
    if (range <= 0)
        return t / 2;
    // Half the range is added to round to the nearest pixel. With a client of 210, a thumb of 10
    // and 1..32, value 16 gives (15 * 200 + 15) / 31 + 5 = 102. The 64-bit type keeps the product
    // from overflowing.
    long long usable = clientWidth - t;
    return static_cast<int>(((value - m_rangeMin) * usable + range / 2) / range + t / 2);
}

void CAPMSlider::OnPaint()
{
    for (size_t i = 0; i < m_stageColors.size(); ++i)
        Trace(L"CAPMSlider::OnPaint Color(%d): 0x%x\n", static_cast<int>(i), static_cast<int>(m_stageColors[i]));
    for (size_t i = 0; i < m_tickers.size(); ++i)
        Trace(L"CAPMSlider::OnPaint Pos(%d): 0x%d\n", static_cast<int>(i), m_tickers[i]->GetValue());
    PaintBuffered(*this, [this](CDC& dc) { Draw(dc); });
}

void CAPMSlider::Draw(CDC& dc) const
{
    CRect client;
    GetClientRect(&client);
    FillStages(dc, client);
    CSize size = m_trackBitmap.GetSize();
    CDC track;
    if (size.cx <= 0 || size.cy <= 0 || !track.CreateCompatibleDC(&dc))
        return;
    CSelectGuard selectTrack(track, m_trackBitmap.GetSafeHandle());
    BLENDFUNCTION blend{AC_SRC_OVER, 0, m_alpha, 0};
    int width = std::min<int>(client.Width(), size.cx), height = std::min<int>(client.Height(), size.cy);
    dc.AlphaBlend(0, 0, width, height, &track, 0, 0, width, height, blend);
}

void CAPMSlider::FillStages(CDC& dc, const CRect& client) const
{
    // AddTicker does not extend m_stageColors, so a stage may have no entry; it is drawn black.
    auto color = [this](size_t stage) { return stage < m_stageColors.size() ? m_stageColors[stage] : RGB(0, 0, 0); };
    if (m_tickers.empty()) {
        dc.FillSolidRect(&client, color(0));
        return;
    }
    int left = client.left;
    // There is one stage more than tickers; the last has no ticker at its right and runs to the
    // client's edge.
    for (size_t stage = 0; stage <= m_tickers.size(); ++stage) {
        int right =
            stage < m_tickers.size() ? PixelOfValue(m_tickers[stage]->GetValue(), client.Width()) : client.right;
        CRect area(left, client.top, right, client.bottom);
        dc.FillSolidRect(&area, color(stage));
        Trace(L"CAPMSlider::OnPaint CurrentRect(%d, %d): color(0x%x)\n", left, right, color(stage));
        left = right;
    }
}

BOOL CAPMSlider::OnEraseBkgnd(CDC*)
{
    // FillStages runs to the client's right edge, so erasing first would only add flicker.
    return TRUE;
}

void CAPMSlider::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
}

void CAPMSlider::OnLButtonUp(UINT flags, CPoint point)
{
    CWnd::OnLButtonUp(flags, point);
    PostTwice(UM_APM_STAGE_CLICKED, static_cast<WPARAM>(StageAt(point.x)), m_nItemId);
}

bool CAPMSlider::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg != UM_SLIDER_RELEASED && msg != UM_SLIDER_MOVING)
        return CWnd::OnUserMessage(msg, wp, lp, result);
    OnTickerMoved(wp, lp);
    result = 0;
    return true;
}

void CAPMSlider::OnTickerMoved(WPARAM wp, LPARAM lp)
{
    RefreshCapRanges();
    for (size_t i = 0; i < m_tickers.size(); ++i) {
        const CPHSlider& ticker = *m_tickers[i];
        // The message names its ticker only by item id and value. If the ticker has moved on
        // since, nothing matches and no area is invalidated, but the message is still passed on.
        if (ticker.m_nItemId == static_cast<int>(lp) && ticker.GetValue() == static_cast<int>(wp)) {
            InvalidateAround(i);
            break;
        }
    }
    // A release is passed on as UM_SLIDER_MOVING too, so receivers cannot tell it from a move.
    PostTwice(UM_SLIDER_MOVING, wp, lp);
}

void CAPMSlider::RefreshCapRanges()
{
    if (m_tickersPass)
        RemoveTickerCapRanges();
    else
        SetTickerCapRanges();
}

// Only the two stages touching the ticker change, so the area reaches from the left neighbour's
// thumb to the right one's, or to the client's edge, without the ticker's own thumb. With
// neighbours ending at 60 and starting at 150 and a thumb at 90 to 100, the strips 60 to 90 and
// 100 to 150 are repainted.
void CAPMSlider::InvalidateAround(size_t ticker)
{
    CRect area;
    GetClientRect(&area);
    if (ticker > 0)
        area.left = ChildRect(*m_tickers[ticker - 1], *this).right;
    if (ticker + 1 < m_tickers.size())
        area.right = ChildRect(*m_tickers[ticker + 1], *this).left;
    CRect own = ChildRect(*m_tickers[ticker], *this);
    // Both regions remain this method's property, since InvalidateRgn does not take them over, and
    // must be deleted at the end.
    HRGN region = ::CreateRectRgnIndirect(&area);
    HRGN thumb = ::CreateRectRgnIndirect(&own);
    ::CombineRgn(region, region, thumb, RGN_DIFF);
    ::InvalidateRgn(m_hWnd, region, FALSE);
    ::DeleteObject(thumb);
    ::DeleteObject(region);
}

// Posting returns before a receiver runs, so no handler re-enters the slider from here. If both
// targets are one window, it gets the message twice.
void CAPMSlider::PostTwice(UINT msg, WPARAM wp, LPARAM lp) const
{
    ::PostMessageW(NotifyTarget(), msg, wp, lp);
    ::PostMessageW(HwndOf(m_pLinked), msg, wp, lp);
}
