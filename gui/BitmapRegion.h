// A window region made from a mask bitmap: every pixel that is not pure white is inside.
#pragma once

#include <windows.h>

// Null for a null or unreadable bitmap. The region belongs to the caller (or to the window it is given to).
HRGN CreateRegionFromBitmap(HBITMAP bitmap);
