// Picture helpers the widgets share. Widgets show parts of the skin cache's pictures (CPicturePart) and never draw
// into them; a window shaped by a part of a cached mask takes a copy of the shape the cache built once.
#pragma once

#include <windows.h>

#include "gui/widgets/PicturePart.h"
#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

// Draws the whole bitmap at (x, y) with the raster operation; nothing without a handle.
void DrawBitmap(CDC& target, const CBitmap& bitmap, int x, int y, DWORD rop = SRCCOPY);
// The mask as a window region given to window (which then owns it); null when none could be made.
HRGN ShapeWindow(HWND window, const CBitmap& mask);
// The same for a part of a mask: a copy of the cache's shape for a cached picture, one of its own otherwise.
HRGN ShapeWindow(HWND window, const CPicturePart& mask);
