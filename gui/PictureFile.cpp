#include "gui/PictureFile.h"

#include <ocidl.h>
#include <olectl.h>

#include "platform/ComPtr.h"
#include "platform/Handle.h"

namespace {

// The whole file in movable global memory, owned by the returned stream (freed when it is released).
ComPtr<IStream> ReadIntoStream(const wchar_t* path, LONG& size)
{
    CHandle file(::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length{};
    if (!file.IsValid() || !::GetFileSizeEx(file.Get(), &length) || length.QuadPart <= 0 ||
        length.QuadPart > 0x7FFFFFFF)
        return {};
    size = static_cast<LONG>(length.QuadPart);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    if (memory == nullptr)
        return {};
    void* bytes = ::GlobalLock(memory);
    DWORD read = 0;
    bool ok = bytes != nullptr && ::ReadFile(file.Get(), bytes, static_cast<DWORD>(size), &read, nullptr) &&
              read == static_cast<DWORD>(size);
    ::GlobalUnlock(memory);
    ComPtr<IStream> stream;
    if (!ok || FAILED(::CreateStreamOnHGlobal(memory, TRUE, stream.GetAddressOf()))) {
        ::GlobalFree(memory);
        return {};
    }
    return stream;
}

} // namespace

bool LoadPictureFile(const wchar_t* path, CBitmap& bitmap)
{
    LONG size = 0;
    ComPtr<IStream> stream = ReadIntoStream(path, size);
    if (!stream)
        return false;
    ComPtr<IPicture> picture;
    if (FAILED(::OleLoadPicture(stream.Get(), size, FALSE, IID_IPicture, picture.GetVoidAddress())))
        return false;
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle)))
        return false;
    // The picture object owns its handle; the bitmap keeps a copy of its own, so that the picture can go.
    HANDLE copy = ::CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0,
                              LR_CREATEDIBSECTION);
    if (copy == nullptr)
        return false;
    bitmap.Attach(copy);
    return true;
}
