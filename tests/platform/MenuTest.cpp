/*
 * Checks that the menu wrapper destroys exactly the handles it owns, and that its item calls reach
 * the real menu. Both tests start from the two-item popup of MakeMenu, whose caller becomes
 * responsible for the handle.
 */
#include "platform/Menu.h"

#include <gtest/gtest.h>

namespace {

HMENU MakeMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 10, L"First");
    AppendMenuW(menu, MF_STRING, 11, L"Second");
    return menu;
}

}  // namespace

TEST(MenuTest, OneOwnerPerHandle)
{
    HMENU first = MakeMenu();
    HMENU second = MakeMenu();
    {
        CMenu menu(first);
        menu.Attach(first);  // the same handle stays
        EXPECT_TRUE(IsMenu(first));
        menu.Attach(second);  // the previous one is destroyed
        EXPECT_FALSE(IsMenu(first));
        CMenu moved(std::move(menu));
        EXPECT_EQ(menu.m_hMenu, nullptr);
        EXPECT_EQ(moved.m_hMenu, second);
    }
    EXPECT_FALSE(IsMenu(second));

    CMenu kept(MakeMenu());
    HMENU detached = kept.Detach();
    // After Detach the wrapper holds no menu, so this call must leave the detached one alone.
    kept.DestroyMenu();
    EXPECT_TRUE(IsMenu(detached));
    DestroyMenu(detached);
}

TEST(MenuTest, ItemsChecksAndDefault)
{
    CMenu menu(MakeMenu());
    // GetDefaultItem gives -1 when no item is the default.
    EXPECT_EQ(menu.GetDefaultItem(GMDI_GOINTOPOPUPS), static_cast<UINT>(-1));
    EXPECT_TRUE(menu.SetDefaultItem(11));
    EXPECT_EQ(menu.GetDefaultItem(GMDI_GOINTOPOPUPS), 11u);
    EXPECT_TRUE(menu.ModifyMenu(10, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 10, L"Renamed"));
    wchar_t text[32] = {};
    menu.GetMenuString(10, text, 32, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Renamed");
    EXPECT_TRUE(menu.GetMenuState(10, MF_BYCOMMAND) & MF_CHECKED);
    // The separator goes in before item 11, giving First, separator, Second. Deleting by command
    // 11 therefore removes Second and leaves two entries.
    EXPECT_TRUE(menu.InsertMenu(11, MF_BYCOMMAND | MF_SEPARATOR));
    EXPECT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_TRUE(menu.DeleteMenu(11, MF_BYCOMMAND));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetDefaultItem(GMDI_GOINTOPOPUPS), static_cast<UINT>(-1)) << "the default went with its item";
}
