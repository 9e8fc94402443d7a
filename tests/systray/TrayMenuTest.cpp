// The tray menu, built on the program's own menu resource (linked into this test).
#include "SysTray/TrayMenu.h"

#include "SysTray/Resource.h"
#include "gui/LangTable.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    UINT id;
    std::wstring text;
    bool checked;
};

// Copies the popup's items by position, since separators cannot be told apart by id. A separator
// is written as "-", which lets the tests check the layout by text alone.
std::vector<Item> Items(HMENU popup)
{
    std::vector<Item> items;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(popup, i, text, 128, MF_BYPOSITION);
        const UINT state = GetMenuState(popup, i, MF_BYPOSITION);
        items.push_back({GetMenuItemID(popup, i), (state & MF_SEPARATOR) ? L"-" : text, (state & MF_CHECKED) != 0});
    }
    return items;
}

// Names count from 1, so "P1" is the first and matches the active name the first test passes.
std::vector<CString> Names(int count)
{
    std::vector<CString> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(CString(L"P") + std::to_wstring(i).c_str());
    return names;
}

class TrayMenuTest : public ::testing::Test {
protected:
    // The tests also call this themselves to load the menu again, because FillTrayMenu changes the
    // popup it is given and a second fill should start from the resource.
    void SetUp() override { ASSERT_TRUE(m_menu.LoadMenu(IDR_TRAYMENU)); }
    // The resource is a menu bar; the popup the tray shows is its first entry. It belongs to
    // m_menu and is valid only as long as that menu is loaded.
    HMENU Popup() const { return m_menu.GetSubMenu(0); }
    CMenu m_menu;
};

}  // namespace

TEST_F(TrayMenuTest, ProfileItemsBySeparatorAndCount)
{
    struct Row {
        int names;
        int items;  // load, [separator, profiles], separator, close
    };
    // Without names there are load, separator and close: 3 items. With names come one more
    // separator and the names, so 1 gives 5 and 20 gives 24. With 25 the list stops at 20 names
    // and again gives 24.
    for (const Row& row : {Row{0, 3}, Row{1, 5}, Row{20, 24}, Row{25, 24}}) {
        SCOPED_TRACE(row.names);
        SetUp();
        FillTrayMenu(Popup(), Names(row.names), L"P1", nullptr, L"$LoadVeskDravConfigurator");
        const auto items = Items(Popup());
        ASSERT_EQ(static_cast<int>(items.size()), row.items);
        EXPECT_EQ(items.front().id, static_cast<UINT>(ID_LOAD_CONFIGURATOR));
        EXPECT_EQ(items[1].text, L"-");
        EXPECT_EQ(items.back().id, static_cast<UINT>(ID_CLOSE_TRAY_ICON));
        EXPECT_EQ(items[items.size() - 2].text, L"-");
        if (row.names == 0)
            continue;
        EXPECT_EQ(items[2].id, static_cast<UINT>(ID_PROFILE1));
        EXPECT_EQ(items[2].text, L"P1");
        EXPECT_TRUE(items[2].checked);
        const int shown = std::min(row.names, 20);
        // Profiles begin at index 2 and their ids run on without gaps: with 20 shown, items[21]
        // has ID_PROFILE1 + 19.
        EXPECT_EQ(items[1 + shown].id, static_cast<UINT>(ID_PROFILE1 + shown - 1));
    }
}

TEST_F(TrayMenuTest, OnlyTheExactActiveNameIsChecked)
{
    FillTrayMenu(Popup(), {L"Game", L"game", L"GAME"}, L"game", nullptr, L"$LoadVeskDravConfigurator");
    const auto items = Items(Popup());
    // Indexes 2 to 4 are the three names, behind the load item and its separator. Only the middle
    // one is spelled exactly as the active name.
    EXPECT_FALSE(items[2].checked);
    EXPECT_TRUE(items[3].checked);
    EXPECT_FALSE(items[4].checked);
}

TEST_F(TrayMenuTest, LabelsTranslatedOrTheirResourceTexts)
{
    CLangTable table;
    // Two heading lines come first, then keys and texts in turn, each ended by a single CR.
    const char16_t text[] = u"Test\r\nline two\r\nLoadVeskConfigurator\rStart Vesk\rCloseTrayIcon\rQuit\r";
    // The length is in bytes and leaves out the literal's closing zero.
    ASSERT_TRUE(table.ParseText(text, sizeof text - sizeof(char16_t)));
    // The key is passed with a leading "$" that the table's entry does not have.
    FillTrayMenu(Popup(), Names(2), L"", &table, L"$LoadVeskConfigurator");
    auto items = Items(Popup());
    EXPECT_EQ(items.front().text, L"Start Vesk");
    EXPECT_EQ(items.back().text, L"Quit");

    SetUp();
    FillTrayMenu(Popup(), Names(2), L"", &table, L"$LoadVeskDravConfigurator");
    // The table has no entry for this key, so the item keeps the text from the menu resource, just
    // as it does below with no table at all.
    EXPECT_EQ(Items(Popup()).front().text, L"Load Marvoss Configurator") << "no entry: never the bare key";

    SetUp();
    FillTrayMenu(Popup(), Names(2), L"", nullptr, L"$LoadVeskConfigurator");
    items = Items(Popup());
    EXPECT_EQ(items.front().text, L"Load Marvoss Configurator");
    EXPECT_EQ(items.back().text, L"Close Tray Icon");
}
