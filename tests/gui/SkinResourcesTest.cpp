/*
 * Checks the cache that loads skin files by name and keeps one entry per kind and name, whether or
 * not the file was found. Each test writes small files into a temporary program folder, asks for
 * them through the lookup functions, and compares pointers, pixels and the number of entries. The
 * cache is shared by the whole program, and the exact counts hold only if it is empty when a test
 * starts. Files must be written before they are first asked for, since a failed lookup is
 * remembered as well.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gui/PictureFile.h"
#include "gui/SkinResources.h"
#include "platform/ComInitGuard.h"
#include "tests/gui/TestFiles.h"

namespace {

// Red in the top-left corner, blue in the bottom-right, green elsewhere: a mirrored picture shows at once.
COLORREF Corners(int x, int y, int w, int h)
{
    if (x == 0 && y == 0)
        return RGB(255, 0, 0);
    if (x == w - 1 && y == h - 1)
        return RGB(0, 0, 255);
    return RGB(0, 255, 0);
}

class SkinResourcesTest : public ::testing::Test {
protected:
    // Declared first, so COM is started before the folder is set up and ended only after the
    // folder has gone.
    CComInitGuard m_com;
    CTempProgramFolder m_folder;
};

TEST_F(SkinResourcesTest, PictureLoadsOnceWhateverTheLetterCaseAndKeepsItsOrientation)
{
    m_folder.Write(L"skins\\Corner.bmp", BmpFile(6, 4, [](int x, int y) { return Corners(x, y, 6, 4); }));
    CBitmap* first = GetSkinPicture("Corner.bmp");
    ASSERT_NE(first, nullptr);
    // Blanks around the name and its letter case do not matter: the same pointer comes back, and
    // the count stays at 1.
    EXPECT_EQ(GetSkinPicture("  CORNER.BMP \t"), first);
    EXPECT_EQ(SkinResourceCount(), 1u);
    ASSERT_EQ(first->GetSize(), CSize(6, 4));
    HBITMAP handle = *first;
    EXPECT_EQ(PixelOf(handle, 0, 0), RGB(255, 0, 0));
    // The last pixel of a 6 x 4 picture. Together with the other two corners it would show a
    // picture turned upside down or mirrored.
    EXPECT_EQ(PixelOf(handle, 5, 3), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(handle, 5, 0), RGB(0, 255, 0));
}

TEST_F(SkinResourcesTest, AMissingFileIsTriedOnce)
{
    // A lookup that finds no file still returns an entry, only one without data, so callers have
    // to ask HasData rather than test for null.
    SkinResource* missing = GetSkinResource(L"Late.bmp", SKINRES_PICTURE);
    EXPECT_FALSE(missing->HasData());
    m_folder.Write(L"skins\\Late.bmp", BmpFile(2, 2, [](int, int) { return RGB(0, 0, 0); }));
    // The file exists by now, but the empty entry answers, under any spelling of its name; the
    // disk is not tried again.
    EXPECT_EQ(GetSkinResource(L"late.bmp", SKINRES_PICTURE), missing);
    EXPECT_EQ(GetSkinPicture("Late.bmp"), nullptr);
    EXPECT_EQ(SkinResourceCount(), 1u);
}

TEST_F(SkinResourcesTest, KindsAreSeparateEntriesWithTheirOwnFolders)
{
    m_folder.Write(L"skins\\Thumb.bmp", BmpFile(3, 3, [](int, int) { return RGB(10, 20, 30); }));
    m_folder.Write(L"bin\\Data.bin", {1, 2, 3, 4, 5});
    m_folder.Write(L"lang\\Data.bin", {9, 9, 9});
    ASSERT_NE(GetSkinPicture("Thumb.bmp"), nullptr);
    HBITMAP bitmap = GetSkinBitmap("Thumb.bmp");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelOf(bitmap, 1, 1), RGB(10, 20, 30));
    // One file asked for as two kinds makes two entries, each with its own copy of the picture.
    EXPECT_EQ(SkinResourceCount(), 2u);

    auto binary = GetSkinBinary(L"Data.bin");
    ASSERT_EQ(binary.size(), 5u);
    EXPECT_EQ(binary[4], 5);
    // The same name leads to another folder here, lang instead of bin, so 3 bytes come back and
    // not 5. Blanks around the name are dropped for texts, unlike for binaries below.
    auto text = GetSkinLangText(" Data.bin ");
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(GetSkinResourceSize(L"DATA.BIN"), 5);  // the entry created first answers
    EXPECT_EQ(GetSkinResourceSize(L"none"), 0);
    EXPECT_TRUE(GetSkinBinary(L" Data.bin").empty());  // binary names are used as given

    SkinResource* other = GetSkinResource(L"Thumb.bmp", 3);  // an unknown kind loads nothing
    EXPECT_FALSE(other->HasData());
    EXPECT_EQ(other->path, m_folder.Root() + L"skins\\Thumb.bmp");
}

// Returns the whole file, or nothing if it cannot be opened. The byte is held in an int because
// EOF has to differ from every byte value, 255 included.
std::vector<uint8_t> ReadFile(const wchar_t* path)
{
    std::vector<uint8_t> bytes;
    if (FILE* f = _wfopen(path, L"rb")) {
        for (int c; (c = fgetc(f)) != EOF;)
            bytes.push_back(static_cast<uint8_t>(c));
        fclose(f);
    }
    return bytes;
}

TEST_F(SkinResourcesTest, FontsAreAddedForTheRunAndRemovedAtFree)
{
    auto ttf = ReadFile(L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf");
    ASSERT_FALSE(ttf.empty()) << "fonts-dejavu-core is one of the packages scripts/setup installs";
    m_folder.Write(L"fonts\\DejaVuSans.ttf", ttf);
    SkinResource* font = GetSkinResource(L"DejaVuSans.ttf", SKINRES_FONT);
    EXPECT_GT(font->fontCount, 0);
    // Copied out now, because the entry and its path go when the cache is freed.
    std::wstring path = font->path;
    EXPECT_FALSE(GetSkinResource(L"NoSuchFont.ttf", SKINRES_FONT)->HasData());
    FreeSkinResources();
    EXPECT_TRUE(SkinResourceCount() == 0);
    // Windows refuses to remove a font that is not loaded, so FALSE shows that the cache had
    // already done it.
    EXPECT_FALSE(::RemoveFontResourceW(path.c_str()));  // already removed
}

// A loaded picture is kept in the least memory that holds every pixel, and draws exactly as the file would, whatever
// colours the target DC has for monochrome sources, in each form of file (the 24-bit ones are read from the file's
// bytes, the others through the system's picture loader).
TEST_F(SkinResourcesTest, PicturesAreKeptCompactAndDrawUnchanged)
{
    struct Case {
        const char* name;
        std::function<COLORREF(int, int)> pixel;
        WORD bitsPerPixel;
    };
    // Only pure black and pure white fit into 1 bit. The third case also has just two colours, but
    // one of them misses white by a single step of blue, so it must stay at 24 bits.
    const std::array<Case, 4> cases{{
        {"a black and white mask", [](int x, int y) { return x + y < 9 ? RGB(0, 0, 0) : RGB(255, 255, 255); }, 1},
        {"all white", [](int, int) { return RGB(255, 255, 255); }, 1},
        {"nearly white is a colour", [](int x, int) { return x == 3 ? RGB(255, 255, 254) : RGB(0, 0, 0); }, 24},
        {"colours", [](int x, int y) { return RGB(20 * x, 30 * y, 7); }, 24},
    }};
    const std::array<std::pair<const char*, BmpForm>, 3> forms{{
        {"24 bits, bottom-up", BmpForm::BottomUp24},
        {"24 bits, top-down", BmpForm::TopDown24},
        {"8-bit colour indexes", BmpForm::Indexed8},
    }};
    // A row takes 33 bytes at 24 bits and is padded to 36 in the file; at 1 bit it takes 11 bits
    // and ends within its second byte. Wrong row lengths would show as shifted pixels.
    constexpr int kWidth = 11, kHeight = 7;  // rows of odd length, not a multiple of eight pixels
    int n = 0;
    for (const auto& [formName, form] : forms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + formName);
            // Every round uses a new file name, since the cache would answer a repeated one with
            // the picture of an earlier case.
            std::wstring name = L"Compact" + std::to_wstring(n++) + L".bmp";
            m_folder.Write((L"skins\\" + name).c_str(), BmpFile(form, kWidth, kHeight, c.pixel));
            SkinResource* entry = GetSkinResource(name, SKINRES_PICTURE);
            ASSERT_NE(entry->picture, nullptr);
            DIBSECTION dib{};
            // GetObject fills the larger structure only for a DIB section; for any other bitmap it
            // returns a smaller size.
            ASSERT_EQ(::GetObjectW(*entry->picture, sizeof dib, &dib), static_cast<int>(sizeof dib)) << "a DIB section";
            EXPECT_EQ(dib.dsBm.bmBitsPixel, c.bitsPerPixel);
            // No case contains RGB(1, 2, 3), so a pixel the drawing leaves out fails the
            // comparison below.
            HBITMAP canvas = MakeBitmap(kWidth, kHeight, [](int, int) { return RGB(1, 2, 3); });
            HDC target = ::CreateCompatibleDC(nullptr), source = ::CreateCompatibleDC(nullptr);
            // The old objects are kept so that both bitmaps can be taken out of their DCs again:
            // the cache goes on using the picture, and a bitmap still selected cannot be deleted.
            // The red and blue set next would show up if the copy took its colours from the
            // target.
            HGDIOBJ oldTarget = ::SelectObject(target, canvas), oldSource = ::SelectObject(source, *entry->picture);
            ::SetTextColor(target, RGB(200, 0, 0));
            ::SetBkColor(target, RGB(0, 0, 200));
            ::BitBlt(target, 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
            ::SelectObject(source, oldSource);
            ::SelectObject(target, oldTarget);
            ::DeleteDC(source);
            ::DeleteDC(target);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    ASSERT_EQ(PixelOf(*entry->picture, x, y), c.pixel(x, y)) << "kept " << x << ", " << y;
                    ASSERT_EQ(PixelOf(canvas, x, y), c.pixel(x, y)) << "drawn " << x << ", " << y;
                }
            ::DeleteObject(canvas);
        }
}

TEST_F(SkinResourcesTest, AMasksShapeIsBuiltOncePerPartAndOnlyForCachedPictures)
{
    // Black (inside) in the lower-left block of four columns and four rows.
    m_folder.Write(L"skins\\Mask.bmp",
                   BmpFile(8, 6, [](int x, int y) { return x < 4 && y >= 2 ? RGB(0, 0, 0) : RGB(255, 255, 255); }));
    CBitmap* mask = GetSkinPicture("Mask.bmp");
    ASSERT_NE(mask, nullptr);
    struct Case {
        const char* name;
        RECT part;
        RECT box;  // of the shape, in the part's own coordinates
    };
    // The black block covers columns 0 to 3 and rows 2 to 5. The part from (2, 3) meets it in 2
    // columns and 3 rows, moved to its own origin: (0, 0, 2, 3). The part from (3, 0) is cut to
    // the mask and holds column 3 only, which gives (0, 2, 1, 6).
    const std::array<Case, 3> cases{{
        {"the whole mask", {0, 0, 8, 6}, {0, 2, 4, 6}},
        {"a part, placed at its own origin", {2, 3, 8, 6}, {0, 0, 2, 3}},
        {"a part past the edge is cut", {3, 0, 20, 20}, {0, 2, 1, 6}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The region stays with the cache, which hands out the same handle again; the test must
        // not delete it.
        HRGN shape = GetSkinShape(mask, c.part);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(GetSkinShape(mask, c.part), shape) << "built once";
        RECT box{};
        // SIMPLEREGION means a single rectangle, so comparing the box compares the whole shape.
        EXPECT_EQ(::GetRgnBox(shape, &box), SIMPLEREGION);
        EXPECT_TRUE(::EqualRect(&box, &c.box));
    }
    EXPECT_NE(GetSkinShape(mask, cases[0].part), GetSkinShape(mask, cases[1].part));
    // As large as the mask but made here, so only its not being in the cache can be the reason for
    // the null below.
    CBitmap own;
    ASSERT_TRUE(own.CreateBitmap(8, 6, 1, 32, nullptr));
    EXPECT_EQ(GetSkinShape(&own, cases[0].part), nullptr) << "not the cache's picture";
    EXPECT_EQ(GetSkinShape(nullptr, cases[0].part), nullptr);
}

TEST_F(SkinResourcesTest, LoadPictureFileLeavesTheBitmapAloneOnFailure)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(1, 1, 1, 32, nullptr));
    HGDIOBJ before = bitmap.m_hObject;
    m_folder.Write(L"skins\\Text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    EXPECT_FALSE(LoadPictureFile((m_folder.Root() + L"skins\\Text.bmp").c_str(), bitmap));
    EXPECT_FALSE(LoadPictureFile((m_folder.Root() + L"skins\\Absent.bmp").c_str(), bitmap));
    // The bitmap still holds the handle it had before both failures, so a caller can keep using
    // its old picture.
    EXPECT_EQ(bitmap.m_hObject, before);
}

}  // namespace
