// The manage-profiles page and the profile preview as a user meets them: the real main window over the stand-in
// service, real clicks and keys, and what reached the stand-in read back from it.
#include <windows.h>

#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "MirtApp/MainWindowItemIds.h"
#include "SysTray/DeviceManager.h"
#include "SysTray/Resource.h"
#include "SysTray/TrayMenu.h"
#include "SysTray/TrayRules.h"
#include "MirtApp/pages/DataFileDialog.h"
#include "MirtApp/pages/ProfileNames.h"
#include "MirtApp/pages/ProfilePage.h"
#include "MirtApp/popups/MirtPreviewPopup.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/XListCtrl.h"
#include "gui/widgets/XListNotify.h"
#include "model/ConfigDefaults.h"
#include "model/Macro.h"
#include "tests/mirtapp/ProfilePageSupport.h"
#include "tests/mirtapp/StandInDump.h"

using namespace mainwnd_ids;
using DeviceTable::Model;

namespace {

constexpr int BUTTON_NEWPROFILE = ItemIdOf(L"BUTTON_NEWPROFILE");
constexpr int TEXT_PREVIEW_01 = ItemIdOf(L"TEXT_PREVIEW_01");
constexpr int LIST_GLOBAL_BASIC_COMMANDS = ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS");
constexpr int TEXT_WARNDLG_HEADING = ItemIdOf(L"TEXT_WARNDLG_HEADING");

// --- Rules without a window -------------------------------------------------------------------------------------

TEST(ProfileCopyNames, FirstFreeTwoDigitSuffixOnAnEighteenCharacterBase)
{
    PrepareProgramEnvironment();
    CMirtConfig config;
    config.AddProfile(L"Game");
    // The suffix counts up from 00 to the first free name: with Game alone it is Game00, and once
    // Game00 exists too it is Game01.
    EXPECT_EQ(profile_names::CopyNameFor(config, L"Game"), CString(L"Game00"));
    config.AddProfile(L"Game00");
    EXPECT_EQ(profile_names::CopyNameFor(config, L"Game"), CString(L"Game01"));
    EXPECT_EQ(profile_names::CopyNameFor(config, L"game"), CString(L"game00")) << "letter case counts";
    // Two digits need room within 20 characters, so the base is cut to 18. The 20-letter name
    // ending in T and the 19-letter one ending in S both lose their tail after R, while the
    // 18-letter one is used whole; all three give the same copy name.
    EXPECT_EQ(profile_names::CopyNameFor(config, L"ABCDEFGHIJKLMNOPQRST"), CString(L"ABCDEFGHIJKLMNOPQR00"));
    EXPECT_EQ(profile_names::CopyNameFor(config, L"ABCDEFGHIJKLMNOPQRS"), CString(L"ABCDEFGHIJKLMNOPQR00"))
        << "a copy's name stays within 20 characters";
    EXPECT_EQ(profile_names::CopyNameFor(config, L"ABCDEFGHIJKLMNOPQR"), CString(L"ABCDEFGHIJKLMNOPQR00"));
}

// Each character Windows forbids in a file name, and the tab, becomes one underscore, so "FPS: 1/2
// <fast>" gets four of them. Dots and spaces at the end are dropped, because Windows would strip
// them itself and the file would end up under another name. A name of nothing but dots therefore
// comes out empty, which callers have to expect.
TEST(DataFileNames, ANameBecomesAFileNameWindowsKeeps)
{
    struct Row {
        const wchar_t* name;
        const wchar_t* file;
    };
    const Row rows[] = {
        {L"Game", L"Game"},
        {L"FPS: 1/2 <fast>", L"FPS_ 1_2 _fast_"},
        {L"a\\b*c?\"d|e", L"a_b_c__d_e"},
        {L"Tab\there", L"Tab_here"},
        {L"Ends. . ", L"Ends"},
        {L"...", L""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FileNameFor(row.name).Str(), std::wstring(row.file)) << CString(row.name).Str().size();
}

// An imported profile's name keeps the rules of a typed one; the file may hold any name.
TEST(ProfileImportNames, TheRulesOfATypedNameOrAFreeName)
{
    PrepareProgramEnvironment();
    CMirtConfig config;
    config.AddProfile(L"Game");
    const std::wstring longName(200, L'x');
    struct Row {
        std::wstring fromFile;
        const wchar_t* path;
        const wchar_t* kept;
    };
    // The rows follow the order of the fallbacks. Control characters are dropped, not replaced,
    // and 200 letters are cut to 20. If no name is left, the file's own name without its last
    // extension is taken, so night.v2.tkp gives night.v2. If that is empty too, as for ".tkp", the
    // fixed name for unnamed imports is used. A name that is taken gets a copy suffix, while one
    // that differs in letter case is kept.
    const Row rows[] = {
        {L"Racing", L"C:\\a\\racing.tkp", L"Racing"},
        {L"Line\r\nbreak\tand\x7F", L"C:\\a.tkp", L"Linebreakand"},
        {longName, L"C:\\a.tkp", L"xxxxxxxxxxxxxxxxxxxx"},
        {L"", L"C:\\saved\\night.v2.tkp", L"night.v2"},
        {L"\x01\x02", L"C:\\saved\\.tkp", profile_names::kUnnamedImport},
        {L"Game", L"C:\\a.tkp", L"Game00"},
        {L"game", L"C:\\a.tkp", L"game"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.fromFile.size()));
        // The profile is in the configuration under the file's name before its final name is asked
        // for, as in an import. The Racing row shows that its own entry does not count as taken:
        // it keeps the name although the configuration already holds it once.
        IMouseProfile* imported = config.AddProfile(row.fromFile.c_str());
        ASSERT_NE(imported, nullptr);
        EXPECT_EQ(profile_names::ImportedProfileName(config, *imported, row.path).Str(), std::wstring(row.kept));
        // Removed again so that each row meets a configuration with Game alone; otherwise an
        // earlier row's name could force a suffix on a later one.
        config.DeleteProfile(imported);
    }
}

TEST(ProfilePreviewTexts, ShortNameDetailAndTheCut)
{
    PrepareProgramEnvironment();  // English
    CMirtConfig config;
    // The cut applies to the whole text, not to the name alone: "Macro: " has 7 characters and 25
    // of the name follow, which makes 32, and three dots bring the result to 35.
    CMacro* macro = config.AddMacro(L"A macro with a name of forty characters");
    ASSERT_NE(macro, nullptr);
    AssignmentRecord byName;
    byName.function = BF_MACRO_BY_NAME;
    wcscpy_s(byName.target.name, macro->GetName());
    AssignmentRecord key;
    key.function = BF_SINGLE_KEY;
    // Two modifier bits are set together, to see that both are named, joined by plus signs, in
    // front of the key.
    key.target.key = {0x1E, 'A', 0x08 | 0x04};
    AssignmentRecord click;
    click.function = BF_CLICK;
    AssignmentRecord unknown;
    // A function number without a text gives an empty string, so the preview leaves the row blank
    // instead of failing.
    unknown.function = 99;
    struct Row {
        const AssignmentRecord* record;
        const wchar_t* text;
    };
    const Row rows[] = {
        {&byName, L"Macro: A macro with a name of fo..."},
        {&key, L"Single Key: Shift+Ctrl+A"},
        {&click, L"Click"},
        {&unknown, L""},
    };
    for (const Row& row : rows) {
        CString text = CMirtPreviewPopup::AssignmentText(*row.record, config);
        EXPECT_EQ(text.Str(), std::wstring(row.text));
    }
}

// --- The page and the preview, per model ------------------------------------------------------------------------

class ProfilePagePerModelDesktop : public ProfilePageDesktop, public ::testing::WithParamInterface<Model> {};

// The preview is modal, so everything that needs its window happens in the steps handed to
// ChooseFromRowMenu. They copy the texts of both views into local arrays while the popup is open;
// the comparison with the configuration comes after it has closed. From then on the preview
// pointer is good only for the null check and must not be dereferenced.
TEST_P(ProfilePagePerModelDesktop, ThePageAndThePreviewShowTheProfile)
{
    ASSERT_TRUE(Open(GetParam()));
    if (GetParam() == Model::ChargingDock) {
        // A fixed colour shows as a swatch in the preview (cycling hides it).
        m_config->SetLedEffect(0, 0, nullptr);
        m_config->SetLedColor(0, RGB(0xFF, 0x80, 0x00), nullptr);
    }
    CXListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(m_config->GetProfileCount()));
    IMouseProfile* current = m_config->GetCurrentProfile();
    // A row's key is the profile's index in the configuration. It can differ from the row's
    // position in the list, so a key goes to GetProfile and GetCheck, and a position to GetCell
    // and GetCellRect.
    int currentKey = list->GetSelectedRowKey();
    ASSERT_GE(currentKey, 0);
    EXPECT_EQ(m_config->GetProfile(static_cast<uint32_t>(currentKey)), current);
    EXPECT_EQ(list->GetCheck(currentKey, 0), 1) << "the current profile's row carries the mark";
    auto* strip = m_window->Bound<CDropdownListItem>(COLL_CURRENT_PROFILE, LIST_GLOBALPROFILELIST);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetCurSel(), currentKey);
    EXPECT_TRUE(
        SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(std::wstring(L"profiles_") + ModelFileName(GetParam()))));

    // The preview of the current profile, from the row menu; its texts read back from its items.
    CMirtPreviewPopup* preview = nullptr;
    std::array<CString, 2> firstTexts;
    std::array<std::array<CString, 12>, 2> shown;
    // The twelve preview texts have consecutive ids, so row 11 is TEXT_PREVIEW_01 + 11. The view
    // index picks the array: 0 for the view the popup opens with, 1 for the keypad.
    auto readTexts = [&](int view) {
        for (int row = 0; row < 12; ++row)
            shown[view][row] = TextOf(preview->m_items, TEXT_PREVIEW_01 + row);
    };
    ChooseFromRowMenu(
        currentKey, CProfilePage::kPreview,
        {[&] {
             preview = ObjectOf<CMirtPreviewPopup>(ShownPopup(m_window->GetSafeHwnd()));
             if (preview == nullptr)
                 return false;
             readTexts(0);
             ExpectCentredIn(WindowRect(preview->GetSafeHwnd()), WindowRect(m_window->GetSafeHwnd()));
             EXPECT_TRUE(SaveWindowPng(preview->GetSafeHwnd(),
                                       ScreenshotPath(std::wstring(L"preview_") + ModelFileName(GetParam()))));
             auto* chooser = static_cast<CDropdownListItem*>(
                 preview->m_items.FindTypedItem(LIST_GLOBAL_BASIC_COMMANDS, GUITYPE_COMBO));
             // This click opens the drop-down, and the step ends here; choosing from the list is a
             // step of its own because the list's window has to come up first.
             if (chooser != nullptr)
                 ClickAt(chooser->m_hWnd, POINT{40, 12});
             return true;
         },
         [&] {
             // The drop-down belongs to the preview, not to the main window, so it is looked up
             // from the preview's handle.
             HWND drop = ShownPopup(preview->GetSafeHwnd());
             HWND rows = drop != nullptr ? ::GetWindow(drop, GW_CHILD) : nullptr;
             if (rows == nullptr)
                 return false;
             // Index 2 is the third entry, clicked at y = 2 * 18 + 9 = 45; the next step checks
             // that this is the keypad view.
             ClickAt(rows, POINT{30, 2 * 18 + 9});
             return true;
         },
         [&] {
             // While the drop-down is still up the choice has not been completed, and reading now
             // could catch the texts of the former view.
             if (ShownPopup(preview->GetSafeHwnd()) != nullptr)
                 return false;
             readTexts(1);
             EXPECT_EQ(preview->ShownView(), CMirtPreviewPopup::VIEW_THUMB_KEYPAD);
             (void)SaveWindowPng(preview->GetSafeHwnd(),
                                 ScreenshotPath(std::wstring(L"preview_keypad_") + ModelFileName(GetParam())));
             CGUIItem* ok = preview->m_items.FindTypedItem(ItemIdOf(L"BUTTON_POPUP_OK"), GUITYPE_BUTTON);
             if (ok != nullptr)
                 ClickAt(preview->GetSafeHwnd(), CentreInParent(ok->m_hItemWnd));
             return true;
         }});
    ASSERT_NE(preview, nullptr) << "the preview opened";
    EXPECT_EQ(ShownPopup(m_window->GetSafeHwnd()), nullptr) << "OK closed it";

    for (int row : {0, 1, 2, 3, 4, 10, 11}) {
        // Maps a row of the top view to its button number: rows 0 to 4 are buttons 1 to 5, rows 10
        // and 11 are buttons 12 and 13. The zeros fill the rows in between, which this loop leaves
        // out and the next one expects to be empty.
        static constexpr int kButtons[] = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 12, 13};
        AssignmentRecord record;
        m_config->GetButtonAssignment(record, kButtons[row], current);
        EXPECT_EQ(shown[0][row], CMirtPreviewPopup::AssignmentText(record, *m_config)) << "top view row " << row;
        EXPECT_FALSE(shown[0][row].IsEmpty());
    }
    for (int row = 5; row < 10; ++row)
        EXPECT_TRUE(shown[0][row].IsEmpty());
    for (int row = 0; row < 12; ++row) {
        AssignmentRecord record;
        // The keypad view shows the key table's entries from index 14 on, so rows 0 to 11 stand
        // for entries 14 to 25. A change in the table's order has to be followed here.
        m_config->GetKeyAssignment(record, g_thumbKeyIdsKeypad.at(14 + row), current);
        EXPECT_EQ(shown[1][row], CMirtPreviewPopup::AssignmentText(record, *m_config)) << "keypad row " << row;
    }
    EXPECT_FALSE(m_window->IsChanged()) << "the preview changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Models, ProfilePagePerModelDesktop,
                         ::testing::Values(Model::WirelessMouse, Model::ChargingDock, Model::WiredMouse),
                         [](const auto& info) {
                             // GoogleTest appends this to the test's name, so each value needs its
                             // own text, made of letters and digits.
                             return std::string(info.param == Model::WirelessMouse  ? "Wireless"
                                                : info.param == Model::ChargingDock ? "Dock"
                                                                                    : "Wired");
                         });

