// Reading a layout's pictures and fonts ahead on a thread of their own, into the cache the loader reads from.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "gui/SkinResources.h"
#include "gui/layout/LayoutPreload.h"
#include "platform/ComInitGuard.h"
#include "tests/gui/TestFiles.h"

namespace {

// The bytes of the text without a terminating null, in the form m_folder.Write takes.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// One colour throughout, so a check may read whichever pixel it likes.
std::vector<uint8_t> SmallPicture(COLORREF colour)
{
    return BmpFile(4, 3, [colour](int, int) { return colour; });
}

// m_com is declared first, so COM is ready before the folder is made and is closed only after the
// folder has gone.
class LayoutPreloadTest : public ::testing::Test {
protected:
    CComInitGuard m_com;
    CTempProgramFolder m_folder;
};

TEST_F(LayoutPreloadTest, TheLayoutsPicturesFontsAndShapeAreInTheCacheOnceItHasGone)
{
    m_folder.Write(L"skins\\Back.bmp", SmallPicture(RGB(1, 2, 3)));
    m_folder.Write(L"skins\\Tab_n.bmp", SmallPicture(RGB(4, 5, 6)));
    m_folder.Write(L"fonts\\Face.ttf", {0, 1, 2, 3});  // not a font: the entry is there, without data
    // The left three of six columns are black, so the region built from this mask is one rectangle
    // whose right edge is 3.
    m_folder.Write(L"skins\\Shape.bmp",
                   BmpFile(6, 4, [](int x, int) { return x < 3 ? RGB(0, 0, 0) : RGB(255, 255, 255); }));
    // The names are written as a layout may have them: blanks around Back.bmp, and tab_N.BMP for
    // the file Tab_n.bmp. Both have to lead to the entry that the later requests ask for.
    m_folder.Write(L"xml\\Frame.xml", Bytes(R"(<GUIPANEL>
        <BACKGROUND> Back.bmp </BACKGROUND><MASK>Shape.bmp</MASK>
        <FONTLIST><FONT name="FONT_A" typeface="DejaVu Sans" pitch="13">Face.ttf</FONT></FONTLIST>
        <BUTTONLIST><BUTTON name="BUTTON_A" caption="$Tab"><RECT left="1" top="2" right="3" bottom="4"/>
            <SBMN fontclr="WHITE">tab_N.BMP</SBMN><SBMO>Missing.bmp</SBMO></BUTTON></BUTTONLIST>
        <TEXTLIST><TEXT name="TEXT_A">not a picture</TEXT></TEXTLIST>
    </GUIPANEL>)"));
    // Cut off within a closing tag after naming Other.bmp, which therefore must not turn up in the
    // count.
    m_folder.Write(L"xml\\Broken.xml", Bytes("<GUIPANEL><BACKGROUND>Other.bmp</BACK"));
    {
        // The block ends the preload's life before the checks, which count on a filled cache.
        // Without it they would run beside the reading thread. The broken and the absent layout
        // must not keep Frame.xml from being read.
        CLayoutPreload preload({L"Frame.xml", L"Broken.xml", L"NoSuchLayout.xml"});
    }
    // The five are Back, Shape, Tab_n, Missing and Face.ttf. The content of the TEXT element is
    // not taken for a picture name.
    EXPECT_EQ(SkinResourceCount(), 5u) << "three pictures, the missing one, the font; nothing of the broken file";
    // The panel's shape is built with its mask, for the window to take.
    const SkinResource* shape = GetSkinResource(L"Shape.bmp", SKINRES_PICTURE);
    ASSERT_EQ(shape->shapes.size(), 1u);
    RECT box{};
    EXPECT_EQ(::GetRgnBox(shape->shapes[0].region, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 3);
    // Asking for the whole 6 by 4 picture has to return the very region handle already in the
    // entry, not a second region.
    EXPECT_EQ(GetSkinShape(shape->picture.get(), RECT{0, 0, 6, 4}), shape->shapes[0].region);
    CBitmap* tab = GetSkinPicture("Tab_n.bmp");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(PixelOf(*tab, 0, 0), RGB(4, 5, 6));
    EXPECT_NE(GetSkinPicture("Back.bmp"), nullptr);
    EXPECT_EQ(GetSkinPicture("Missing.bmp"), nullptr);
    EXPECT_FALSE(GetSkinResource(L"Face.ttf", SKINRES_FONT)->HasData());
    EXPECT_EQ(SkinResourceCount(), 5u) << "the loader's requests found the entries the preload made";
}

// Threads asking for the same names at once each get the one entry of a name, loaded by whichever came first.
TEST_F(LayoutPreloadTest, ThreadsAskingAtOnceShareOneEntryPerName)
{
    constexpr int kNames = 12;
    for (int i = 0; i < kNames; ++i)
        m_folder.Write(L"skins\\P" + std::to_wstring(i) + L".bmp", SmallPicture(RGB(i, 0, 0)));
    // Each thread writes only its own row, and the rows are read after the joins, so no lock is
    // needed.
    std::array<std::array<CBitmap*, kNames>, 4> seen{};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&seen, t] {
            CComInitGuard com(COINIT_MULTITHREADED);
            for (int i = 0; i < kNames; ++i) {
                // Threads 1 and 3 go from 11 down to 0 while 0 and 2 go up, so names are requested
                // both at the same moment and long after another thread loaded them.
                int name = t % 2 == 0 ? i : kNames - 1 - i;  // half of them from the other end
                std::string file = "P";
                file += std::to_string(name);
                file += ".bmp";
                // Stored under the picture's number and not the loop step, so a column holds the
                // same picture for all threads.
                seen[t][name] = GetSkinPicture(file);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Four threads make 48 requests, which may leave no more than 12 entries.
    EXPECT_EQ(SkinResourceCount(), static_cast<size_t>(kNames));
    for (int i = 0; i < kNames; ++i) {
        ASSERT_NE(seen[0][i], nullptr) << i;
        for (size_t t = 1; t < seen.size(); ++t)
            EXPECT_EQ(seen[t][i], seen[0][i]) << "thread " << t << ", picture " << i;
        // The red value equals the number in the name, so a mix-up between entries would show.
        EXPECT_EQ(PixelOf(*seen[0][i], 1, 1), RGB(i, 0, 0));
    }
}

}  // namespace
