/*
 * Translates between the names used in layout files and the numbers the program works with.
 * BuildGuiVocabulary copies the constant rows into global tables keyed by number, and the lookup
 * functions then search those tables. Number to name is a direct find, while name to number is a
 * scan that ignores case. No lock is taken, so the build has to be finished before other threads
 * look anything up.
 */
#include "gui/base/GuiVocabulary.h"

#include <array>

#include "gui/base/ItemIdTable.h"
#include "gui/base/NoCase.h"

// These tables are empty until BuildGuiVocabulary runs; before that a name lookup gives -1
// (COLOR_NOT_FOUND for a colour) and GetItemNameById gives null.
NameTable g_itemIdNames;
NameTable g_windowsActionNames;
NameTable g_buttonFunctionKeys;
NameTable g_buttonFunctionHelpKeys;
NameTable g_colorNames;
NameTable g_listColumnIds;
NameTable g_listControlTypes;
NameTable g_macroColumnTypes;

namespace {

// The name pointers go into the tables without a copy of the text, which works because string
// literals last for the whole run.
struct NameRow {
    int key;
    const wchar_t* name;
};

// One code with two texts; they end up in two separate tables under the same code.
struct ButtonFunctionRow {
    int code;
    const wchar_t* shortKey;
    const wchar_t* helpKey;
};

// The dollar sign is part of the name and must be present in a lookup. The same names appear among
// the button functions with codes 41 higher: "$cut" is 1 here and 42 there, "$zoomout" 17 and 58.
// A code therefore means nothing without knowing which table it came from.
constexpr NameRow kWindowsActionRows[] = {
    {1, L"$cut"},          {2, L"$copy"},     {3, L"$paste"},         {4, L"$undo"}, {5, L"$all"},
    {6, L"$find"},         {7, L"$new"},      {8, L"$print"},         {9, L"$save"}, {10, L"$swapwindows"},
    {11, L"$closewindow"}, {12, L"$lockpc"},  {13, L"$openexplorer"}, {14, L"$run"}, {15, L"$showdesktop"},
    {16, L"$zoomin"},      {17, L"$zoomout"},
};

// Codes are unique but short keys are not: 6 and 7 share "$macro", 21 and 22 "$profile", 62 and 63
// "$launchprogram". Going from code to text is exact, while going from text to code yields one
// code of the pair.
constexpr ButtonFunctionRow kButtonFunctionRows[] = {
    {0, L"$defaultkey", L"$ResetButtonBackToDefaultFunction"},
    {1, L"$click", L"$Assignasclick"},
    {2, L"$menu", L"$Assignasmenu"},
    {3, L"$universalscrolling", L"$Assignasuniversalscrollcontrol"},
    {4, L"$Double-Click", L"$Assignasdouble-click"},
    {5, L"$SingleKey", L"$Assignthisbuttontobehaveasakeyboardkey"},
    {6, L"$macro", L"$Assignthisbuttontocontrolmacroplayback"},
    {7, L"$macro", L"$Assignthisbuttontocontrolmacroplayback"},
    {8, L"$buttonoff", L"$Disablethisbutton"},
    {9, L"$advanced", L"$advanced"},
    {10, L"$on-the-flysensitivity", L"$Assignthisbuttontoenableon-the-flysensitivitywhilstheld"},
    {11, L"$button4", L"$button4"},
    {12, L"$button5", L"$button5"},
    {13, L"$SensitivityStageUp", L"$AssignthisbuttontoincreaseDPIstage"},
    {14, L"$SensitivityStageDown", L"$AssignthisbuttontodecreaseDPIstage"},
    {15, L"$SensitivityStages", L"$SensitivityStages"},
    {16, L"$dpistage1", L"$dpistage1"},
    {17, L"$dpistage2", L"$dpistage2"},
    {18, L"$dpistage3", L"$dpistage3"},
    {19, L"$dpistage4", L"$dpistage4"},
    {20, L"$dpistage5", L"$dpistage5"},
    {21, L"$profile", L"$Assignthisbuttontochangetoaprofile"},
    {22, L"$profile", L"$Assignthisbuttontochangetoaprofile"},
    {23, L"$profileup", L"$profileup"},
    {24, L"$profiledown", L"$profiledown"},
    {25, L"$profile1", L"$profile1"},
    {26, L"$profile2", L"$profile2"},
    {27, L"$profile3", L"$profile3"},
    {28, L"$profile4", L"$profile4"},
    {29, L"$profile5", L"$profile5"},
    {30, L"$play", L"$play"},
    {31, L"$stop", L"$stop"},
    {32, L"$Backward", L"$Assignasbackward"},
    {33, L"$Forward", L"$Assignasforward"},
    {34, L"$pause", L"$pause"},
    {35, L"$volumeup", L"$volumeup"},
    {36, L"$volumedown", L"$volumedown"},
    {37, L"$mute", L"$mute"},
    {38, L"$skipback", L"$skipback"},
    {39, L"$skipforward", L"$skipforward"},
    {40, L"$scrollup", L"$AssignthisbuttontobehaveasScrollUp"},
    {41, L"$scrolldown", L"$AssignthisbuttontobehaveasScrollDown"},
    {42, L"$cut", L"$cut"},
    {43, L"$copy", L"$copy"},
    {44, L"$paste", L"$paste"},
    {45, L"$undo", L"$undo"},
    {46, L"$all", L"$all"},
    {47, L"$find", L"$find"},
    {48, L"$new", L"$new"},
    {49, L"$print", L"$print"},
    {50, L"$save", L"$save"},
    {51, L"$swapwindows", L"$swapwindows"},
    {52, L"$closewindow", L"$closewindow"},
    {53, L"$lockpc", L"$lockpc"},
    {54, L"$openexplorer", L"$openexplorer"},
    {55, L"$run", L"$run"},
    {56, L"$showdesktop", L"$showdesktop"},
    {57, L"$zoomin", L"$zoomin"},
    {58, L"$zoomout", L"$zoomout"},
    {59, L"$dpisetting", L"$dpisetting"},
    {60, L"$profilesetting", L"$profilesetting"},
    {61, L"$selectfun", L"$selectfun"},
    {62, L"$launchprogram", L"$launchprogram"},
    {63, L"$launchprogram", L"$launchprogram"},
};

// "GOLD_QZ_HIGHTLIGHT" is spelt so in the layout files; "VORN_PROFILE_HIGHLIGHT" and "VORN_PANEL_BACKGROUND"
// differ only in the lowest bit of blue.
constexpr NameRow kColorRows[] = {
    {0x0000FF, L"RED"},
    {0x00FF00, L"GREEN"},
    {0xFF0000, L"BLUE"},
    {0x00FFFF, L"YELLOW"},
    {0x007EFF, L"ORANGE"},
    {0x8080FF, L"PINK"},
    {0x000000, L"BLACK"},
    {0xFFFFFF, L"WHITE"},
    {0x3A3A3A, L"DARKGREY"},
    {0x777069, L"MIDGREY"},
    {0x067401, L"GREEN2"},
    {0x014709, L"GREEN3"},
    {0x021E00, L"GREEN4"},
    {0xC57700, L"BLUE2"},
    {0x0B0B0B, L"BLACK2"},
    {0x2B2B2B, L"DARKGREY2"},
    {0x677079, L"MIDGREY2"},
    {0x505050, L"GREY_DROPDOWN"},
    {0x623300, L"BLUE_QZ_BORDER"},
    {0xEDD8FF, L"BLUE_QZ_HIGHLIGHT"},
    {0x3D1B00, L"BLUE_QZ_PROFILE_HIGHLIGHT"},
    {0xFDAE00, L"BLUE_QZ_TAB_SELECT"},
    {0xD6C2B1, L"GREY_QZ_HEADING"},
    {0x007CD0, L"GOLD_QZ_HIGHTLIGHT"},
    {0x554909, L"VORN_BORDER"},
    {0xFEFEFE, L"VORN_HIGHLIGHT"},
    {0x362E04, L"VORN_PROFILE_HIGHLIGHT"},
    {0xEDE86F, L"VORN_TAB_SELECT"},
    {0x1C1803, L"VORN_COMBO_BK"},
    {0x483D06, L"VORN_DROPDOWN_BORDER"},
    {0x816E0B, L"VORN_PANEL_BORDER"},
    {0x362E05, L"VORN_PANEL_BACKGROUND"},
    {0x5E510A, L"VORN_PANEL_HIGHLIGHT"},
};

constexpr NameRow kListColumnRows[] = {
    {0, L"LCITEM_PROFILECURRENT"},   {1, L"LCITEM_PROFILEID"},  {2, L"LCITEM_PROFILENAME"},
    {3, L"LCITEM_PROFILEEXE"},       {4, L"LCITEM_AUTOSWITCH"}, {5, L"LCITEM_MCREVENT_ICON"},
    {6, L"LCITEM_MCREVENT_DESCRIP"},
};

// Position 0 is a real type, so callers must compare a lookup result with -1 rather than test it
// for zero.
constexpr NameRow kListControlTypeRows[] = {
    {0, L"ICON"}, {1, L"STATIC"}, {2, L"EDIT"}, {3, L"COMBO"}, {4, L"CHECKBOX"}, {5, L"FILEDIALOG"},
};

// ICON and STATIC have the same numbers here as in kListControlTypeRows.
constexpr NameRow kMacroColumnTypeRows[] = {{0, L"ICON"}, {1, L"STATIC"}};

// Inserts in row order; a later row with the same key replaces the earlier one.
template <typename Rows>
void Fill(NameTable& table, const Rows& rows)
{
    // Clearing first lets a repeated build start afresh instead of keeping keys whose rows are
    // gone.
    table.clear();
    for (const auto& row : rows)
        table.insert_or_assign(row.key, row.name);
}

int KeyOfName(const NameTable& table, std::wstring_view name)
{
    // The tables are ordered for lookup by number, so a name needs a pass over the entries. When
    // several entries share a name, the first one the iteration reaches wins.
    for (const auto& [key, text] : table)
        if (EqualNoCase(text, name))
            return key;
    // No row in the tables above uses a negative key, so -1 cannot be mistaken for one of their
    // entries.
    return -1;
}

}  // namespace