// --- Limits -----------------------------------------------------------------------------------------------------

TEST_F(ProfilePageDesktop, TheTwentyFirstProfileIsRefusedWithTheLimitWarning)
{
    if (!PopupLayoutsPresent())
        GTEST_SKIP() << "the program's popup layouts are not in the program folder yet";
    ASSERT_TRUE(Open(Model::WirelessMouse));
    // Filled through the configuration, which is quicker than twenty name popups. The count goes
    // into the name and grows with each round, so the added names differ from one another: Extra5,
    // then Extra6.
    while (m_config->GetProfileCount() < IMouseConfig::kMaxProfiles)
        ASSERT_NE(m_config->AddProfile((L"Extra" + std::to_wstring(m_config->GetProfileCount())).c_str()), nullptr);
    // The profiles were added behind the page's back, so its list has to be filled again before
    // the row count can match.
    m_window->Profiles().FillProfileList();
    CString heading;
    bool warned = false;
    CStepScript script({[&] {
                           HWND popup = ShownPopup(m_window->GetSafeHwnd());
                           auto* panel = ObjectOf<CGUIPanel>(popup);
                           if (panel == nullptr)
                               return false;
                           // The script's own result is not looked at below, so this flag is what
                           // tells a warning that came up from one that did not.
                           warned = true;
                           heading = TextOf(panel->m_items, TEXT_WARNDLG_HEADING);
                           if (CGUIItem* ok =
                                   panel->m_items.FindTypedItem(ItemIdOf(L"BUTTON_POPUP_OK"), GUITYPE_BUTTON))
                               ClickAt(popup, CentreInParent(ok->m_hItemWnd));
                           return true;
                       }},
                       PopupScriptOptions());
    Click(PageItem(BUTTON_NEWPROFILE));
    script.Run();
    PumpFor(300);
    EXPECT_TRUE(warned);
    EXPECT_EQ(heading.Str(), std::wstring(L"New profile")) << "the limit warning is headed by what was refused";
    EXPECT_EQ(m_config->GetProfileCount(), IMouseConfig::kMaxProfiles);
    EXPECT_EQ(List()->GetItemCount(), static_cast<int>(IMouseConfig::kMaxProfiles));
}

}  // namespace

