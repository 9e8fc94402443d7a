// Shared by the list widget tests: plain-colour pictures, a scroll target that records what it is posted, the
// scroll-bar skin the tests use, and drawing a widget into a bitmap.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "gui/widgets/SkinRecords.h"
#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Wnd.h"

// A picture of one colour, 32 bits per pixel.
std::unique_ptr<CBitmap> SolidPicture(int width, int height, COLORREF color);

// Scroll-bar pictures: top 10, arrows 12, thumb 20, bottom 10 rows high, each 14 wide and of its own colour.
struct TestScrollSkin {
    TestScrollSkin();
    VScrollSkin skin;
    std::vector<std::unique_ptr<CBitmap>> pictures;
};
constexpr COLORREF SKIN_TOP = RGB(200, 0, 0);
constexpr COLORREF SKIN_BOT = RGB(0, 200, 0);
constexpr COLORREF SKIN_AUP = RGB(0, 0, 200);
constexpr COLORREF SKIN_ADN = RGB(200, 200, 0);
constexpr COLORREF SKIN_SPN = RGB(40, 40, 40);
constexpr COLORREF SKIN_TMB = RGB(250, 250, 250);

// A window with a vertical scroll range that records the WM_VSCROLL messages it receives.
class CScrollTarget : public CWnd {
public:
    explicit CScrollTarget(CWnd* parent);
    void SetScroll(int max, int page, int pos);

    struct Scroll {
        UINT code;
        int position;
        bool operator==(const Scroll&) const = default;
    };
    std::vector<Scroll> m_scrolls;

protected:
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
};

// Draws into a fresh bitmap of the window's client size and returns a DC holding it (for GetPixel).
class CCanvas {
public:
    CCanvas(int width, int height);
    ~CCanvas();
    CDC& Dc() { return m_dc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_old = nullptr;
};
