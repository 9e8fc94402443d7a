// Window regions made from bitmaps: a mask's, where every pixel that is not pure white is inside, or a picture's
// own, where every pixel of the top-left pixel's colour is outside.
#pragma once

#include <windows.h>

// Null for a null or unreadable bitmap. The region belongs to the caller (or to the window it is given to).
HRGN CreateRegionFromBitmap(HBITMAP bitmap);
// The mask's region of the part of bitmap under part (cut to the bitmap), with the part's top-left corner at (0, 0).
HRGN CreateRegionFromBitmapPart(HBITMAP bitmap, const RECT& part);
HRGN CreateRegionWithoutCornerColor(HBITMAP bitmap);