void BuildGuiVocabulary()
{
    g_itemIdNames.clear();
    // An id listed twice keeps the name of its later row, as in Fill.
    for (const ItemIdRow& row : kItemIdRows)
        g_itemIdNames.insert_or_assign(row.id, row.name);
    Fill(g_windowsActionNames, kWindowsActionRows);
    // Filled by hand rather than through Fill, because each row feeds two tables; both are cleared
    // and filled together so that they hold the same codes.
    g_buttonFunctionKeys.clear();
    g_buttonFunctionHelpKeys.clear();
    for (const ButtonFunctionRow& row : kButtonFunctionRows) {
        g_buttonFunctionKeys.insert_or_assign(row.code, row.shortKey);
        g_buttonFunctionHelpKeys.insert_or_assign(row.code, row.helpKey);
    }
    // The colour value itself is the key, as a COLORREF with red in the lowest byte: ORANGE,
    // 0x007EFF, is red 255, green 126, blue 0. Two names for exactly the same value would leave
    // just the later one, so a new name needs a value of its own.
    Fill(g_colorNames, kColorRows);
    Fill(g_listColumnIds, kListColumnRows);
    Fill(g_listControlTypes, kListControlTypeRows);
    Fill(g_macroColumnTypes, kMacroColumnTypeRows);
}

