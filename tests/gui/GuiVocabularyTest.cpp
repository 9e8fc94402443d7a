/*
 * Checks the tables that turn the names used in layouts into ids, codes, types and colours. The
 * tables are globals filled by BuildGuiVocabulary, which the fixture runs before each test, so
 * lookups depend on that call. A name that is not found gives -1, or COLOR_NOT_FOUND for colours,
 * and an unknown id gives a null name.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "gui/base/GuiVocabulary.h"
#include "gui/base/ItemIdTable.h"

namespace {

class GuiVocabulary : public ::testing::Test {
protected:
    // The tables outlive a test, so from the second test on this builds over filled ones.
    void SetUp() override { BuildGuiVocabulary(); }
};

TEST_F(GuiVocabulary, ItemIdTableHoldsEveryIdButOneWithTheLaterRowWinning)
{
    // Ids run from 0 to 324, which is 325 values; 120 is missing, so 324 remain.
    EXPECT_EQ(g_itemIdNames.size(), 324u);
    EXPECT_EQ(g_itemIdNames.begin()->first, 0);
    EXPECT_EQ(g_itemIdNames.rbegin()->first, 324);
    EXPECT_EQ(g_itemIdNames.count(120), 0u);
    EXPECT_EQ(std::wstring(GetItemNameById(0)), L"LANGUAGE_DEFAULT");
    EXPECT_EQ(GetItemNameById(120), nullptr);
    EXPECT_EQ(GetItemNameById(-1), nullptr);
}

TEST_F(GuiVocabulary, NameLookupsIgnoreLetterCaseAndMissGivesMinusOne)
{
    struct Case {
        const wchar_t* name;
        int id;
    };
    // Names are compared whole: a trailing blank is not trimmed and makes the lookup miss.
    constexpr std::array<Case, 9> cases = {{
        {L"LANGUAGE_ENGLISH", -1},  // replaced by the later row of id 0
        {L"language_default", 0},
        {L"BUTTON_OK", 72},
        {L"button_ok", 72},
        {L"BITMAP_VERTICALBARVIEWS", 119},
        {L"TEXT_WARNDLG_MESSAGE_NAME", 259},
        {L"PROG_PANEL_ITEM_POPUP", 324},
        {L"BUTTON_OK ", -1},
        {L"", -1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << std::wstring(c.name).c_str() << '"');
        EXPECT_EQ(GetItemIdByName(c.name), c.id);
    }
}

TEST_F(GuiVocabulary, CompileTimeItemIdsComeFromTheSameTable)
{
    // These fail the build, not the test run, when an id in the table changes.
    static_assert(ItemIdOf(L"BUTTON_OK") == 72);
    static_assert(ItemIdOf(L"LANGUAGE_DEFAULT") == 0);
    static_assert(ItemIdOf(L"KBDDEF_WINDOWS") == 296);
    // Going from id to name and back must end at the same id. It would not if two ids had names
    // that differ only in letter case.
    for (const auto& [id, name] : g_itemIdNames)
        EXPECT_EQ(GetItemIdByName(name), id) << std::wstring(name).c_str();
}

TEST_F(GuiVocabulary, ButtonFunctionNamesFindTheLowerOfTwoCodes)
{
    struct Case {
        const wchar_t* key;
        int code;
    };
    // The key $macro belongs to codes 6 and 7, and the lookup answers 6. The dollar sign is part
    // of the key, so plain "macro" is not found.
    constexpr std::array<Case, 7> cases = {{
        {L"$macro", 6},
        {L"$MACRO", 6},
        {L"$profile", 21},
        {L"$launchprogram", 62},
        {L"$defaultkey", 0},
        {L"$zoomout", 58},
        {L"macro", -1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.key).c_str());
        EXPECT_EQ(GetButtonFunctionId(c.key), c.code);
    }
    EXPECT_EQ(g_buttonFunctionKeys.size(), 64u);
    EXPECT_EQ(g_buttonFunctionHelpKeys.size(), 64u);
    EXPECT_EQ(std::wstring(g_buttonFunctionHelpKeys.at(5)), L"$Assignthisbuttontobehaveasakeyboardkey");
    EXPECT_EQ(std::wstring(g_buttonFunctionKeys.at(7)), L"$macro");
}

TEST_F(GuiVocabulary, ColourNamesKeepTheirSpellingAndValues)
{
    struct Case {
        const wchar_t* name;
        COLORREF color;
    };
    // A COLORREF holds blue, green, red from high to low byte: RED is 0x0000FF, and 0x007CD0 is
    // red 0xD0, green 0x7C, blue 0.
    constexpr std::array<Case, 7> cases = {{
        {L"gold_qz_hightlight", 0x007CD0},
        {L"GOLD_QZ_HIGHLIGHT", COLOR_NOT_FOUND},
        {L"RED", 0x0000FF},
        {L"white", 0xFFFFFF},
        {L"BLACK", 0x000000},
        {L"VORN_PROFILE_HIGHLIGHT", 0x362E04},
        {L"VORN_PANEL_BACKGROUND", 0x362E05},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.name).c_str());
        EXPECT_EQ(GetColorByName(c.name), c.color);
    }
    EXPECT_EQ(g_colorNames.size(), 33u);
}

TEST_F(GuiVocabulary, SmallTablesAnswerTheirOwnNamesOnly)
{
    // The tables are separate although they share keys: $zoomout is 17 here but 58 as a button
    // function, and $macro is no Windows action at all.
    EXPECT_EQ(GetWindowsActionId(L"$CUT"), 1);
    EXPECT_EQ(GetWindowsActionId(L"$zoomout"), 17);
    EXPECT_EQ(GetWindowsActionId(L"$macro"), -1);
    EXPECT_EQ(g_windowsActionNames.size(), 17u);
    EXPECT_EQ(GetListColumnId(L"lcitem_mcrevent_descrip"), 6);
    EXPECT_EQ(GetListColumnId(L"LCITEM_NONE"), -1);
    EXPECT_EQ(GetListControlType(L"FileDialog"), 5);
    EXPECT_EQ(GetListControlType(L"EDIT"), 2);
    EXPECT_EQ(GetMacroColumnType(L"static"), 1);
    // EDIT is 2 as a list control type but unknown as a macro column type.
    EXPECT_EQ(GetMacroColumnType(L"EDIT"), -1);
}

TEST_F(GuiVocabulary, BuildingTwiceGivesTheSameTables)
{
    // A copy, because the rebuild works on the global table itself.
    NameTable before = g_itemIdNames;
    BuildGuiVocabulary();
    EXPECT_EQ(g_itemIdNames, before);
    EXPECT_EQ(g_buttonFunctionKeys.size(), 64u);
}

}  // namespace
