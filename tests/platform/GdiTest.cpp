/*
 * Checks the device context, pen, brush, font and bitmap wrappers by comparing their results with
 * raw GDI calls. Drawing goes to a small in-memory canvas, so pixels can be read back without a
 * visible window. The ownership tests keep raw handles and ask GDI whether the object behind them
 * still exists.
 */
#include "platform/DC.h"
#include "platform/SelectGuard.h"

#include <gtest/gtest.h>

namespace {

// A 16x16 memory DC with a bitmap selected, cleared to white.
struct MemoryCanvas {
    MemoryCanvas()
    {
        CDC screen;
        screen.Attach(GetDC(nullptr));
        dc.CreateCompatibleDC(&screen);
        // Made from the screen, since a new memory DC holds a monochrome bitmap and would yield a
        // monochrome one.
        bitmap.CreateCompatibleBitmap(&screen, 16, 16);
        // A handle from GetDC must be released, not deleted, so the wrapper gives it up first.
        ReleaseDC(nullptr, screen.Detach());
        previous = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    }
    // Runs before the members are destroyed: GDI cannot delete a bitmap that is still selected.
    ~MemoryCanvas() { dc.SelectObject(previous); }

    CDC dc;
    CBitmap bitmap;
    HBITMAP previous;
};

TEST(CDC, FillsDrawsAndKeepsTheBackgroundColour)
{
    MemoryCanvas canvas;
    canvas.dc.SetBkColor(RGB(1, 2, 3));
    CRect rect(2, 2, 6, 6);
    canvas.dc.FillSolidRect(&rect, RGB(255, 0, 0));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(canvas.dc, 3, 3));
    // Right and bottom edges are exclusive, so (6, 6) stays white.
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(canvas.dc, 6, 6));
    EXPECT_EQ(RGB(1, 2, 3), canvas.dc.GetBkColor());

    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    {
        CSelectGuard guard(canvas.dc, pen);
        EXPECT_EQ(pen.m_hObject, GetCurrentObject(canvas.dc, OBJ_PEN));
        canvas.dc.MoveTo(0, 10);
        // LineTo leaves out its end point; ending at 16 covers pixels 0 to 15.
        canvas.dc.LineTo(16, 10);
    }
    EXPECT_NE(pen.m_hObject, GetCurrentObject(canvas.dc, OBJ_PEN));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(canvas.dc, 8, 10));

    CRect clip;
    EXPECT_NE(ERROR, canvas.dc.GetClipBox(&clip));
    EXPECT_EQ(CRect(0, 0, 16, 16), clip);
}

TEST(CDC, MappingModeMembersConvertCoordinates)
{
    MemoryCanvas canvas;
    // Comes first, because fixed mapping modes ignore extent changes. Then x is (150 - 50) * 10 /
    // 100 = 10, and y is 100 * 10 / 100 = 10.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(100, 100);
    canvas.dc.SetViewportExt(10, 10);
    canvas.dc.SetWindowOrg(50, 0);
    CPoint p(150, 100);
    canvas.dc.LPtoDP(&p);
    EXPECT_EQ(CPoint(10, 10), p);
    canvas.dc.DPtoLP(&p);
    EXPECT_EQ(CPoint(150, 100), p);
    EXPECT_EQ(MM_ANISOTROPIC, canvas.dc.GetMapMode());
}

TEST(CGdiObject, OwnsDeletesAndGivesUpOnDetach)
{
    CBrush brush(RGB(10, 20, 30));
    ASSERT_TRUE(brush);
    HGDIOBJ first = brush.m_hObject;
    EXPECT_EQ(OBJ_BRUSH, static_cast<int>(GetObjectType(first)));

    brush.CreateSolidBrush(RGB(1, 1, 1));  // replaces, and deletes, the first
    EXPECT_EQ(0u, GetObjectType(first));

    HGDIOBJ kept = brush.Detach();
    EXPECT_FALSE(brush);
    {
        CBrush owner;
        owner.Attach(kept);
        // Ownership moves on, so the brush is deleted when this scope ends.
        CBrush moved = std::move(owner);
        EXPECT_EQ(kept, moved.m_hObject);
    }
    EXPECT_EQ(0u, GetObjectType(kept));

    CFont font;
    LOGFONTW wanted{};
    wanted.lfHeight = -12;
    wcscpy_s(wanted.lfFaceName, L"Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&wanted));
    LOGFONTW got{};
    ASSERT_TRUE(font.GetLogFont(&got));
    EXPECT_EQ(-12, got.lfHeight);
    EXPECT_STREQ(L"Arial", got.lfFaceName);

    MemoryCanvas canvas;
    EXPECT_EQ(CSize(16, 16), canvas.bitmap.GetSize());
}

TEST(CBitmap, GivesItsSizeAndNoneWithoutABitmap)
{
    CBitmap empty;
    EXPECT_EQ(CSize(), empty.GetSize());
    EXPECT_EQ(CSize(), CBitmap::SizeOf(nullptr));

    CBitmap wide;
    ASSERT_TRUE(wide.CreateBitmap(7, 3, 1, 1, nullptr));
    EXPECT_EQ(CSize(7, 3), wide.GetSize());
    EXPECT_EQ(CSize(7, 3), CBitmap::SizeOf(wide)) << "a handle held elsewhere";

    CBrush brush(RGB(1, 2, 3));
    EXPECT_EQ(CSize(), CBitmap::SizeOf(static_cast<HBITMAP>(brush.GetSafeHandle()))) << "not a bitmap";
    // Copied beforehand, as the wrapper gives up its handle on deletion.
    HBITMAP gone = wide;
    ASSERT_TRUE(wide.DeleteObject());
    EXPECT_EQ(CSize(), CBitmap::SizeOf(gone)) << "a deleted handle";
    EXPECT_EQ(CSize(), wide.GetSize());
}

}  // namespace
