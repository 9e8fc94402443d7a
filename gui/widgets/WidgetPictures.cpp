#include "gui/widgets/WidgetPictures.h"

#include "gui/BitmapRegion.h"
#include "gui/SkinResources.h"
#include "platform/SelectGuard.h"

void DrawBitmap(CDC& target, const CBitmap& bitmap, int x, int y, DWORD rop)
{
    CSize size = bitmap.GetSize();
    if (size.cx == 0 || size.cy == 0)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(&target))
        return;
    CSelectGuard select(source, bitmap.GetSafeHandle());
    target.BitBlt(x, y, size.cx, size.cy, &source, 0, 0, rop);
}

namespace {

// After a successful SetWindowRgn the system owns the region, so callers may test the returned
// handle but must not delete it.
HRGN GiveRegion(HWND window, HRGN region)
{
    // A window not yet on screen is painted whole when it shows.
    if (region != nullptr)
        ::SetWindowRgn(window, region, ::IsWindowVisible(window));
    return region;
}

// A region of the caller's with the same area as shared.
HRGN CopyRegion(HRGN shared)
{
    // CombineRgn needs an existing destination region, so an empty one is made first.
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    if (copy != nullptr && ::CombineRgn(copy, shared, nullptr, RGN_COPY) == ERROR) {
        ::DeleteObject(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

HRGN ShapeWindow(HWND window, const CBitmap& mask)
{
    if (window == nullptr || mask.GetSafeHandle() == nullptr)
        return nullptr;
    return GiveRegion(window, CreateRegionFromBitmap(mask));
}

HRGN ShapeWindow(HWND window, const CPicturePart& mask)
{
    if (window == nullptr || mask.IsEmpty())
        return nullptr;
    // The window takes over the region it is given, so the shared shape must be copied to stay
    // with the cache.
    if (HRGN shared = GetSkinShape(mask.Picture(), mask.Source()))
        return GiveRegion(window, CopyRegion(shared));
    return GiveRegion(window, CreateRegionFromBitmapPart(*mask.Picture(), mask.Source()));
}