namespace {

// --- Creating, renaming, copying and deleting, as a user does it ------------------------------------------------

// The row of the profile with that name; -1 when none.
int RowNamed(CXListCtrl& list, const wchar_t* name)
{
    // Returns the row's position, not its key, though the text is looked up by key. Callers that
    // need the profile's index must go on to GetCell(row, 0)->rowKey.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCellText(list.GetCell(row, 0)->rowKey) == name)
            return row;
    return -1;
}

constexpr int BUTTON_POPUP_OK = ItemIdOf(L"BUTTON_POPUP_OK");
constexpr int BUTTON_DELETEPROFILE = ItemIdOf(L"BUTTON_DELETEPROFILE");
constexpr int BUTTON_EXPORTPROFILE = ItemIdOf(L"BUTTON_EXPORTPROFILE");
constexpr int BUTTON_IMPORTPROFILE = ItemIdOf(L"BUTTON_IMPORTPROFILE");

// Opens the page on the wireless mouse before each test. Without the popup layouts the test is
// skipped in SetUp, so its body does not run against popups that cannot open.
class ProfileOperationsDesktop : public ProfilePageDesktop {
protected:
    void SetUp() override
    {
        if (!PopupLayoutsPresent())
            GTEST_SKIP() << "the program's popup layouts are not in the program folder yet";
        ASSERT_TRUE(Open(Model::WirelessMouse));
    }
    HWND Main() const { return m_window->GetSafeHwnd(); }
    // Clicks the page's button while the script answers what it opens; false when the script gave up.
    bool ClickAnswering(int buttonId, std::vector<CStepScript::Step> steps)
    {
        return ClickItemAnswering(PageItem(buttonId), std::move(steps));
    }
    void SelectRow(int row)
    {
        // Clicks in column 2 on purpose: a click in column 0 makes the profile current and one in
        // column 4 toggles auto-switch, while here the row is just to be selected.
        RECT cell;
        ASSERT_TRUE(List()->GetCellRect(row, 2, &cell));
        ClickAt(List()->m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        PumpFor(300);
    }
    static bool Contains(const std::vector<std::wstring>& names, const wchar_t* name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// Follows one profile through its whole life, checking after each Apply that the device agrees
// with the window. The parts build on each other: the copy needs the renamed profile, the
// switching button needs the id the copy gets when it is written, and the delete has to clear that
// button as well.
TEST_F(ProfileOperationsDesktop, CreateRenameCopyApplyThenDelete)
{
    const uint32_t before = m_config->GetProfileCount();
    ASSERT_TRUE(ClickAnswering(BUTTON_NEWPROFILE, {TypeName(Main(), L"Racing")}));
    ASSERT_EQ(m_config->GetProfileCount(), before + 1);
    EXPECT_EQ(m_config->GetCurrentProfile()->GetName().Str(), L"Racing") << "the new profile is current";
    int row = RowNamed(*List(), L"Racing");
    ASSERT_GE(row, 0);
    EXPECT_EQ(List()->GetSelectedRowKey(), List()->GetCell(row, 0)->rowKey);

    // A case variant of its own name is a new name; another profile's exact name is refused.
    ChooseFromRowMenu(row, CProfilePage::kRename, {TypeName(Main(), L"RACING", true)});
    EXPECT_EQ(m_config->GetProfile(static_cast<uint32_t>(List()->GetCell(row, 0)->rowKey))->GetName().Str(), L"RACING");
    // Two popups answer a taken name: the first step types it, the second presses OK on the
    // warning and keeps its text. The row must still read RACING afterwards.
    CString refused;
    const std::wstring first = m_config->GetProfile(0)->GetName().Str();
    ChooseFromRowMenu(row, CProfilePage::kRename,
                      {TypeName(Main(), first, true), Press(Main(), BUTTON_POPUP_OK, &refused)});
    EXPECT_EQ(m_config->GetProfile(static_cast<uint32_t>(List()->GetCell(row, 0)->rowKey))->GetName().Str(), L"RACING");
    EXPECT_NE(refused.Find(first.c_str()), -1) << "the duplicate warning names the profile";

    ChooseFromRowMenu(row, CProfilePage::kCopy);
    // The copy follows the naming rule tested above: RACING is short enough to stay whole and 00
    // is free. The copy also becomes the current profile.
    EXPECT_EQ(m_config->GetCurrentProfile()->GetName().Str(), L"RACING00");
    ASSERT_TRUE(Apply());
    std::vector<std::wstring> names = DeviceProfileNames();
    EXPECT_TRUE(Contains(names, L"RACING"));
    EXPECT_TRUE(Contains(names, L"RACING00"));
    EXPECT_EQ(names.size(), static_cast<size_t>(m_config->GetProfileCount()));

    // A button of the first profile switches to the copy (it has an id now that it is written).
    IMouseProfile* copy = m_config->FindProfileByExactName(L"RACING00");
    ASSERT_NE(copy, nullptr);
    AssignmentRecord toCopy;
    toCopy.function = BF_PROFILE;
    ObjectId copyId;
    copy->GetId(copyId);
    ASSERT_FALSE(copyId.IsZero());
    toCopy.SetTargetId(copyId);
    ASSERT_TRUE(m_config->SetButtonAssignment(4, toCopy, m_config->GetProfile(0)));
    // The assignment went straight into the configuration, so the window has to be told; Apply's
    // wait for the changed flag to clear means something only if the flag was set.
    m_window->MarkDirty();
    ASSERT_TRUE(Apply());
    ASSERT_EQ(DeviceProfileSwitches(0), 1);

    // Delete the copy: confirmed, written, gone from the device and from the button.
    SelectRow(RowNamed(*List(), L"RACING00"));
    ASSERT_TRUE(ClickAnswering(BUTTON_DELETEPROFILE, {Press(Main(), BUTTON_POPUP_OK)}));
    // Looked up by name, since the profile is gone from the configuration and the copy pointer
    // from above must not be used any more.
    EXPECT_EQ(m_config->FindProfileByExactName(L"RACING00"), nullptr);
    ASSERT_NE(m_config->GetCurrentProfile(), nullptr);
    ASSERT_TRUE(Apply());
    names = DeviceProfileNames();
    EXPECT_FALSE(Contains(names, L"RACING00"));
    EXPECT_TRUE(Contains(names, L"RACING"));
    AssignmentRecord button4;
    // The button is checked on both sides: here in the configuration, then as a count of switch
    // records on the device. A reference left on one side alone would otherwise go unnoticed.
    m_config->GetButtonAssignment(button4, 4, m_config->GetProfile(0));
    EXPECT_NE(button4.function, BF_PROFILE) << "the button that switched to it has its default back";
    EXPECT_EQ(DeviceProfileSwitches(0), 0) << "and no button of the device's first profile switches profiles";

    // The first profile stays.
    SelectRow(0);
    CString disallowed;
    // The same single OK as for the confirmed delete, but this popup is a refusal. What tells them
    // apart is that profile 0 is still there and the text names it.
    ASSERT_TRUE(ClickAnswering(BUTTON_DELETEPROFILE, {Press(Main(), BUTTON_POPUP_OK, &disallowed)}));
    EXPECT_EQ(m_config->GetProfile(0)->GetName().Str(), first);
    EXPECT_NE(disallowed.Find(first.c_str()), -1);
}

// Two popups come in turn: the name popup is confirmed with nothing typed, then the warning is
// closed with OK. The count must stay as it was, so a profile created first and rejected later
// would be caught.
TEST_F(ProfileOperationsDesktop, ANewProfileWithoutANameIsRefusedWithItsWarning)
{
    const uint32_t before = m_config->GetProfileCount();
    CString heading;
    ASSERT_TRUE(ClickAnswering(BUTTON_NEWPROFILE, {TypeName(Main(), L""), Press(Main(), BUTTON_POPUP_OK, &heading)}));
    EXPECT_EQ(heading.Str(), L"No name given");
    EXPECT_EQ(m_config->GetProfileCount(), before);
}

// Each way the window offers to make a profile current, as a user takes it; the device has it active once applied.
TEST_F(ProfileOperationsDesktop, EveryWayOfMakingAProfileCurrentReachesTheDevice)
{
    CXListCtrl* list = List();
    // The rows taken below are 1, 2, 3 and 1 again, so four rows are the least that give
    // neighbouring ways different targets.
    ASSERT_GE(list->GetItemCount(), 4);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and this
    // lambda has to return a point. A failed lookup leaves the zeroed rectangle and marks the test
    // as failed.
    auto cellCentre = [&](int row, int column) {
        RECT cell{};
        EXPECT_TRUE(list->GetCellRect(row, column, &cell));
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    };
    struct Way {
        const char* name;
        std::function<void(int row)> take;
    };
    const Way ways[] = {
        {"the row menu's Set Active", [&](int row) { ChooseFromRowMenu(row, CProfilePage::kSetActive); }},
        {"a double click on the row",
         [&](int row) {
             // xdotool moves the pointer in screen coordinates, hence the conversion. Both clicks
             // go out in one command, 80 ms apart, because two separate calls could be too far
             // apart to count as a double click.
             POINT centre = cellCentre(row, 2);
             ::ClientToScreen(list->m_hWnd, &centre);
             (void)RunXdotool(L"mousemove " + std::to_wstring(centre.x) + L" " + std::to_wstring(centre.y) +
                              L" sleep 0.15 click --repeat 2 --delay 80 1");
             PumpFor(500);
         }},
        {"the current column's check box",
         [&](int row) {
             ClickAt(list->m_hWnd, cellCentre(row, 0));
             PumpFor(400);
         }},
        {"the current-profile drop-down",
         [&](int row) {
             // This way starts from the button page, where the strip is used, and returns to the
             // profile page at its end so that the next way finds the list on show.
             Click(Item(COLL_MAIN, BUTTON_ASSIGNBUTTONS));
             auto* strip = m_window->Bound<CDropdownListItem>(COLL_CURRENT_PROFILE, LIST_GLOBALPROFILELIST);
             ASSERT_NE(strip, nullptr);
             const int key = list->GetCell(row, 0)->rowKey;
             CStepScript script({[&] {
                                    HWND drop = ShownPopup(Main());
                                    HWND rows = drop != nullptr ? ::GetWindow(drop, GW_CHILD) : nullptr;
                                    if (rows == nullptr)
                                        return false;
                                    // The drop-down lists the profiles by index, so the key and
                                    // not the row gives the height: key 1 is clicked at y = 27,
                                    // key 3 at y = 63.
                                    ClickAt(rows, POINT{30, key * 18 + 9});
                                    return true;
                                }},
                                PopupScriptOptions());
             ClickAt(strip->m_hWnd, POINT{40, 12});
             EXPECT_TRUE(script.Run());
             PumpFor(400);
             Click(Item(COLL_MAIN, BUTTON_MANAGEPROFILES));
         }},
    };
    int row = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        row = row % (list->GetItemCount() - 1) + 1;  // rows 1, 2, 3, 1: never the current one
        IMouseProfile* wanted = m_config->GetProfile(static_cast<uint32_t>(list->GetCell(row, 0)->rowKey));
        // Keeps the check below from passing for nothing: if the wanted profile were current
        // already, a way that does nothing would look right.
        ASSERT_NE(wanted, m_config->GetCurrentProfile());
        way.take(row);
        EXPECT_EQ(m_config->GetCurrentProfile(), wanted);
        EXPECT_EQ(list->GetCheck(list->GetCell(row, 0)->rowKey, 0), 1) << "its row carries the mark";
        ASSERT_TRUE(Apply());
        EXPECT_EQ(DeviceActiveProfileName(), wanted->GetName().Str());
    }
}

// Restore defaults from a row's menu, confirmed: the profile's lights are the factory's again on the device.
TEST_F(ProfileOperationsDesktop, RestoreDefaultsOnARowPutsTheFactoryLightsBackOnTheDevice)
{
    // The selected row is the current profile's after the page opens. Its key serves as the device
    // index too, as both sides hold the profiles in the same order.
    const int row = List()->GetNextItem(-1, LVNI_SELECTED);
    const auto index = static_cast<DWORD>(List()->GetCell(row, 0)->rowKey);
    IMouseProfile* current = m_config->GetCurrentProfile();
    const std::vector<std::wstring> factory = DeviceLights(index);
    m_config->SetLedBrightness(0, 40, current);
    m_window->MarkDirty();
    ASSERT_TRUE(Apply());
    // Proves that the edit reached the device. Without it, the final comparison would also hold if
    // neither the brightness nor the restore had been written.
    ASSERT_NE(DeviceLights(index), factory);

    ChooseFromRowMenu(row, CProfilePage::kRestoreDefault, {Press(Main(), BUTTON_POPUP_OK)});
    // Restoring changes the configuration and leaves the window with something to apply; the
    // device gets the defaults with the Apply that follows.
    EXPECT_TRUE(m_window->IsChanged());
    ASSERT_TRUE(Apply());
    EXPECT_EQ(DeviceLights(index), factory);
}

// The profile page's on-screen display check sets the flag of every profile, as the tray reads it.
TEST_F(ProfileOperationsDesktop, TheProfileDisplayCheckReachesEveryProfileOnTheDevice)
{
    constexpr int BUTTON_ENABLE_PROFILE_OSD = ItemIdOf(L"BUTTON_ENABLE_PROFILE_OSD");
    auto* check = static_cast<CBitmapBtn*>(PageItem(BUTTON_ENABLE_PROFILE_OSD));
    ASSERT_NE(check, nullptr);
    // Two rounds cover both directions whatever the starting state: the first switches to the
    // opposite and the second back, so a flag that is merely stuck at one value fails in one of
    // them.
    for (int round = 0; round < 2; ++round) {
        const bool wanted = check->GetCheck() == 0;
        SCOPED_TRACE(wanted);
        Click(check);
        EXPECT_EQ(check->GetCheck() != 0, wanted);
        ASSERT_TRUE(Apply());
        // A new device manager in each round makes the tray's side read the settings after this
        // round's Apply, and not reuse what it may have read in the last one.
        CDeviceManager tray;
        std::vector<_Profile_Setting_> settings;
        ASSERT_TRUE(tray.GetAllProfileSettings(settings));
        ASSERT_EQ(settings.size(), static_cast<size_t>(m_config->GetProfileCount()));
        for (const _Profile_Setting_& setting : settings)
            EXPECT_EQ(setting.profileOsd != 0, wanted) << setting.name.Str().size();
    }
}

// The points of a rectangle of the window's client area (every 4th pixel) whose colour on the screen is not that.
int PointsNotOfColour(HWND window, const RECT& area, COLORREF colour)
{
    // The screen's device context is read, not the window's, so the count covers what is really on
    // show, including pixels left over from earlier drawing.
    HDC screen = ::GetDC(nullptr);
    int others = 0;
    // An area of 200 by 18 pixels is sampled at 50 by 5 points, 250 in all. A point off the screen
    // gives CLR_INVALID, which counts as another colour.
    for (LONG y = area.top; y < area.bottom; y += 4)
        for (LONG x = area.left; x < area.right; x += 4) {
            POINT point{x, y};
            ::ClientToScreen(window, &point);
            others += ::GetPixel(screen, point.x, point.y) != colour ? 1 : 0;
        }
    ::ReleaseDC(nullptr, screen);
    return others;
}

TEST_F(ProfileOperationsDesktop, ADeletedProfileLeavesNothingOfItsRowOnTheScreen)
{
    ASSERT_TRUE(ClickAnswering(BUTTON_NEWPROFILE, {TypeName(Main(), L"Racing")}));
    CXListCtrl* list = List();
    const int row = RowNamed(*list, L"Racing");
    // The row has to be the last one: with rows below it, the delete would move them up into the
    // rectangle and the check for an empty area could not hold.
    ASSERT_EQ(row, list->GetItemCount() - 1) << "a new profile's row is the last";
    RECT rowRect{};
    ASSERT_TRUE(list->GetItemRect(row, &rowRect, LVIR_BOUNDS));
    PumpFor(300);
    // Shows that the sampling sees the row at all; a count of 0 here would make the 0 after the
    // delete worthless.
    ASSERT_GT(PointsNotOfColour(list->m_hWnd, rowRect, list->m_crBack), 0) << "the row shows before the delete";

    ASSERT_TRUE(ClickAnswering(BUTTON_DELETEPROFILE, {Press(Main(), BUTTON_POPUP_OK)}));
    ASSERT_EQ(m_config->FindProfileByExactName(L"Racing"), nullptr);
    ASSERT_EQ(list->GetItemCount(), row);
    PumpFor(300);
    // The rectangle was taken before the delete, since the row can no longer be asked for it. It
    // lies in client coordinates and stays usable as long as the list has not scrolled.
    EXPECT_EQ(PointsNotOfColour(list->m_hWnd, rowRect, list->m_crBack), 0) << "where the row was, the list is empty";
    (void)SaveWindowPng(Main(), ScreenshotPath(L"profiles_after_delete"));
    // Keys are profile indexes, so after the delete they run from 0 to the count less one without
    // a gap. The sum catches two marks as well as none.
    int marked = 0;
    for (int key = 0; key < list->GetItemCount(); ++key)
        marked += list->GetCheck(key, 0) == 1 ? 1 : 0;
    EXPECT_EQ(marked, 1) << "one row is marked current";
}

// The new profile's lights are written as they are on the profiles the mouse came with, not left black or dark.
TEST_F(ProfileOperationsDesktop, ANewProfileHasTheLightsOfTheProfilesTheMouseCameWith)
{
    // Read from profile 0 before anything is created, so the expected lights are the device's own
    // and not values written into the test.
    const std::vector<std::wstring> factory = DeviceLights(0);
    ASSERT_EQ(factory.size(), 3u) << "scroll wheel, glow and recording lights";
    ASSERT_TRUE(ClickAnswering(BUTTON_NEWPROFILE, {TypeName(Main(), L"Racing")}));
    ASSERT_TRUE(Apply());
    const std::vector<std::wstring> names = DeviceProfileNames();
    // The names come in device order, so the distance from the start is the profile's index there:
    // found at the fifth place, it is index 4.
    const auto racing = std::find(names.begin(), names.end(), L"Racing");
    ASSERT_NE(racing, names.end());
    EXPECT_EQ(DeviceLights(static_cast<DWORD>(racing - names.begin())), factory);
}

// --- Files ------------------------------------------------------------------------------------------------------

std::wstring TempProfileFile(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // The process id keeps test runs at the same time from writing each other's files.
    // GetTempPathW ends its result with a backslash, so the name follows directly.
    return std::wstring(folder) + L"vesk-profiles-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::vector<uint8_t> ReadBytes(const std::wstring& path)
{
    // A file that is missing or cannot be opened gives the same empty result as an empty file, so
    // callers can test for content but cannot tell these cases apart. The last resize cuts the
    // buffer to what was really read.
    std::vector<uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    // CREATE_ALWAYS empties an existing file, so a shorter content leaves no tail of a longer one.
    // With no bytes the file is still created, which the case of the empty file needs.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// What the file dialog the window shows offers: its folder and the name in its file name box; then it is
// cancelled.
CStepScript::Step ReadFileDialog(HWND main, std::wstring& folder, std::wstring& name)
{
    // The step keeps references to both strings and fills them when it runs, so they must outlive
    // the script.
    return [main, &folder, &name] {
        HWND dialog = ShownPopup(main);
        // The program's own popups are panels and a file dialog is not, so a panel still on show
        // means the dialog is not up yet.
        if (dialog == nullptr || ObjectOf<CGUIPanel>(dialog) != nullptr)
            return false;
        wchar_t text[MAX_PATH] = {};
        ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(text));
        // Copied out at once, because the same buffer takes the file name next.
        folder = text;
        ::GetDlgItemTextW(dialog, cmb13, text, MAX_PATH);
        name = text;
        return ClickWindow(::GetDlgItem(dialog, IDCANCEL));
    };
}

std::wstring DocumentsPath()
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)))
        folder = path;
    // SHGetKnownFolderPath wants its result freed whether it succeeded or not, and CoTaskMemFree
    // accepts null. After a failure the folder stays empty.
    CoTaskMemFree(path);
    return folder;
}

