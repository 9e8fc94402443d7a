// Loading a picture file (any format the platform's OLE picture loader turns into a bitmap).
#pragma once

#include "platform/Bitmap.h"

// On success the bitmap takes a copy of the picture (a DIB section it alone owns) and the result is true; any
// failed step gives false and leaves the bitmap unchanged. COM must be initialised on the calling thread.
bool LoadPictureFile(const wchar_t* path, CBitmap& bitmap);
