// The manage-profiles page and the profile preview as a user meets them: the real main window over the stand-in
// service, real clicks and keys, and what reached the stand-in read back from it.
#include <windows.h>

#include <array>

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/pages/ProfilePage.h"
#include "MirtApp/popups/MirtPreviewPopup.h"
#include "gui/ItemIdTable.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/XListCtrl.h"
#include "model/ConfigDefaults.h"
#include "model/Macro.h"
#include "tests/mirtapp/ProfilePageSupport.h"

using namespace mainwnd_ids;
using DeviceTable::Model;

namespace {

constexpr int BUTTON_NEWPROFILE = ItemIdOf(L"BUTTON_NEWPROFILE");
constexpr int TEXT_PREVIEW_01 = ItemIdOf(L"TEXT_PREVIEW_01");
constexpr int LIST_GLOBAL_BASIC_COMMANDS = ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS");
constexpr int TEXT_WARNDLG_HEADING = ItemIdOf(L"TEXT_WARNDLG_HEADING");

CString TextOf(const CGUIItems& items, int id)
{
    CString text;
    if (auto* item = static_cast<CTextItem*>(items.FindTypedItem(id, GUITYPE_TEXTITEM)))
        item->GetText(text);
    return text;
}

template <class T>
T* ObjectOf(HWND window)
{
    return window != nullptr ? dynamic_cast<T*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

// --- Rules without a window -------------------------------------------------------------------------------------

TEST(ProfileCopyNames, FirstFreeTwoDigitSuffixOnAnEighteenCharacterBase)
{
    CMirtConfig config;
    config.AddProfile(L"Game");
    EXPECT_EQ(CProfilePage::CopyNameFor(config, L"Game"), CString(L"Game00"));
    config.AddProfile(L"Game00");
    EXPECT_EQ(CProfilePage::CopyNameFor(config, L"Game"), CString(L"Game01"));
    EXPECT_EQ(CProfilePage::CopyNameFor(config, L"game"), CString(L"game00")) << "letter case counts";
    EXPECT_EQ(CProfilePage::CopyNameFor(config, L"ABCDEFGHIJKLMNOPQRST"), CString(L"ABCDEFGHIJKLMNOPQR00"));
    EXPECT_EQ(CProfilePage::CopyNameFor(config, L"ABCDEFGHIJKLMNOPQRS"), CString(L"ABCDEFGHIJKLMNOPQRS00"));
}

TEST(ProfilePreviewTexts, ShortNameDetailAndTheCut)
{
    CMirtConfig config;
    CMacro* macro = config.AddMacro(L"A macro with a name of forty characters");
    ASSERT_NE(macro, nullptr);
    AssignmentRecord byName;
    byName.function = BF_MACRO_BY_NAME;
    wcscpy_s(byName.target.name, macro->GetName());
    AssignmentRecord key;
    key.function = BF_SINGLE_KEY;
    key.target.key = {0x1E, 'A', 0x08 | 0x04};
    AssignmentRecord click;
    click.function = BF_CLICK;
    AssignmentRecord unknown;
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
        EXPECT_EQ(text, CString(row.text)) << text.Str().size();
    }
}

// --- The page and the preview, per model ------------------------------------------------------------------------

class ProfilePagePerModelDesktop : public ProfilePageDesktop, public ::testing::WithParamInterface<Model> {};

TEST_P(ProfilePagePerModelDesktop, ThePageAndThePreviewShowTheProfile)
{
    ASSERT_TRUE(Open(GetParam()));
    CXListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), static_cast<int>(m_config->GetProfileCount()));
    IMouseProfile* current = m_config->GetCurrentProfile();
    int currentKey = list->GetSelectedRowKey();
    ASSERT_GE(currentKey, 0);
    EXPECT_EQ(m_config->GetProfile(static_cast<uint32_t>(currentKey)), current);
    EXPECT_EQ(list->GetCheck(currentKey, 0), 1) << "the current profile's row carries the mark";
    auto* strip = m_window->Bound<CDropdownListItem>(COLL_CURRENT_PROFILE, LIST_GLOBALPROFILELIST);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetCurSel(), currentKey);
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), ScreenshotPath(std::wstring(L"profiles_") + ModelFileName(GetParam()))));

    // The preview of the current profile, from the row menu; its texts read back from its items.
    CMirtPreviewPopup* preview = nullptr;
    std::array<CString, 2> firstTexts;
    std::array<std::array<CString, 12>, 2> shown;
    auto readTexts = [&](int view) {
        for (int row = 0; row < 12; ++row) shown[view][row] = TextOf(preview->m_items, TEXT_PREVIEW_01 + row);
    };
    ChooseFromRowMenu(currentKey, CProfilePage::kPreview,
                      {[&] {
                           preview = ObjectOf<CMirtPreviewPopup>(ShownPopup(m_window->GetSafeHwnd()));
                           if (preview == nullptr) return;
                           readTexts(0);
                           EXPECT_TRUE(SaveWindowPng(preview->GetSafeHwnd(),
                                                     ScreenshotPath(std::wstring(L"preview_") + ModelFileName(GetParam()))));
                       },
                       [&] {
                           if (preview == nullptr) return;
                           auto* chooser = static_cast<CDropdownListItem*>(
                               preview->m_items.FindTypedItem(LIST_GLOBAL_BASIC_COMMANDS, GUITYPE_COMBO));
                           if (chooser != nullptr) ClickAt(chooser->m_hWnd, POINT{40, 12});
                       },
                       [&] {
                           HWND drop = ShownPopup(preview != nullptr ? preview->GetSafeHwnd() : nullptr);
                           HWND rows = drop != nullptr ? ::GetWindow(drop, GW_CHILD) : nullptr;
                           if (rows != nullptr) ClickAt(rows, POINT{30, 2 * 18 + 9});
                       },
                       [&] {
                           if (preview == nullptr) return;
                           readTexts(1);
                           EXPECT_EQ(preview->ShownView(), CMirtPreviewPopup::VIEW_THUMB_KEYPAD);
                           (void)SaveWindowPng(preview->GetSafeHwnd(),
                                               ScreenshotPath(std::wstring(L"preview_keypad_") + ModelFileName(GetParam())));
                           CGUIItem* ok = preview->m_items.FindTypedItem(ItemIdOf(L"BUTTON_POPUP_OK"), GUITYPE_BUTTON);
                           if (ok != nullptr) ClickAt(preview->GetSafeHwnd(), CentreInParent(ok->m_hItemWnd));
                       }});
    ASSERT_NE(preview, nullptr) << "the preview opened";
    EXPECT_EQ(ShownPopup(m_window->GetSafeHwnd()), nullptr) << "OK closed it";

    for (int row : {0, 1, 2, 3, 4, 10, 11}) {
        static constexpr int kButtons[] = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 12, 13};
        AssignmentRecord record;
        m_config->GetButtonAssignment(record, kButtons[row], current);
        EXPECT_EQ(shown[0][row], CMirtPreviewPopup::AssignmentText(record, *m_config)) << "top view row " << row;
        EXPECT_FALSE(shown[0][row].IsEmpty());
    }
    for (int row = 5; row < 10; ++row) EXPECT_TRUE(shown[0][row].IsEmpty());
    for (int row = 0; row < 12; ++row) {
        AssignmentRecord record;
        m_config->GetKeyAssignment(record, g_thumbKeyIdsKeypad.at(14 + row), current);
        EXPECT_EQ(shown[1][row], CMirtPreviewPopup::AssignmentText(record, *m_config)) << "keypad row " << row;
    }
    EXPECT_FALSE(m_window->IsChanged()) << "the preview changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Models, ProfilePagePerModelDesktop,
                         ::testing::Values(Model::WirelessMouse, Model::ChargingDock, Model::WiredMouse),
                         [](const auto& info) { return std::string(info.param == Model::WirelessMouse ? "Wireless"
                                                                   : info.param == Model::ChargingDock  ? "Dock"
                                                                                                        : "Wired"); });

