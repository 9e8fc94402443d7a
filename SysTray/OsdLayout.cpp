/*
 * Computes where the displays and the parts of a bar go, and draws a bar with GDI. MakeBarMetrics
 * works out the sizes, and PlaceBars, SegmentRect and DrawBar rely on that one result, so the
 * number and the segments share a layout. Font heights grow with the DPI factor, while widths,
 * margins and segments stay in plain pixels.
 */
#include "SysTray/OsdLayout.h"

#include "platform/Brush.h"
#include "platform/SelectGuard.h"

#include <algorithm>

namespace Osd {

namespace {

constexpr int kSegmentPitch = 12;
constexpr int kSegmentHeight = 10;

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    CBrush brush(colour);
    FillRect(dc, &rect, brush);
}

}  // namespace

float DpiFactor(int logPixelsX)
{
    return static_cast<float>(logPixelsX) / 72.0f;
}

int TextFontHeight(float factor)
{
    return static_cast<int>(factor * 20);
}

RECT PlaceText(const RECT& monitor, float factor)
{
    const int h = TextFontHeight(factor);
    const int y = monitor.bottom - h - 50;
    return RECT{monitor.left, y, monitor.left + (monitor.right - monitor.left) - 10, y + h};
}

BarMetrics MakeBarMetrics(float factor, int segments)
{
    BarMetrics m{};
    m.segments = segments;
    m.numbersHeight = static_cast<int>(factor * 10);
    m.labelHeight = static_cast<int>(factor * -20);
    m.barsHeight = segments * kSegmentPitch;
    m.width = 119;
    // The 12 covers a 6-pixel margin above and below: 13 + 240 + 12 = 265 for 20 segments at 96
    // dpi.
    m.height = m.numbersHeight + m.barsHeight + 12;
    m.left = RECT{0, 0, 57, m.height};
    m.right = RECT{62, 0, 119, m.height};
    return m;
}

RECT PlaceBars(const RECT& monitor, float factor, const BarMetrics& metrics)
{
    const int x = monitor.right - metrics.width - 10;
    // On a 1920x1080 monitor at 96 dpi with 20 segments, y = 1080 - 26 - 265 - 60 = 729, so the
    // bars end at 994, above the text line that starts at 1004.
    const int y = monitor.bottom - static_cast<int>(factor * 20) - metrics.height - 60;
    return RECT{x, y, x + metrics.width, y + metrics.height};
}

RECT SegmentRect(const RECT& bar, const BarMetrics& metrics, int k)
{
    // With numbersHeight 13, 20 segments and bar.top 0, segment 0 spans 249 to 259 and segment 19
    // spans 21 to 31, just below the number's area.
    const int bottom = bar.top + 6 + metrics.numbersHeight + metrics.barsHeight - kSegmentPitch * k;
    return RECT{bar.left + 6, bottom - kSegmentHeight, bar.left + 51, bottom};
}

void DrawBar(HDC dc, const BarMetrics& metrics, const RECT& bar, unsigned level, const wchar_t* text, HFONT font)
{
    Fill(dc, bar, kBarColour);
    Fill(dc, RECT{bar.left + 2, bar.top + 2, bar.right - 2, bar.bottom - 2}, kBarInside);
    const int lit = static_cast<int>(std::min<unsigned>(level, static_cast<unsigned>(metrics.segments)));
    for (int k = 0; k < lit; ++k)
        Fill(dc, SegmentRect(bar, metrics, k), kBarColour);
    if (!font || !text || !*text)
        return;
    CSelectGuard select(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kTextColour);
    RECT area{bar.left + 6, bar.top + 6, bar.left + 51, bar.top + 6 + metrics.numbersHeight + metrics.barsHeight};
    DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_CENTER);
}

}  // namespace Osd