// After an application was linked (its dialog ends in the system folder), the export still starts in the user's
// documents with the profile's name, and the program's current folder is where it was.
TEST_F(ProfileOperationsDesktop, ExportOffersTheProfilesNameInTheDocumentsFolder)
{
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    const int row = List()->GetNextItem(-1, LVNI_SELECTED);
    ChooseFromRowMenu(row, L"$AssignApplication", {ChooseFile(Main(), L"C:\\windows\\system32\\notepad.exe")});
    IMouseProfile* current = m_config->GetCurrentProfile();
    ASSERT_EQ(current->GetAppFileName().Str(), L"notepad.exe");
    wchar_t after[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, after);
    // A file dialog can change the process's current folder to the one it ends in, which would
    // shift each relative path used afterwards.
    EXPECT_STREQ(after, before) << "choosing the application moved the program's current folder";

    std::wstring folder, name;
    ASSERT_TRUE(ClickAnswering(BUTTON_EXPORTPROFILE, {ReadFileDialog(Main(), folder, name)}));
    EXPECT_EQ(folder, DocumentsPath());
    EXPECT_EQ(name, current->GetName().Str() + L".tkp");
    // The same two strings are filled again by the second dialog. The import has no name to
    // suggest, so the name box must now be empty where the export left the profile's name.
    ASSERT_TRUE(ClickAnswering(BUTTON_IMPORTPROFILE, {ReadFileDialog(Main(), folder, name)}));
    EXPECT_EQ(folder, DocumentsPath()) << "the import starts there too";
    EXPECT_EQ(name, L"");
}

