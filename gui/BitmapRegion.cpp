/*
 * Turns bitmap pixels into a GDI region by scanning rows for runs of inside pixels. The public
 * functions differ in the area and outside colour they pass to BuildRegion, which copies the area
 * into a 32-bit DIB and hands each run to CRegionBuilder. The builder merges runs in chunks;
 * Finish must come last, as it merges the remainder and hands over the region.
 */
#include "gui/BitmapRegion.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/SelectGuard.h"

namespace {

constexpr size_t kRectsPerGrowth = 100;
constexpr size_t kRectsPerRegion = 2000;  // collected rectangles are merged into the result in chunks

// Collects the rectangles of one chunk and merges them into the result region.
class CRegionBuilder {
public:
    // CombineRgn needs an existing destination region, so the result starts as an empty one.
    CRegionBuilder() : m_result(::CreateRectRgn(0, 0, 0, 0)) { m_rects.reserve(kRectsPerGrowth); }

    void AddRun(LONG left, LONG right, LONG y)
    {
        if (m_rects.size() == m_rects.capacity())
            m_rects.reserve(m_rects.capacity() + kRectsPerGrowth);
        m_rects.push_back({left, y, right, y + 1});
        m_bounds.left = std::min(m_bounds.left, left);
        m_bounds.top = std::min(m_bounds.top, y);
        m_bounds.right = std::max(m_bounds.right, right);
        m_bounds.bottom = std::max(m_bounds.bottom, y + 1);
        if (m_rects.size() == kRectsPerRegion)
            Flush();
    }

    HRGN Finish()
    {
        Flush();
        return m_result;
    }

private:
    void Flush()
    {
        if (m_rects.empty() || m_result == nullptr)
            return;
        // RGNDATA is a header followed directly by the rectangles: a full chunk takes 32 + 2000 *
        // 16 = 32032 bytes.
        std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + m_rects.size() * sizeof(RECT));
        RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(m_rects.size()), 0, m_bounds};
        std::memcpy(data.data(), &header, sizeof header);
        std::memcpy(data.data() + sizeof header, m_rects.data(), m_rects.size() * sizeof(RECT));
        HRGN part =
            ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
        if (part != nullptr) {
            ::CombineRgn(m_result, m_result, part, RGN_OR);
            ::DeleteObject(part);
        }
        m_rects.clear();
        // The bounds describe one chunk's header, so the next chunk must start afresh.
        m_bounds = kEmptyBounds;
    }

    // Start values for the min/max in AddRun: the first run replaces all four. Zero is low enough
    // for right and bottom because coordinates start at 0.
    static constexpr RECT kEmptyBounds{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    HRGN m_result;
    std::vector<RECT> m_rects;
    RECT m_bounds = kEmptyBounds;
};

constexpr uint32_t kWhite = 0xFFFFFF;

// The whole bitmap, or nothing for a null or unreadable one.
RECT WholeOf(HBITMAP bitmap)
{
    CSize size = CBitmap::SizeOf(bitmap);
    return RECT{0, 0, size.cx, size.cy};
}

// Every pixel of the part whose colour is not outside (0xRRGGBB, the DIB's order) is inside; without outside, the
// colour of the part's top-left pixel is outside.
HRGN BuildRegion(HBITMAP bitmap, const RECT& part, std::optional<uint32_t> outside)
{
    RECT area;
    const RECT whole = WholeOf(bitmap);
    // An empty intersection, as with a null bitmap or a part wholly outside it, ends here, so the
    // code below has at least one pixel to read.
    if (!::IntersectRect(&area, &whole, &part))
        return nullptr;
    const LONG width = area.right - area.left, height = area.bottom - area.top;

    // A 32-bit bottom-up copy of the picture: memory row 0 is the bottom row of the image.
    BITMAPINFO dibInfo{};
    dibInfo.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB};
    void* bits = nullptr;
    CBitmap dib;
    dib.Attach(::CreateDIBSection(nullptr, &dibInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
    CDC source, target;
    if (!dib || !source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
        return nullptr;
    {
        CSelectGuard selectSource(source, bitmap);
        CSelectGuard selectTarget(target, dib.m_hObject);
        target.BitBlt(0, 0, width, height, &source, area.left, area.top, SRCCOPY);
    }
    ::GdiFlush();

    CRegionBuilder builder;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The top-left pixel is the first of the last memory row: with height 10 and width 4, index
    // 36. The mask drops the fourth byte, which is not part of the colour.
    const uint32_t cut = outside.value_or(pixels[static_cast<size_t>(height - 1) * width] & kWhite);
    auto isOutside = [cut](uint32_t bgrx) { return (bgrx & kWhite) == cut; };
    for (LONG y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        // Both branches advance x. With pixels 2 to 4 of a row inside, start is 2 and x stops at
        // 5, giving the rectangle (2, y)-(5, y + 1), whose right edge is exclusive.
        for (LONG x = 0; x < width;) {
            if (isOutside(row[x])) {
                ++x;
                continue;
            }
            LONG start = x;
            while (x < width && !isOutside(row[x]))
                ++x;
            builder.AddRun(start, x, y);
        }
    }
    // A picture without inside pixels gives an empty region here, not null.
    return builder.Finish();
}

}  // namespace

HRGN CreateRegionFromBitmap(HBITMAP bitmap)
{
    return BuildRegion(bitmap, WholeOf(bitmap), kWhite);
}

HRGN CreateRegionFromBitmapPart(HBITMAP bitmap, const RECT& part)
{
    return BuildRegion(bitmap, part, kWhite);
}

HRGN CreateRegionWithoutCornerColor(HBITMAP bitmap)
{
    return BuildRegion(bitmap, WholeOf(bitmap), std::nullopt);
}
