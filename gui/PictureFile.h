// Loading a skin picture file, in either of the two forms the skins use. Both read the file first and refuse it
// unless it is a BMP whose headers fit the file (gui/BmpHeaderCheck.h), before any system loader sees it; a
// refused picture fails exactly like a missing file.
#pragma once

#include <windows.h>

#include "platform/Bitmap.h"

// On success the bitmap takes the picture (a DIB section it alone owns) and the result is true; any failed step
// gives false and leaves the bitmap unchanged. A 24-bit uncompressed file, the skins' own form, is copied straight
// from its bytes, with no system loader and no use of the display, so that any thread can read pictures from the
// process's start; any other form goes through the OLE picture loader, which needs COM on the calling thread. The
// copy keeps every pixel in the least memory: one bit a pixel (colour table black, white) for a picture that is all
// black and white (a mask), else 24 bits.
bool LoadPictureFile(const wchar_t* path, CBitmap& bitmap);
// As a DIB section of the file's own format (LoadImage); null on failure. The caller owns the handle.
HBITMAP LoadBitmapFile(const wchar_t* path);