// Runs in three parts that share one exported file: a profile with known settings is exported, the
// file is imported and compared setting by setting, and damaged variants of it are refused. A
// launch record is put on the device before the export, behind the configuration's back, to see
// that an import does not bring it in.
TEST_F(ProfileOperationsDesktop, ExportedProfileImportsWithItsSettingsAndBadFilesAddNothing)
{
    IMouseProfile* source = m_config->GetCurrentProfile();
    m_config->SetStageDpi(2, 2500, source);
    m_config->SetLedBrightness(0, 40, source);
    AssignmentRecord doubleClick;
    doubleClick.function = BF_DOUBLE_CLICK;
    ASSERT_TRUE(m_config->SetButtonAssignment(4, doubleClick, source));
    m_window->MarkDirty();
    ASSERT_TRUE(Apply());

    // The device holds a button that launches a program: a file can carry such a record.
    uint32_t sourceIndex = 0;
    // The source is found by its pointer, and its position in the configuration is then used as
    // the index on the device. This needs both sides to be in step, which the Apply before has
    // seen to.
    for (uint32_t k = 0; k < m_config->GetProfileCount(); ++k)
        if (m_config->GetProfile(k) == source)
            sourceIndex = k;
    ASSERT_TRUE(PutLaunchRecordOnDevice(sourceIndex));
    ASSERT_EQ(DeviceButtonRecords(sourceIndex, kAssignLaunch), 1);

    const std::wstring exported = TempProfileFile(L"export.tkp");
    // Removes a leftover from an earlier run, so the bytes read below can come from this export
    // alone and no question about overwriting gets in the way.
    DeleteFileW(exported.c_str());
    SelectRow(List()->FindRow(static_cast<int>(sourceIndex)));
    ASSERT_TRUE(ClickAnswering(BUTTON_EXPORTPROFILE, {ChooseFile(Main(), exported)}));
    ASSERT_FALSE(ReadBytes(exported).empty()) << "the device wrote the file";

    const uint32_t before = m_config->GetProfileCount();
    // The source keeps its name: the import is named as a copy would be.
    const CString importedName = profile_names::CopyNameFor(*m_config, source->GetName());
    ASSERT_TRUE(ClickAnswering(BUTTON_IMPORTPROFILE, {ChooseFile(Main(), exported)}));
    ASSERT_EQ(m_config->GetProfileCount(), before + 1);
    // A new profile goes to the end, so the old count is its index: with 5 profiles before, the
    // import is index 5.
    IMouseProfile* imported = m_config->GetProfile(before);
    EXPECT_EQ(imported->GetName(), importedName);
    EXPECT_EQ(m_config->GetStageDpi(2, imported), 2500u);
    EXPECT_EQ(m_config->GetLedBrightness(0, imported), 40u);
    AssignmentRecord record;
    m_config->GetButtonAssignment(record, 4, imported);
    EXPECT_EQ(record.function, BF_DOUBLE_CLICK);
    EXPECT_EQ(List()->GetItemCount(), static_cast<int>(before + 1));
    // Covers each button number the preview's top view shows, since a launch record could turn up
    // on another button than the one set above.
    for (int button : {1, 2, 3, 4, 5, 12, 13}) {
        m_config->GetButtonAssignment(record, button, imported);
        EXPECT_NE(record.function, BF_LAUNCH) << "the configuration takes no launch record from a file";
    }
    ASSERT_TRUE(Apply());
    EXPECT_EQ(DeviceButtonRecords(before, kAssignLaunch), 0) << "nor does the device keep one once written";
    const size_t deviceCount = DeviceProfileNames().size();
    ASSERT_EQ(deviceCount, static_cast<size_t>(before + 1));

    // Files that are not a profile of this program: each refused with the warning, nothing added anywhere.
    const std::vector<uint8_t> good = ReadBytes(exported);
    // Copies the good file and replaces one byte, so a refusal can be put down to that byte. The
    // positions used below need an export of at least nine bytes.
    auto changed = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct BadFile {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each changed value is sure to differ from the original: an XOR with a nonzero value flips at
    // least one bit, and adding 1 wraps 255 to 0 in the cast to a byte.
    const BadFile bad[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"another kind of file", changed(4, static_cast<uint8_t>(good[4] ^ 0x01))},
        {"another version", changed(8, static_cast<uint8_t>(good[8] + 1))},
        {"a damaged byte", changed(good.size() - 5, static_cast<uint8_t>(good[good.size() - 5] ^ 0xFF))},
    };
    // Kept to see that a refused import does not change which profile is current, on top of adding
    // none to the configuration, the list or the device.
    IMouseProfile* current = m_config->GetCurrentProfile();
    for (const BadFile& file : bad) {
        SCOPED_TRACE(file.what);
        const std::wstring path = TempProfileFile(L"bad.tkp");
        WriteBytes(path, file.bytes);
        CString warning;
        ASSERT_TRUE(
            ClickAnswering(BUTTON_IMPORTPROFILE, {ChooseFile(Main(), path), Press(Main(), BUTTON_POPUP_OK, &warning)}));
        EXPECT_EQ(warning.Str(), L"Import profile") << "the refusal is shown";
        EXPECT_EQ(m_config->GetProfileCount(), before + 1);
        EXPECT_EQ(m_config->GetCurrentProfile(), current);
        EXPECT_EQ(List()->GetItemCount(), static_cast<int>(before + 1));
        EXPECT_EQ(DeviceProfileNames().size(), deviceCount);
        DeleteFileW(path.c_str());
    }
    DeleteFileW(exported.c_str());
}

