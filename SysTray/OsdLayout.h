// Geometry and drawing of the on-screen displays, as pure functions of the monitor rectangle and the DPI factor
// (the primary display's LOGPIXELSX / 72, so 1.333 at 96 dpi).
#pragma once
#include <windows.h>

namespace Osd {

inline constexpr COLORREF kKeyColour = RGB(0, 255, 0);   // transparent through the layering
inline constexpr COLORREF kTextColour = RGB(0, 250, 0);  // profile name and bar numbers
inline constexpr COLORREF kBarColour = RGB(0, 200, 0);   // bar frame and lit segments
inline constexpr COLORREF kBarInside = RGB(0, 0, 0);
inline constexpr COLORREF kLabelColour = RGB(0, 50, 0);  // "X" and "Y"
inline constexpr BYTE kBarAlpha = 200;
inline constexpr int kDefaultSegments = 20;
inline constexpr int kMaxBarTextChars = 4;
inline constexpr int kTextChars = 254;

float DpiFactor(int logPixelsX);

// The text line: its font height and its place (the monitor's width less 10, at the lower edge).
int TextFontHeight(float factor);
RECT PlaceText(const RECT& monitor, float factor);

struct BarMetrics {
    int segments;
    int numbersHeight;  // the numbers font
    int labelHeight;    // the "X"/"Y" font (a character height, so negative)
    int barsHeight;     // segments x 12
    int width;
    int height;
    RECT left;   // the X bar in two-bar mode
    RECT right;  // the one bar, or the Y bar
};
BarMetrics MakeBarMetrics(float factor, int segments);
// Near the lower right corner of the monitor.
RECT PlaceBars(const RECT& monitor, float factor, const BarMetrics& metrics);
// Segment k (0 = the lowest) of a bar drawn in bar.
RECT SegmentRect(const RECT& bar, const BarMetrics& metrics, int k);

// A 2-pixel frame, black inside, min(level, segments) lit segments from the bottom, and the text at the top in the
// numbers font (not drawn when font is null or text empty).
void DrawBar(HDC dc, const BarMetrics& metrics, const RECT& bar, unsigned level, const wchar_t* text, HFONT font);

}  // namespace Osd
