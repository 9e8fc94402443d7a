#include "gui/BmpHeaderCheck.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr size_t kFileHeaderBytes = sizeof(BITMAPFILEHEADER);  // 14

template <typename T>
T Read(std::span<const uint8_t> file, size_t offset)
{
    T value;
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

// What the loaders take from the information header, whichever of its versions the file has.
struct Layout {
    int64_t width = 0;
    int64_t height = 0;  // negative: stored top-down
    uint32_t planes = 0;
    uint32_t bitCount = 0;
    uint32_t compression = BI_RGB;
    uint64_t imageBytes = 0;  // as the header says; needed for compressed pixels
    uint64_t colours = 0;     // entries of the colour table
    uint64_t entryBytes = 4;  // RGBQUAD, or RGBTRIPLE in the old OS/2 form
    uint64_t masksBytes = 0;  // bit-field masks after a 40-byte header
};

bool KnownHeaderSize(uint32_t size)
{
    switch (size) {
    case sizeof(BITMAPCOREHEADER):  // 12
    case sizeof(BITMAPINFOHEADER):  // 40
    case 52:                        // with RGB masks
    case 56:                        // with RGBA masks
    case sizeof(BITMAPV4HEADER):    // 108
    case sizeof(BITMAPV5HEADER):    // 124
        return true;
    default: return false;
    }
}

bool ReadLayout(std::span<const uint8_t> file, uint32_t headerSize, Layout& out)
{
    const size_t at = kFileHeaderBytes;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        const auto core = Read<BITMAPCOREHEADER>(file, at);
        out.width = core.bcWidth;
        out.height = core.bcHeight;
        out.planes = core.bcPlanes;
        out.bitCount = core.bcBitCount;
        out.entryBytes = 3;
        out.colours = out.bitCount <= 8 ? uint64_t{1} << out.bitCount : 0;
        return true;
    }
    const auto info = Read<BITMAPINFOHEADER>(file, at);
    out.width = info.biWidth;
    out.height = info.biHeight;
    out.planes = info.biPlanes;
    out.bitCount = info.biBitCount;
    out.compression = info.biCompression;
    out.imageBytes = info.biSizeImage;
    if (out.bitCount <= 8) {
        const uint64_t full = uint64_t{1} << out.bitCount;
        if (info.biClrUsed > full)
            return false;
        out.colours = info.biClrUsed != 0 ? info.biClrUsed : full;
    } else {
        if (info.biClrUsed > 256)  // a palette hint for pixels that carry their own colour
            return false;
        out.colours = info.biClrUsed;
    }
    if (headerSize == sizeof(BITMAPINFOHEADER) && out.compression == BI_BITFIELDS)
        out.masksBytes = 3 * sizeof(DWORD);
    return true;
}

bool DepthFitsCompression(const Layout& l)
{
    switch (l.compression) {
    case BI_RGB:
        return l.bitCount == 1 || l.bitCount == 4 || l.bitCount == 8 || l.bitCount == 16 || l.bitCount == 24 ||
               l.bitCount == 32;
    case BI_BITFIELDS: return l.bitCount == 16 || l.bitCount == 32;
    case BI_RLE8: return l.bitCount == 8 && l.height > 0;  // compressed pictures are never top-down
    case BI_RLE4: return l.bitCount == 4 && l.height > 0;
    default: return false;  // embedded JPEG or PNG and the rest: not for skins
    }
}

}  // namespace

bool IsSoundBmp(std::span<const uint8_t> file)
{
    const uint64_t length = file.size();
    if (length < kFileHeaderBytes + sizeof(BITMAPCOREHEADER))
        return false;
    const auto header = Read<BITMAPFILEHEADER>(file, 0);
    const uint32_t infoSize = Read<uint32_t>(file, kFileHeaderBytes);
    // The file-size field is not looked at: many picture tools write it wrong, and no loader needs it.
    if (header.bfType != 0x4D42 || !KnownHeaderSize(infoSize) || kFileHeaderBytes + infoSize > length)
        return false;

    Layout l;
    if (!ReadLayout(file, infoSize, l) || l.planes != 1 || !DepthFitsCompression(l))
        return false;
    const int64_t rows = l.height < 0 ? -l.height : l.height;
    if (l.width <= 0 || l.width > kMaxBmpSide || rows == 0 || rows > kMaxBmpSide)
        return false;

    // Header, masks and colour table come before the pixels, and the pixels lie inside the file.
    const uint64_t tableEnd = kFileHeaderBytes + infoSize + l.masksBytes + l.colours * l.entryBytes;
    if (header.bfOffBits < tableEnd || header.bfOffBits > length)
        return false;
    const uint64_t stride = (static_cast<uint64_t>(l.width) * l.bitCount + 31) / 32 * 4;
    const bool compressed = l.compression == BI_RLE8 || l.compression == BI_RLE4;
    const uint64_t pixelBytes = compressed ? l.imageBytes : stride * static_cast<uint64_t>(rows);
    return pixelBytes > 0 && header.bfOffBits + pixelBytes <= length;
}