// An import whose read of the imported profile fails leaves nothing on the mouse: the user is told, and the next
// import is taken (the mouse and the window still have the same profiles).
TEST_F(ProfileOperationsDesktop, AnImportThatFailsLeavesNothingOnTheMouseAndTheNextIsTaken)
{
    ComPtr<IDevSimControl> control;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                           control.GetVoidAddress())));
    const std::wstring exported = TempProfileFile(L"again.tkp");
    DeleteFileW(exported.c_str());
    SelectRow(0);
    ASSERT_TRUE(ClickAnswering(BUTTON_EXPORTPROFILE, {ChooseFile(Main(), exported)}));
    const uint32_t before = m_config->GetProfileCount();
    // Window and device are counted separately, because a failed import could leave a profile on
    // one side and not on the other.
    const size_t onDevice = DeviceProfileNames().size();

    // The import reads the profile's name on its way in, so a failing GetName makes it fail. The
    // failure is cleared right after the attempt, or it could spoil the second import and the
    // device reads of this test.
    ASSERT_TRUE(SUCCEEDED(control->SetFailure(L"IDeviceProfile::GetName", 1)));
    CString warning;
    ASSERT_TRUE(
        ClickAnswering(BUTTON_IMPORTPROFILE, {ChooseFile(Main(), exported), Press(Main(), BUTTON_POPUP_OK, &warning)}));
    (void)control->ClearFailures();
    EXPECT_FALSE(warning.IsEmpty()) << "the failure is shown";
    EXPECT_EQ(m_config->GetProfileCount(), before);
    EXPECT_EQ(DeviceProfileNames().size(), onDevice) << "nothing was left on the mouse";

    // The file and the dialog step are the same as before, so the cleared failure is the one
    // difference from the refused attempt.
    ASSERT_TRUE(ClickAnswering(BUTTON_IMPORTPROFILE, {ChooseFile(Main(), exported)})) << "no popup refuses it";
    EXPECT_EQ(m_config->GetProfileCount(), before + 1);
    // The device has the imported profile before Apply: the import itself puts it there. The count
    // after Apply shows that it is not written a second time.
    EXPECT_EQ(DeviceProfileNames().size(), onDevice + 1);
    ASSERT_TRUE(Apply());
    EXPECT_EQ(DeviceProfileNames().size(), static_cast<size_t>(m_config->GetProfileCount()));
    DeleteFileW(exported.c_str());
}

