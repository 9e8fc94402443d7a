#include "gui/PictureFile.h"

#include <ocidl.h>
#include <olectl.h>

#include <span>
#include <utility>

#include "gui/BmpHeaderCheck.h"
#include "platform/ComPtr.h"
#include "platform/Handle.h"

namespace {

// Files above this size are refused rather than read into memory whole.
constexpr LONGLONG kMaxPictureBytes = 64LL << 20;

// Frees the global memory it holds unless released.
class CGlobalMemory {
public:
    explicit CGlobalMemory(HGLOBAL memory) : m_memory(memory) {}
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;
    ~CGlobalMemory()
    {
        if (m_memory != nullptr)
            ::GlobalFree(m_memory);
    }
    HGLOBAL Get() const { return m_memory; }
    HGLOBAL Release() { return std::exchange(m_memory, nullptr); }

private:
    HGLOBAL m_memory;
};

// The whole file in movable global memory (the caller's), if it is a sound BMP; null otherwise. size is the file's
// length.
HGLOBAL ReadSoundBmp(const wchar_t* path, LONG& size)
{
    CHandle file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length{};
    if (!file.IsValid() || !::GetFileSizeEx(file.Get(), &length) || length.QuadPart <= 0 ||
        length.QuadPart > kMaxPictureBytes)
        return nullptr;
    size = static_cast<LONG>(length.QuadPart);
    CGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size)));
    if (memory.Get() == nullptr)
        return nullptr;
    auto* bytes = static_cast<const uint8_t*>(::GlobalLock(memory.Get()));
    DWORD read = 0;
    const bool ok = bytes != nullptr &&
                    ::ReadFile(file.Get(), const_cast<uint8_t*>(bytes), static_cast<DWORD>(size), &read, nullptr) &&
                    read == static_cast<DWORD>(size) && IsSoundBmp(std::span(bytes, read));
    ::GlobalUnlock(memory.Get());
    return ok ? memory.Release() : nullptr;
}

}  // namespace

bool LoadPictureFile(const wchar_t* path, CBitmap& bitmap)
{
    LONG size = 0;
    CGlobalMemory bytes(ReadSoundBmp(path, size));
    ComPtr<IStream> stream;
    if (bytes.Get() == nullptr || FAILED(::CreateStreamOnHGlobal(bytes.Get(), TRUE, stream.GetAddressOf())))
        return false;
    bytes.Release();  // the stream's now
    ComPtr<IPicture> picture;
    if (FAILED(::OleLoadPicture(stream.Get(), size, FALSE, IID_IPicture, picture.GetVoidAddress())))
        return false;
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle)))
        return false;
    // The picture object owns its handle; the bitmap keeps a copy of its own, so that the picture can go.
    HANDLE copy =
        ::CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (copy == nullptr)
        return false;
    bitmap.Attach(copy);
    return true;
}

HBITMAP LoadBitmapFile(const wchar_t* path)
{
    // The file is checked while it is held open without write sharing, and loaded before it is let go, so that
    // what the loader reads is what was checked.
    CHandle hold(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LONG size = 0;
    const CGlobalMemory checked(hold.IsValid() ? ReadSoundBmp(path, size) : nullptr);
    if (checked.Get() == nullptr)
        return nullptr;
    return static_cast<HBITMAP>(::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}
