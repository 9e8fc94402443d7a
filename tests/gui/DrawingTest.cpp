/*
 * Checks the drawing helpers against bitmaps whose pixels come from small functions of x and y, so
 * an expected value can be worked out from its position. The tests cover turning a bitmap into a
 * region, copying and clipping parts of a picture, drawing through an off-screen DC and creating a
 * font. They are independent of each other and share only the two colours and the region check
 * below. Raw GDI handles are deleted by the test that made them.
 */
#include <gtest/gtest.h>

#include <array>

#include "gui/BitmapRegion.h"
#include "gui/DrawHelpers.h"
#include "gui/MemDC2.h"
#include "gui/widgets/PicturePart.h"
#include "platform/SelectGuard.h"
#include "tests/gui/TestFiles.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// The region must hold exactly the pixels that are not pure white, at their own place (not mirrored).
void ExpectRegionMatches(HRGN region, int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    // Checked first, because PtInRegion on a null region just answers no, which an all-white
    // picture would match. A failed ASSERT leaves only this helper, so the caller still deletes
    // its handles.
    ASSERT_NE(region, nullptr);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(::PtInRegion(region, x, y) != FALSE, pixel(x, y) != kWhite) << "pixel " << x << ", " << y;
}

TEST(CreateRegionFromBitmap, HoldsExactlyTheNonWhitePixels)
{
    struct Case {
        const char* name;
        int width, height;
        std::function<COLORREF(int, int)> pixel;
    };
    // The corner block has no symmetry, so a mirrored or flipped region fails. In the checkerboard
    // every second pixel is a run of its own: 120 * 80 / 2 = 4800 runs, enough to show a limit on
    // the number of rectangles handled at once.
    const std::array<Case, 5> cases = {{
        {"top-left block only", 8, 6, [](int x, int y) { return x < 3 && y < 2 ? kInk : kWhite; }},
        {"nearly white counts as inside", 4, 4, [](int x, int) { return x == 2 ? RGB(255, 255, 254) : kWhite; }},
        {"a triangle", 10, 10, [](int x, int y) { return x <= y ? kInk : kWhite; }},
        {"more than 2000 runs", 120, 80, [](int x, int y) { return (x + y) % 2 ? kInk : kWhite; }},
        {"one pixel", 1, 1, [](int, int) { return RGB(12, 34, 56); }},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP mask = MakeBitmap(c.width, c.height, c.pixel);
        HRGN region = CreateRegionFromBitmap(mask);
        ExpectRegionMatches(region, c.width, c.height, c.pixel);
        ::DeleteObject(region);
        ::DeleteObject(mask);
    }
}

TEST(CreateRegionFromBitmap, WhiteGivesAnEmptyRegionAndInkTheWholeRectangle)
{
    HBITMAP white = MakeBitmap(5, 4, [](int, int) { return kWhite; });
    HBITMAP ink = MakeBitmap(5, 4, [](int, int) { return kInk; });
    HRGN empty = CreateRegionFromBitmap(white);
    HRGN full = CreateRegionFromBitmap(ink);
    RECT box{};
    // NULLREGION means a valid region with nothing in it; a null handle would return ERROR
    // instead. An all-white bitmap therefore yields a real region, while a null bitmap yields
    // null.
    EXPECT_EQ(::GetRgnBox(empty, &box), NULLREGION);
    EXPECT_EQ(::GetRgnBox(full, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_EQ(CreateRegionFromBitmap(nullptr), nullptr);
    // The handle types differ, so each is cast to the common type for the list.
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(white), static_cast<HGDIOBJ>(ink), static_cast<HGDIOBJ>(empty),
                      static_cast<HGDIOBJ>(full)})
        ::DeleteObject(o);
}

TEST(CopyBitmapRect, CopiesTheRectangleIntoAPrivateBitmap)
{
    HBITMAP source = MakeBitmap(10, 10, [](int x, int y) { return RGB(x * 20, y * 20, 0); });
    // A screen DC, as the widgets pass their window's: a memory DC would give monochrome copies.
    CDC screen;
    // The DC comes from GetDC and must go back through ReleaseDC, so it is detached from the
    // wrapper at the end.
    screen.Attach(::GetDC(nullptr));
    CBitmap copy;
    // The numbers are edges, not a size: 7 - 2 by 9 - 3 gives 5 by 6. The copy's last pixel, 4, 5,
    // is the source's 6, 8, hence RGB(120, 160, 0).
    CopyBitmapRect(copy, &screen, source, 2, 3, 7, 9);
    ASSERT_EQ(copy.GetSize(), CSize(5, 6));
    EXPECT_EQ(PixelOf(copy, 0, 0), RGB(40, 60, 0));
    EXPECT_EQ(PixelOf(copy, 4, 5), RGB(120, 160, 0));

    HGDIOBJ before = copy.m_hObject;
    CopyBitmapRect(copy, &screen, nullptr, 0, 0, 1, 1);
    // Without a source the call leaves the earlier copy in place, down to the same handle.
    EXPECT_EQ(copy.m_hObject, before);
    ::ReleaseDC(nullptr, screen.Detach());
    ::DeleteObject(source);
}

TEST(CPicturePart, IsCutToThePictureAndDrawsFromItsOwnPlace)
{
    CBitmap picture;
    picture.Attach(MakeBitmap(10, 8, [](int x, int y) { return RGB(x * 20, y * 20, 0); }));
    struct Case {
        const char* name;
        CRect source;
        CRect kept;  // empty: the part is empty
    };
    const std::array<Case, 5> cases{{
        {"inside", {2, 3, 7, 6}, {2, 3, 7, 6}},
        {"past the right and bottom edges", {6, 5, 40, 40}, {6, 5, 10, 8}},
        {"before the left and top edges", {-5, -5, 3, 2}, {0, 0, 3, 2}},
        {"wholly outside", {12, 0, 20, 5}, {}},
        {"no area", {4, 4, 4, 9}, {}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPicturePart part;
        part.Set(&picture, c.source);
        EXPECT_EQ(part.IsEmpty(), c.kept.IsRectEmpty());
        EXPECT_EQ(part.Source(), c.kept);
        if (part.IsEmpty())
            continue;
        EXPECT_EQ(part.Picture(), &picture) << "shown, not copied";
        CBitmap canvas;
        canvas.Attach(MakeBitmap(12, 12, [](int, int) { return RGB(1, 2, 3); }));
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        {
            // The inner block ends the selection before PixelOf reads the canvas.
            CSelectGuard select(dc, canvas.m_hObject);
            part.Draw(dc, 1, 1);
        }
        // For the part 2, 3 to 7, 6, drawn at 1, 1, the first pixel is RGB(40, 60, 0). The last
        // lands at 5, 3 and comes from 6, 5, hence RGB(120, 100, 0). The pixel at 6, 4 keeps the
        // canvas colour.
        EXPECT_EQ(PixelOf(canvas, 1, 1), RGB(c.kept.left * 20, c.kept.top * 20, 0)) << "the part's first pixel";
        EXPECT_EQ(PixelOf(canvas, c.kept.Width(), c.kept.Height()),
                  RGB((c.kept.right - 1) * 20, (c.kept.bottom - 1) * 20, 0))
            << "its last";
        EXPECT_EQ(PixelOf(canvas, c.kept.Width() + 1, c.kept.Height() + 1), RGB(1, 2, 3)) << "nothing beyond";
    }
    CPicturePart missing;
    missing.Set(nullptr, CRect(0, 0, 5, 5));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(CMemDC2, DrawsOffScreenAndCopiesToTheTargetAtTheSamePlace)
{
    CDC target;
    ASSERT_TRUE(target.CreateCompatibleDC(nullptr));
    HBITMAP canvas = MakeBitmap(20, 20, [](int, int) { return RGB(1, 2, 3); });
    HGDIOBJ old = target.SelectObject(canvas);
    target.SetBkColor(RGB(200, 100, 50));
    CRect area(5, 6, 15, 16);
    {
        // The copy to the target happens when this object is destroyed, so the braces decide when
        // it appears. Drawing uses the target's coordinates: 10, 10 is the same point on both,
        // although the area starts at 5, 6.
        CMemDC2 memory(&target, &area);
        EXPECT_NE(memory.m_hDC, target.m_hDC);
        memory.FillSolidRect(10, 10, 2, 2, RGB(9, 9, 9));
        EXPECT_EQ(::GetPixel(target, 10, 10), RGB(1, 2, 3));  // not yet on the target
    }
    EXPECT_EQ(::GetPixel(target, 10, 10), RGB(9, 9, 9));
    EXPECT_EQ(::GetPixel(target, 5, 6), RGB(200, 100, 50));  // the rectangle starts in the background colour
    EXPECT_EQ(::GetPixel(target, 4, 6), RGB(1, 2, 3));       // outside it nothing changed
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    target.SelectObject(old);
    ::DeleteObject(canvas);
}

TEST(CreateArialBoldFont, MakesBoldArialOfTheHeight)
{
    CFont font;
    ASSERT_TRUE(CreateArialBoldFont(-14, font));
    LOGFONTW log{};
    ASSERT_TRUE(font.GetLogFont(&log));
    // A negative height asks for the character height and a positive one for the cell height, so
    // the sign must survive.
    EXPECT_EQ(log.lfHeight, -14);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_EQ(log.lfPitchAndFamily, FF_SWISS);
    EXPECT_STREQ(log.lfFaceName, L"Arial");
}

}  // namespace
