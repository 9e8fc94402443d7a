/*
 * The creating methods make a GDI bitmap and return what the inherited Keep says of the handle;
 * GetBitmap reads the size and format back.
 */
#pragma once
// CBitmap: an owned HBITMAP.
#include "platform/GdiObject.h"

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
        // Without a module, the bitmap resource comes from the program's executable.
        return Keep(::LoadBitmapW(module ? module : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
    }
    bool GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out) == sizeof(BITMAP); }
};
