// Records of a widget's skin that the layout readers fill and hand to widgets by value. Pictures point into the
// skin cache (shared, never owned).
#pragma once

#include <windows.h>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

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