// --- Limits -----------------------------------------------------------------------------------------------------

TEST_F(ProfilePageDesktop, TheTwentyFirstProfileIsRefusedWithTheLimitWarning)
{
    ASSERT_TRUE(Open(Model::WirelessMouse));
    while (m_config->GetProfileCount() < IMouseConfig::kMaxProfiles)
        ASSERT_NE(m_config->AddProfile((L"Extra" + std::to_wstring(m_config->GetProfileCount())).c_str()), nullptr);
    m_window->Profiles().FillProfileList();
    CString heading;
    bool warned = false;
    CPopupScript script({[&] {
        HWND popup = ShownPopup(m_window->GetSafeHwnd());
        auto* panel = ObjectOf<CGUIPanel>(popup);
        warned = panel != nullptr;
        if (panel == nullptr) return;
        heading = TextOf(panel->m_items, TEXT_WARNDLG_HEADING);
        if (CGUIItem* ok = panel->m_items.FindTypedItem(ItemIdOf(L"BUTTON_POPUP_OK"), GUITYPE_BUTTON))
            ClickAt(popup, CentreInParent(ok->m_hItemWnd));
    }});
    Click(Item(COLL_MANAGE_PROFILES, BUTTON_NEWPROFILE));
    for (int i = 0; i < 60 && !script.Finished(); ++i) Pump(50);
    Pump(300);
    EXPECT_TRUE(warned);
    EXPECT_EQ(heading, CString(L"New profile")) << "the limit warning is headed by what was refused";
    EXPECT_EQ(m_config->GetProfileCount(), IMouseConfig::kMaxProfiles);
    EXPECT_EQ(List()->GetItemCount(), static_cast<int>(IMouseConfig::kMaxProfiles));
}

} // namespace
