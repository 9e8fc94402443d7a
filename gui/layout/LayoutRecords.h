// Records that only the shared layout readers use while they read: a progress panel's texts before they become
// the panel's own, and an item's tooltip. Fonts point at FONT items of the same layout (owned by its item list).
#pragma once

#include <windows.h>

#include <string>

#include "platform/Geometry.h"

class CFontItem;

// TEXTINFO: one text of a progress panel.
struct TextInfo {
    std::wstring name;     // kept as text, not looked up
    std::wstring textKey;  // a language key
    CRect rect;
    CFontItem* font = nullptr;
    COLORREF fontColor = 0;
    COLORREF backColor = 0;
};

// `tooltip` and `ttprefix`.
struct TooltipInfo {
    std::wstring text;    // a language key or plain text
    std::wstring prefix;  // put in front of a slider's value
};