int GetItemIdByName(std::wstring_view name)
{
    return KeyOfName(g_itemIdNames, name);
}

const wchar_t* GetItemNameById(int id)
{
    // A find rather than an index, so that asking for an unknown id does not add an entry.
    auto it = g_itemIdNames.find(id);
    return it == g_itemIdNames.end() ? nullptr : it->second;
}

int GetWindowsActionId(std::wstring_view name)
{
    return KeyOfName(g_windowsActionNames, name);
}

int GetButtonFunctionId(std::wstring_view name)
{
    return KeyOfName(g_buttonFunctionKeys, name);
}

COLORREF GetColorByName(std::wstring_view name)
{
    int key = KeyOfName(g_colorNames, name);
    // The test is for a negative key because BLACK is 0 and a valid answer. Colours reach at most
    // 0xFFFFFF, so none of them turns negative as an int.
    return key < 0 ? COLOR_NOT_FOUND : static_cast<COLORREF>(key);
}

int GetListColumnId(std::wstring_view name)
{
    return KeyOfName(g_listColumnIds, name);
}

int GetListControlType(std::wstring_view name)
{
    return KeyOfName(g_listControlTypes, name);
}

int GetMacroColumnType(std::wstring_view name)
{
    return KeyOfName(g_macroColumnTypes, name);
}
