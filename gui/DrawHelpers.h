// Small drawing helpers the widgets and panels share.
#pragma once

#include <windows.h>

#include "platform/DC.h"

// Replaces target with a copy of the rectangle (left, top)-(right, bottom) of source, compatible with dc.
// Nothing happens for a source without a handle. Widgets draw into such copies, never into cached pictures.
void CopyBitmapRect(CBitmap& target, CDC* dc, HBITMAP source, int left, int top, int right, int bottom);

// "Arial", bold (weight 700), of the given height.
bool CreateArialBoldFont(int height, CFont& font);
