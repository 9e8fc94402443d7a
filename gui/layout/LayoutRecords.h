// Records that the shared layout readers fill and hand to widgets by value. Pictures point into the skin cache
// (shared, never owned); fonts point at FONT items of the same layout (owned by its item list).
#pragma once

#include <windows.h>

#include <string>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

class CFontItem;

// Letter case of a caption.
enum CapsMode {
    CAPS_NONE = 0,
    CAPS_UPPER = 1,
    CAPS_LOWER = 2
};

// The state pictures of a widget: normal, mouse over, pressed, disabled and the mask, and the item rectangle.
struct StateBitmaps {
    CBitmap* normal = nullptr;    // SBMN
    CBitmap* over = nullptr;      // SBMO
    CBitmap* down = nullptr;      // SBMD
    CBitmap* disabled = nullptr;  // SBMDS
    CBitmap* mask = nullptr;      // SBMM
    CRect rect;
};

// FILLINFO: a coloured bar of a slider track or a progress panel.
struct FillInfo {
    COLORREF fillColor = 0;
    COLORREF backColor = 0;
    CRect rect;
};

// TEXTINFO: one text of a progress panel.
struct TextInfo {
    std::wstring name;     // kept as text, not looked up
    std::wstring textKey;  // a language key
    CRect rect;
    CFontItem* font = nullptr;
    COLORREF fontColor = 0;
    COLORREF backColor = 0;
};

// VSCROLL: the six pictures of a skinned vertical scroll bar; width is 0 when it has no thumb.
struct VScrollSkin {
    CBitmap* top = nullptr;
    CBitmap* bottom = nullptr;
    CBitmap* arrowUp = nullptr;
    CBitmap* arrowDown = nullptr;
    CBitmap* track = nullptr;
    CBitmap* thumb = nullptr;
    int borderWidth = 0;
    int width = 0;
};

// `tooltip` and `ttprefix`.
struct TooltipInfo {
    std::wstring text;    // a language key or plain text
    std::wstring prefix;  // put in front of a slider's value
};
