#include "gui/PictureFile.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "gui/BmpHeaderCheck.h"
#include "platform/Bitmap.h"
#include "platform/ComPtr.h"
#include "platform/DC.h"
#include "platform/Handle.h"
#include "platform/SystemLibrary.h"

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

// 24-bit pixels, three bytes each (blue, green, red), in rows padded to four bytes.
struct TrueColorRows {
    LONG width = 0;
    LONG height = 0;
    const uint8_t* top = nullptr;  // the top row of the picture
    ptrdiff_t down = 0;            // from one row to the one below it: negative for bottom-up storage

    const uint8_t* Row(LONG y) const { return top + down * y; }
};

size_t RowBytes(LONG width, int depth)
{
    return ((static_cast<size_t>(width) * static_cast<size_t>(depth) + 31) / 32) * 4;
}

bool IsBlackOrWhite(const uint8_t* pixel)
{
    return (pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) ||
           (pixel[0] == 0xFF && pixel[1] == 0xFF && pixel[2] == 0xFF);
}

bool IsBlackAndWhite(const TrueColorRows& rows)
{
    for (LONG y = 0; y < rows.height; ++y) {
        const uint8_t* row = rows.Row(y);
        for (LONG x = 0; x < rows.width; ++x)
            if (!IsBlackOrWhite(row + 3 * x))
                return false;
    }
    return true;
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

HBITMAP BlackAndWhiteCopy(const TrueColorRows& rows)
{
    const RGBQUAD colors[] = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    void* bits = nullptr;
    HBITMAP copy = CreateTopDownDib(rows.width, rows.height, 1, colors, bits);
    if (copy == nullptr)
        return nullptr;
    const size_t stride = RowBytes(rows.width, 1);
    auto* out = static_cast<uint8_t*>(bits);
    std::memset(out, 0, stride * static_cast<size_t>(rows.height));
    for (LONG y = 0; y < rows.height; ++y) {
        const uint8_t* row = rows.Row(y);
        for (LONG x = 0; x < rows.width; ++x)
            if (row[3 * x] == 0xFF)  // white: every pixel is black or white
                out[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    return copy;
}

HBITMAP TrueColorCopy(const TrueColorRows& rows)
{
    void* bits = nullptr;
    HBITMAP copy = CreateTopDownDib(rows.width, rows.height, 24, {}, bits);
    if (copy == nullptr)
        return nullptr;
    const size_t stride = RowBytes(rows.width, 24);
    auto* out = static_cast<uint8_t*>(bits);
    for (LONG y = 0; y < rows.height; ++y)
        std::memcpy(out + y * stride, rows.Row(y), stride);
    return copy;
}

// One bit a pixel for a picture that is all black and white (a mask), else 24 bits.
HBITMAP CompactCopy(const TrueColorRows& rows)
{
    return IsBlackAndWhite(rows) ? BlackAndWhiteCopy(rows) : TrueColorCopy(rows);
}

// The picture's pixels in 24-bit rows, top row first (rows.top points into the returned memory); empty when they
// cannot be read.
std::vector<uint8_t> ReadTrueColorRows(HBITMAP picture, TrueColorRows& rows)
{
    CSize size = CBitmap::SizeOf(picture);
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    const size_t stride = RowBytes(size.cx, 24);
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(size.cy));
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 24, BI_RGB};
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr) ||
        ::GetDIBits(dc, picture, 0, static_cast<UINT>(size.cy), pixels.data(), &format, DIB_RGB_COLORS) != size.cy)
        return {};
    rows = {size.cx, size.cy, pixels.data(), static_cast<ptrdiff_t>(stride)};
    return pixels;
}

// The pixels of a 24-bit uncompressed BMP file, the skins' own form, as they lie in the file; false for any other
// form. The file has passed IsSoundBmp, so its pixels lie inside it.
bool FileTrueColorRows(std::span<const uint8_t> file, TrueColorRows& rows)
{
    BITMAPFILEHEADER header;
    BITMAPINFOHEADER info;
    if (file.size() < sizeof header + sizeof info)
        return false;
    std::memcpy(&header, file.data(), sizeof header);
    std::memcpy(&info, file.data() + sizeof header, sizeof info);
    if (info.biSize < sizeof info || info.biBitCount != 24 || info.biCompression != BI_RGB)
        return false;
    const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    const auto stride = static_cast<ptrdiff_t>(RowBytes(info.biWidth, 24));
    const uint8_t* pixels = file.data() + header.bfOffBits;
    if (info.biHeight < 0)
        rows = {info.biWidth, height, pixels, stride};
    else
        rows = {info.biWidth, height, pixels + stride * (height - 1), -stride};
    return true;
}

// A compact copy (CompactCopy) of a picture of any depth.
HBITMAP CompactPictureCopy(HBITMAP picture)
{
    TrueColorRows rows;
    const std::vector<uint8_t> pixels = ReadTrueColorRows(picture, rows);
    return pixels.empty() ? nullptr : CompactCopy(rows);
}

// OLE's picture loader, from oleaut32.dll, which the skins' own form never needs.
decltype(&::OleLoadPicture) OlePictureLoader()
{
    static const CSystemLibrary library(L"oleaut32.dll");
    static const auto load = library.Find<decltype(&::OleLoadPicture)>("OleLoadPicture");
    return load;
}

// Through OLE's picture loader, for the BMP forms other than 24 bits uncompressed. bytes is taken over.
HBITMAP LoadThroughOle(CGlobalMemory& bytes, LONG size)
{
    const auto oleLoadPicture = OlePictureLoader();
    if (oleLoadPicture == nullptr)
        return nullptr;
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(bytes.Get(), TRUE, stream.GetAddressOf())))
        return nullptr;
    bytes.Release();  // the stream's now
    ComPtr<IPicture> picture;
    if (FAILED(oleLoadPicture(stream.Get(), size, FALSE, IID_IPicture, picture.GetVoidAddress())))
        return nullptr;
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle)))
        return nullptr;
    // The picture object owns its handle; the copy is the caller's, so that the picture can go.
    return CompactPictureCopy(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
}

}  // namespace

bool LoadPictureFile(const wchar_t* path, CBitmap& bitmap)
{
    LONG size = 0;
    CGlobalMemory bytes(ReadSoundBmp(path, size));
    if (bytes.Get() == nullptr)
        return false;
    HBITMAP copy = nullptr;
    bool trueColor = false;
    if (const auto* file = static_cast<const uint8_t*>(::GlobalLock(bytes.Get()))) {
        TrueColorRows rows;
        trueColor = FileTrueColorRows(std::span(file, static_cast<size_t>(size)), rows);
        if (trueColor)
            copy = CompactCopy(rows);
        ::GlobalUnlock(bytes.Get());
    }
    if (!trueColor)
        copy = LoadThroughOle(bytes, size);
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
