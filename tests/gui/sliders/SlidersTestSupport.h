// Shared by the slider-family tests: the pictures they draw with, a parent that records the notifications it
// receives, layouts loaded from fragments, and drawing a widget into a bitmap.
#pragma once

#include <windows.h>

#include <vector>

#include "../LayoutTestSupport.h"
#include "gui/GUIItems.h"
#include "platform/DC.h"

// Test pictures (written once per process): a 120 x 20 track, a 20 x 20 thumb in a corner-coloured square, its
// hot state, a 10 x 10 vertical thumb, and their colours.
constexpr COLORREF TEST_TRACK = RGB(60, 60, 60);
constexpr COLORREF TEST_CORNER = RGB(255, 0, 255);
constexpr COLORREF TEST_THUMB = RGB(0, 120, 220);
constexpr COLORREF TEST_THUMB_HOT = RGB(220, 120, 0);
constexpr COLORREF TEST_FILL_NAME_COLOR = RGB(255, 255, 255);  // the colour table's WHITE
void WriteSliderPictures();

// A parent that records every message from WM_USER up.
class CNotifyLog : public CTestParent {
public:
    struct Note {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> m_notes;

    std::vector<Note> Take();

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

// Loads an ITEMLIST fragment into items, with parent as the parent window.
void LoadFragment(const char* xml, CGUIItems& items, CWnd* parent);

// A 32-bit bitmap selected into a memory DC, for Draw entry points and GetPixel.
class CCanvasDC {
public:
    CCanvasDC(int width, int height);
    ~CCanvasDC();
    CDC& Dc() { return m_dc; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }

private:
    CBitmap m_bitmap;
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Mouse messages as the system sends them to a window, at a point of its client area.
LRESULT SendMouse(CWnd& window, UINT msg, int x, int y, WPARAM keys = 0);
