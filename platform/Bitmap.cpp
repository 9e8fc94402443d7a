#include "platform/Bitmap.h"

#include "platform/DC.h"

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Keep(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
