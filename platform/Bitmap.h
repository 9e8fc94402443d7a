#pragma once
// CBitmap: an owned HBITMAP.
#include "platform/GdiObject.h"
#include "platform/Geometry.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Keep(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    bool LoadBitmap(UINT id, HINSTANCE module = nullptr)
    {
        return Keep(::LoadBitmapW(module ? module : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
    }
    // The width and height in pixels; (0, 0) without a handle.
    CSize GetSize() const { return SizeOf(*this); }
    // The same for a handle held elsewhere (not taken over); (0, 0) for a null or unreadable one.
    static CSize SizeOf(HBITMAP bitmap);
};
