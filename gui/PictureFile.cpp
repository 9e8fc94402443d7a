#include "gui/PictureFile.h"

#include <ocidl.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "gui/BmpHeaderCheck.h"
#include "platform/ComPtr.h"
#include "platform/DC.h"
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

constexpr uint32_t kWhite = 0xFFFFFF;

// The picture's pixels as 0x00RRGGBB, top row first; empty when they cannot be read.
std::vector<uint32_t> ReadPixels(HBITMAP picture, LONG& width, LONG& height)
{
    BITMAP info{};
    if (::GetObjectW(picture, sizeof info, &info) != sizeof info || info.bmWidth <= 0 || info.bmHeight <= 0)
        return {};
    width = info.bmWidth;
    height = info.bmHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr) ||
        ::GetDIBits(dc, picture, 0, static_cast<UINT>(height), pixels.data(), &format, DIB_RGB_COLORS) != height)
        return {};
    return pixels;
}

// A top-down DIB section of the given depth with its colour table; bits receives its pixel memory.
HBITMAP CreateTopDownDib(LONG width, LONG height, WORD depth, std::span<const RGBQUAD> colors, void*& bits)
{
    std::vector<uint8_t> format(sizeof(BITMAPINFOHEADER) + colors.size() * sizeof(RGBQUAD));
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, -height, 1, depth, BI_RGB};
    header.biClrUsed = static_cast<DWORD>(colors.size());
    std::memcpy(format.data(), &header, sizeof header);
    if (!colors.empty())
        std::memcpy(format.data() + sizeof header, colors.data(), colors.size() * sizeof(RGBQUAD));
    return ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(format.data()), DIB_RGB_COLORS, &bits,
                              nullptr, 0);
}

size_t RowBytes(LONG width, int depth)
{
    return ((static_cast<size_t>(width) * static_cast<size_t>(depth) + 31) / 32) * 4;
}

HBITMAP BlackAndWhiteCopy(const std::vector<uint32_t>& pixels, LONG width, LONG height)
{
    const RGBQUAD colors[] = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    void* bits = nullptr;
    HBITMAP copy = CreateTopDownDib(width, height, 1, colors, bits);
    if (copy == nullptr)
        return nullptr;
    const size_t stride = RowBytes(width, 1);
    auto* rows = static_cast<uint8_t*>(bits);
    std::memset(rows, 0, stride * static_cast<size_t>(height));
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & kWhite) == kWhite)
                rows[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return copy;
}

HBITMAP TrueColorCopy(const std::vector<uint32_t>& pixels, LONG width, LONG height)
{
    void* bits = nullptr;
    HBITMAP copy = CreateTopDownDib(width, height, 24, {}, bits);
    if (copy == nullptr)
        return nullptr;
    const size_t stride = RowBytes(width, 24);
    auto* rows = static_cast<uint8_t*>(bits);
    for (LONG y = 0; y < height; ++y) {
        uint8_t* out = rows + y * stride;
        for (LONG x = 0; x < width; ++x, out += 3) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            out[0] = static_cast<uint8_t>(pixel);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel >> 16);
        }
    }
    return copy;
}

}  // namespace

HBITMAP CompactPictureCopy(HBITMAP picture)
{
    LONG width = 0, height = 0;
    const std::vector<uint32_t> pixels = picture != nullptr ? ReadPixels(picture, width, height) : std::vector<uint32_t>();
    if (pixels.empty())
        return nullptr;
    const bool blackAndWhite = std::all_of(pixels.begin(), pixels.end(), [](uint32_t pixel) {
        return (pixel & kWhite) == 0 || (pixel & kWhite) == kWhite;
    });
    return blackAndWhite ? BlackAndWhiteCopy(pixels, width, height) : TrueColorCopy(pixels, width, height);
}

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
    HBITMAP copy = CompactPictureCopy(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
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
