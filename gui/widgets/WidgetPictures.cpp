#include "gui/widgets/WidgetPictures.h"

#include <algorithm>

#include "gui/BitmapRegion.h"
#include "gui/DrawHelpers.h"
#include "platform/ClientDC.h"
#include "platform/SelectGuard.h"

CSize BitmapSize(const CBitmap& bitmap)
{
    BITMAP info{};
    if (bitmap.GetSafeHandle() == nullptr || !bitmap.GetBitmap(&info))
        return CSize();
    return CSize(info.bmWidth, info.bmHeight);
}

void CopyPicturePart(CBitmap& target, HWND window, const CBitmap* picture, int width, int height, int left, int top)
{
    if (picture == nullptr || picture->GetSafeHandle() == nullptr)
        return;
    CSize size = BitmapSize(*picture);
    left = std::clamp(left, 0, static_cast<int>(size.cx));
    top = std::clamp(top, 0, static_cast<int>(size.cy));
    width = std::clamp(width, 0, static_cast<int>(size.cx) - left);
    height = std::clamp(height, 0, static_cast<int>(size.cy) - top);
    if (width == 0 || height == 0)
        return;
    CClientDC dc(window);
    CopyBitmapRect(target, &dc, *picture, left, top, left + width, top + height);
}

void DrawBitmap(CDC& target, const CBitmap& bitmap, int x, int y, DWORD rop)
{
    CSize size = BitmapSize(bitmap);
    if (size.cx == 0 || size.cy == 0)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(&target))
        return;
    CSelectGuard select(source, bitmap.GetSafeHandle());
    target.BitBlt(x, y, size.cx, size.cy, &source, 0, 0, rop);
}

HRGN ShapeWindow(HWND window, const CBitmap& mask)
{
    if (window == nullptr || mask.GetSafeHandle() == nullptr)
        return nullptr;
    HRGN region = CreateRegionFromBitmap(static_cast<HBITMAP>(mask.GetSafeHandle()));
    if (region != nullptr)
        ::SetWindowRgn(window, region, TRUE);
    return region;
}