// Restore defaults from the row menu on a profile that is not current: its lights are the defaults the next Apply
// writes, also when they were edited (and not applied) while it was current.
TEST_F(ProfileOperationsDesktop, RestoredDefaultsOfAnotherProfileAreWhatApplyWritesForItsLights)
{
    ComPtr<IDevSimControl> control;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                           control.GetVoidAddress())));
    // The lighting page edits the current profile, so this has to be profile 0 for the click below
    // to change the one that is restored later.
    ASSERT_EQ(m_config->GetCurrentProfile(), m_config->GetProfile(0));
    Click(Item(COLL_MAIN, BUTTON_LIGHTINGMAINTENANCE));
    Click(m_window->Collection(COLL_LIGHTING_MAINTENANCE).FindItem(ItemIdOf(L"VESKDRAV_COLOR_ON")));
    ASSERT_EQ(m_config->GetLedEffect(0, m_config->GetProfile(0)), 0u) << "a fixed colour";
    Click(Item(COLL_MAIN, BUTTON_MANAGEPROFILES));
    // No Apply comes before this switch, so the colour edit is still pending for profile 0 when
    // its defaults are restored. FindRow turns the key into the row position the menu helper
    // needs.
    ChooseFromRowMenu(List()->FindRow(1), CProfilePage::kSetActive);
    ASSERT_EQ(m_config->GetCurrentProfile(), m_config->GetProfile(1));

    ChooseFromRowMenu(List()->FindRow(0), CProfilePage::kRestoreDefault, {Press(Main(), BUTTON_POPUP_OK)});
    EXPECT_EQ(m_config->GetLedEffect(0, m_config->GetProfile(0)), kEffectSpectrum);
    ASSERT_TRUE(Apply());
    // Read from the device's side, where a stale edit written over the defaults would show. The
    // configuration is checked as well, so the two cannot disagree without notice.
    EXPECT_EQ(ReadDeviceView(control.Get(), Model::WirelessMouse, 0).Effect(kLedScrollWheel), kEffectSpectrum)
        << "the factory effect, not the edit from before";
    EXPECT_EQ(m_config->GetLedEffect(0, m_config->GetProfile(0)), kEffectSpectrum);
}

}  // namespace

// --- What the tray program makes of it --------------------------------------------------------------------------

namespace {

// The tray's popup menu as its resource holds it: the configurator entry, twenty profile items, a separator and
// "Close Tray Icon".
std::vector<std::wstring> TrayMenuProfiles(const std::vector<CString>& names, const CString& active)
{
    HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, ID_LOAD_CONFIGURATOR, L"Load");
    // Twenty placeholders with consecutive ids, which FillTrayMenu has to rename or remove. With 6
    // profiles, 6 items may be left.
    for (UINT i = 0; i < 20; ++i)
        AppendMenuW(popup, MF_STRING, ID_PROFILE1 + i, L"Profile");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, ID_CLOSE_TRAY_ICON, L"Close Tray Icon");
    FillTrayMenu(popup, names, active, nullptr, L"$LoadVeskDravConfigurator");
    std::vector<std::wstring> profiles;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        UINT id = GetMenuItemID(popup, i);
        // Picks the profile items by id and skips the others, so the result keeps the menu's order
        // and its size is the number of profiles on offer.
        if (id < ID_PROFILE1 || id >= ID_PROFILE1 + 20)
            continue;
        wchar_t text[64] = {};
        GetMenuStringW(popup, i, text, 64, MF_BYPOSITION);
        profiles.push_back(text);
    }
    DestroyMenu(popup);
    return profiles;
}

// Goes from the window to the tray: the link and auto-switch are set on the page and applied, then
// the tray's own code reads them from the device and decides. Auto-switch is tried first without
// an application, so the same click on the same box is seen refused and later accepted.
TEST_F(ProfileOperationsDesktop, TheTrayListsTheProfilesAndSwitchesToTheLinkedOneWhenItsProgramIsInFront)
{
    ASSERT_TRUE(ClickAnswering(BUTTON_NEWPROFILE, {TypeName(Main(), L"Flight")}));
    IMouseProfile* flight = m_config->FindProfileByExactName(L"Flight");
    ASSERT_NE(flight, nullptr);
    const int row = RowNamed(*List(), L"Flight");
    const int key = List()->GetCell(row, 0)->rowKey;
    RECT check;
    ASSERT_TRUE(List()->GetCellRect(row, 4, &check));
    const POINT checkCentre{(check.left + check.right) / 2, (check.top + check.bottom) / 2};
    // Without an application, auto-switch is refused with its warning and the box stays clear.
    CString warning;
    {
        // The click goes to a cell of the list and not to a page item, so the script is built and
        // run here instead of through ClickAnswering; as there, it has to exist before the click.
        CStepScript script({Press(Main(), BUTTON_POPUP_OK, &warning)}, PopupScriptOptions());
        ClickAt(List()->m_hWnd, checkCentre);
        script.Run(10000);
        PumpFor(300);
    }
    EXPECT_NE(warning.Find(L"Flight"), -1) << "the warning names the profile";
    EXPECT_EQ(List()->GetCheck(key, LCITEM_AUTOSWITCH), 0);
    EXPECT_FALSE(flight->GetAutoSwitch());

    // Linked as "$AssignApplication" links it (the list's own file dialog), then auto-switch checked by a click.
    (void)List()->SetCellText(key, LCITEM_PROFILEEXE, L"skyhigh.exe");
    // Sent as the list would report a finished cell edit: key, column 3 and the full path.
    // SendMessage returns after the message is handled, so the structure may live on the stack.
    XListNotify link{key, 3, reinterpret_cast<LPARAM>(L"C:\\Games\\skyhigh.exe")};
    m_window->SendMessage(UM_LIST_CELLTEXT, reinterpret_cast<WPARAM>(List()->m_hWnd), reinterpret_cast<LPARAM>(&link));
    ClickAt(List()->m_hWnd, checkCentre);
    PumpFor(300);
    EXPECT_TRUE(flight->GetAutoSwitch());
    // The path is reduced to its last part, and this is the name the tray compares with below.
    EXPECT_EQ(flight->GetAppFileName().Str(), L"skyhigh.exe");
    // Another profile current, so that the link has something to do.
    m_window->Profiles().ActivateProfile(m_config->GetProfile(0));
    ASSERT_TRUE(Apply());

    CDeviceManager tray;
    std::vector<CString> names;
    ASSERT_TRUE(tray.GetProfileNames(names));
    CString active;
    ASSERT_TRUE(tray.GetActiveProfileName(active));
    const std::vector<std::wstring> menu = TrayMenuProfiles(names, active);
    EXPECT_NE(std::find(menu.begin(), menu.end(), L"Flight"), menu.end()) << "the tray's menu lists the new profile";
    EXPECT_EQ(menu.size(), static_cast<size_t>(m_config->GetProfileCount()));

    std::vector<_Profile_Setting_> settings;
    ASSERT_TRUE(tray.GetAllProfileSettings(settings));
    // The lambda stands in for the question whether a program is in front. The result's index
    // points into the settings, and -1 means that no linked profile matches.
    const AppLinkDecision inFront =
        DecideAppLink(settings, active, [](const CString& exe) { return exe.Compare(L"skyhigh.exe") == 0; });
    ASSERT_GE(inFront.index, 0);
    EXPECT_EQ(settings[static_cast<size_t>(inFront.index)].name.Str(), L"Flight");
    // Flight is linked but profile 0 is active, so a switch is due; this is why another profile
    // was made current before the Apply.
    EXPECT_TRUE(inFront.activate);
    const AppLinkDecision other =
        DecideAppLink(settings, active, [](const CString& exe) { return exe.Compare(L"notepad.exe") == 0; });
    EXPECT_EQ(other.index, -1);
}

}  // namespace
