// The two assignment pages: what every button and thumb key does, chosen by real clicks and keys, written by Apply
// and read back from the stand-in and after a restart; the click guard, the keypad mode, the keys off and on, the
// clean-up of deleted macros and profiles, and each model's pictures.
#include <array>
#include <filesystem>
#include <string>

#include "MirtApp/AssignmentDetail.h"
#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "gui/base/AppDir.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/KeyStroke.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/XListCtrl.h"
#include "gui/layout/GUIPanel.h"
#include "model/ConfigDefaults.h"
#include "model/Macro.h"
#include "model/device/DeviceDataMaps.h"
#include "tests/mirtapp/AssignmentPageSupport.h"
#include "tests/mirtapp/PopupAnswers.h"

using DeviceTable::Model;

namespace {

constexpr int kLeftBox = ItemIdOf(L"BUTTON_ASSNLEFTCLICK");
constexpr int kRightBox = ItemIdOf(L"BUTTON_ASSNRIGHTCLICK");
constexpr int kButton4Box = ItemIdOf(L"BUTTON_ASSNBUTTON4");
constexpr int kButton5Box = ItemIdOf(L"BUTTON_ASSNBUTTON5");
// The first of the twelve thumb boxes; ThumbBox counts on from here.
constexpr int kThumbBox1 = ItemIdOf(L"BUTTON_ASSNTHUMBGRID01");
constexpr int kDigitRowButton = ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_123");
constexpr int kNumberPadButton = ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_NUM");
constexpr int kKeysOffButton = ItemIdOf(L"BUTTON_DISABLE_KEYS");
// The boxes of the buttons page that have to be visible and filled for each model.
constexpr int kTopViewBoxes[] = {kLeftBox,
                                 kRightBox,
                                 ItemIdOf(L"BUTTON_ASSNSCROLLBUTTON"),
                                 kButton4Box,
                                 kButton5Box,
                                 ItemIdOf(L"BUTTON_ASSNSCROLLUP"),
                                 ItemIdOf(L"BUTTON_ASSNSCROLLDOWN")};
// Thumb keys 1 to 12 are buttons 14 to 25, the same range that DeviceButton treats as keys.
constexpr int kFirstThumbButton = 14;

// Relies on the twelve boxes having consecutive ids: key 12 is kThumbBox1 + 11.
int ThumbBox(int key)  // key 1..12
{
    return kThumbBox1 + key - 1;
}

// Sets the function alone. The other fields keep their initial values, which matters because tests
// compare whole records with ==.
AssignmentRecord RecordOf(int32_t function)
{
    AssignmentRecord record;
    record.function = function;
    return record;
}

// The copy has no length limit, so the name and its terminator must fit into target.name.
AssignmentRecord ByName(int32_t function, const wchar_t* name)
{
    AssignmentRecord record = RecordOf(function);
    wcscpy(record.target.name, name);
    return record;
}

AssignmentRecord ById(int32_t function, const ObjectId& id)
{
    AssignmentRecord record = RecordOf(function);
    record.SetTargetId(id);
    return record;
}

// The key id for a thumb key in one keypad mode: key 3 is button 16. The same key has a separate
// record in each mode.
int32_t ThumbKey(int key, int mode)
{
    return GetThumbKeyId(kFirstThumbButton + key - 1, mode);
}

// --- Texts ------------------------------------------------------------------------------------------------------

TEST(AssignmentTexts, KeysReadAsModifiersThenTheKeyJoinedByPlus)
{
    struct Case {
        const char* name;
        AssignmentKey key;
        const wchar_t* text;
    };
    // The order of the modifiers is fixed by the text, not by the flags: Ctrl and Shift read as
    // Shift+Ctrl. A modifier without a key has no plus after it, and no key at all gives an empty
    // text.
    const std::array<Case, 4> cases = {{
        {"Ctrl and Shift with A", {0x1E, 'A', KEYFLAG_CTRL | KEYFLAG_SHIFT}, L"Shift+Ctrl+A"},
        {"Alt alone", {0, 0, KEYFLAG_ALT}, L"Alt"},
        {"all three with F5", {0x3F, VK_F5, KEYFLAG_ALT | KEYFLAG_CTRL | KEYFLAG_SHIFT}, L"Shift+Ctrl+Alt+F5"},
        {"nothing", {0, 0, 0}, L""},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::wstring(AssignmentKeyText(c.key).GetString()), c.text);
    }
}

// --- Per model: what the pages show, a choice by click, Apply and a restart -----------------------------------

struct ModelCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores
    // and wants each name once.
    const char* name;
    Model model;
    int buttonsPicture;  // the model's top view
    // The other kind's top view, which is on the page too and has to stay hidden.
    int otherButtonsPicture;
    int keysPicture;
    int otherKeysPicture;
};

class AssignmentModelsDesktop : public AssignmentPagesDesktop, public ::testing::WithParamInterface<ModelCase> {
protected:
    // Every drop-down of the page shows its current function, and only the model's own picture shows.
    void ExpectPageShown(size_t page, int picture, int otherPicture)
    {
        // An ASSERT that fails here leaves only this helper; the test that called it goes on.
        EXPECT_EQ(m_window->CurrentPage(), page);
        const CGUIItem* own = m_window->Collection(page).FindItem(picture);
        const CGUIItem* other = m_window->Collection(page).FindItem(otherPicture);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(own->IsShown());
        EXPECT_FALSE(other->IsShown());
    }
};

// Follows one choice through its stations: the box's text, the profile's record, the device after
// Apply, and the page after a restart.
TEST_P(AssignmentModelsDesktop, AFunctionChosenByClickIsWrittenByApplyAndShownAfterARestart)
{
    const ModelCase& model = GetParam();
    ASSERT_TRUE(StartWith(model.model));

    ExpectPageShown(COLL_ASSIGN_BUTTONS, model.buttonsPicture, model.otherButtonsPicture);
    // Checked before anything is chosen, so the texts come from the first read of the device.
    for (int id : kTopViewBoxes) {
        SCOPED_TRACE(id);
        ASSERT_NE(Box(COLL_ASSIGN_BUTTONS, id), nullptr);
        EXPECT_TRUE(IsWindowVisible(Box(COLL_ASSIGN_BUTTONS, id)->GetSafeHwnd()));
        EXPECT_FALSE(Box(COLL_ASSIGN_BUTTONS, id)->m_strValue.IsEmpty());
    }
    SaveScreenshot(L"assign_buttons_" +
                   std::wstring(model.model == Model::WiredMouse     ? L"wired"
                                : model.model == Model::ChargingDock ? L"dock"
                                                                     : L"wireless") +
                   L".png");

    CDropdownListItem* button4 = Box(COLL_ASSIGN_BUTTONS, kButton4Box);
    ASSERT_TRUE(Choose(*button4, L"$Double-Click"));
    EXPECT_EQ(std::wstring(button4->m_strValue.GetString()), L"$Double-Click");
    AssignmentRecord record;
    // The profile has the new function at once, and the window counts as changed; the device gets
    // it only with Apply.
    Profile().GetButtonAssignment(record, 4);
    EXPECT_EQ(record.function, BF_DOUBLE_CLICK);
    EXPECT_TRUE(m_window->IsChanged());

    ASSERT_TRUE(ApplyAndWait());
    std::optional<DeviceAssignment> written = DeviceButton(4);
    ASSERT_TRUE(written.has_value());
    // The device keeps records in its own form, so the function is worked out from the record
    // before it is compared.
    EXPECT_EQ(FunctionForDeviceAssignment(*written), BF_DOUBLE_CLICK);

    // The keys page is opened by a click on its button, so the switch between the pages is tested
    // along the way.
    ASSERT_TRUE(ClickItem(Item(COLL_ASSIGN_BUTTONS, ItemIdOf(L"TEXT_THUMBGRIDVIEW_BUTTON"))));
    ExpectPageShown(COLL_ASSIGN_KEYS, model.keysPicture, model.otherKeysPicture);
    for (int key = 1; key <= 12; ++key) {
        SCOPED_TRACE(key);
        ASSERT_NE(Box(COLL_ASSIGN_KEYS, ThumbBox(key)), nullptr);
        EXPECT_TRUE(IsWindowVisible(Box(COLL_ASSIGN_KEYS, ThumbBox(key))->GetSafeHwnd()));
        EXPECT_FALSE(Box(COLL_ASSIGN_KEYS, ThumbBox(key))->m_strValue.IsEmpty());
    }
    SaveScreenshot(L"assign_keys_" +
                   std::wstring(model.model == Model::WiredMouse     ? L"wired"
                                : model.model == Model::ChargingDock ? L"dock"
                                                                     : L"wireless") +
                   L".png");

    ASSERT_TRUE(Restart());
    // The box is looked up again, because button4 was taken from the window before the restart.
    EXPECT_EQ(std::wstring(Box(COLL_ASSIGN_BUTTONS, kButton4Box)->m_strValue.GetString()), L"$Double-Click");
}

// The wireless mouse and the dock expect the same pictures. The wired mouse has the two pairs
// swapped, so each picture is tested both shown and hidden.
INSTANTIATE_TEST_SUITE_P(
    Models, AssignmentModelsDesktop,
    ::testing::Values(ModelCase{"WirelessMouse", Model::WirelessMouse, ItemIdOf(L"BITMAP_VESKDRAVVIEWPLAN"),
                                ItemIdOf(L"BITMAP_VESKVIEWPLAN"), ItemIdOf(L"BITMAP_VESKDRAVVIEWSIDE"),
                                ItemIdOf(L"BITMAP_VESKVIEWSIDE")},
                      ModelCase{"ChargingDock", Model::ChargingDock, ItemIdOf(L"BITMAP_VESKDRAVVIEWPLAN"),
                                ItemIdOf(L"BITMAP_VESKVIEWPLAN"), ItemIdOf(L"BITMAP_VESKDRAVVIEWSIDE"),
                                ItemIdOf(L"BITMAP_VESKVIEWSIDE")},
                      ModelCase{"WiredMouse", Model::WiredMouse, ItemIdOf(L"BITMAP_VESKVIEWPLAN"),
                                ItemIdOf(L"BITMAP_VESKDRAVVIEWPLAN"), ItemIdOf(L"BITMAP_VESKVIEWSIDE"),
                                ItemIdOf(L"BITMAP_VESKDRAVVIEWSIDE")}),
    [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

// --- Single key -------------------------------------------------------------------------------------------------

// Single Key chosen and the key-entry popup cancelled: the button keeps what it did, on the page and on the device.
TEST_F(AssignmentPagesDesktop, CancellingTheKeyEntryPopupKeepsTheButtonsAssignment)
{
    // Without the layout the popup cannot be tested, so the test is skipped instead of failing.
    if (!std::filesystem::exists(std::wstring(g_szAppDir) + L"xml\\SingleKeyPopup.xml"))
        GTEST_SKIP() << "the key-entry popup's layout is not in the program folder";
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    CDropdownListItem* button5 = Box(COLL_ASSIGN_BUTTONS, kButton5Box);
    const std::wstring shown = button5->DisplayText().GetString();
    AssignmentRecord before;
    Profile().GetButtonAssignment(before, 5);
    // Read before the popup opens, to be compared with what Apply writes later.
    const std::optional<DeviceAssignment> onDevice = DeviceButton(5);
    ASSERT_TRUE(onDevice.has_value());
    // No warned is passed, so the script does not close the popup by itself and the added step can
    // press Cancel.
    std::vector<CStepScript::Step> steps = ChooseSteps(*button5, L"$SingleKey");
    steps.push_back(Press(m_window->GetSafeHwnd(), popup_ids::BUTTON_POPUP_CANCEL));
    CStepScript script(std::move(steps), UserScriptOptions());
    ASSERT_TRUE(script.Run());
    PumpFor(100);

    EXPECT_EQ(std::wstring(button5->DisplayText().GetString()), shown);
    AssignmentRecord after;
    Profile().GetButtonAssignment(after, 5);
    EXPECT_EQ(after.function, before.function);
    // The cancelled choice left the assignment as it was. Marked dirty, the window has something
    // to apply, and the comparison below looks at a record read after that Apply.
    m_window->MarkDirty();
    ASSERT_TRUE(ApplyAndWait());
    std::optional<DeviceAssignment> written = DeviceButton(5);
    ASSERT_TRUE(written.has_value());
    // The type is compared as well as the function, so a change in the kind of record would show
    // too.
    EXPECT_EQ(written->type, onDevice->type);
    EXPECT_EQ(FunctionForDeviceAssignment(*written), FunctionForDeviceAssignment(*onDevice));
}

TEST_F(AssignmentPagesDesktop, ASingleKeyWithModifiersIsTakenFromTheKeyEntryPopup)
{
    if (!std::filesystem::exists(std::wstring(g_szAppDir) + L"xml\\SingleKeyPopup.xml"))
        GTEST_SKIP() << "the key-entry popup's layout is not in the program folder";
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    CDropdownListItem* button5 = Box(COLL_ASSIGN_BUTTONS, kButton5Box);
    HWND main = m_window->GetSafeHwnd();
    // Shared by the step that finds the popup and the one that looks for its OK button.
    auto popup = std::make_shared<HWND>(nullptr);

    std::vector<CStepScript::Step> steps = ChooseSteps(*button5, L"$SingleKey");
    steps.push_back([main, popup] {
        std::vector<HWND> found = NewVisibleWindows({main});
        if (found.empty())
            return false;
        *popup = found.front();
        // xdotool sends the strokes to the window with the focus, so the popup needs it before the
        // first key.
        return FocusWindow(*popup);
    });
    // Held down one after the other, as fingers do.
    for (const wchar_t* stroke : {L"keydown shift", L"keydown ctrl", L"key a", L"keyup ctrl", L"keyup shift"})
        steps.push_back([stroke] { return RunXdotool(stroke); });
    steps.push_back([popup] {
        // OK is enabled once the popup has taken a key.
        auto* panel = ObjectOf<CGUIPanel>(*popup);
        // A missing panel or button counts as not ready, and the step is tried again.
        CGUIItem* ok = panel ? panel->m_items.FindTypedItem(popup_ids::BUTTON_POPUP_OK, GUITYPE_BUTTON) : nullptr;
        return ok != nullptr && IsWindowEnabled(ok->m_hItemWnd);
    });
    steps.push_back(Press(main, popup_ids::BUTTON_POPUP_OK));
    CStepScript script(std::move(steps), UserScriptOptions());
    ASSERT_TRUE(script.Run());
    PumpFor(100);

    EXPECT_EQ(std::wstring(button5->DisplayText().GetString()), L"Single Key: Shift+Ctrl+A");
    AssignmentRecord record;
    Profile().GetButtonAssignment(record, 5);
    EXPECT_EQ(record.function, BF_SINGLE_KEY);
    // 0x1E is the scan code of the A key.
    EXPECT_EQ(record.target.key.scanCode, 0x1E);
    // The mask leaves other flags aside but includes Alt, so the test also fails if Alt was taken
    // by mistake.
    EXPECT_EQ(record.target.key.flags & (KEYFLAG_SHIFT | KEYFLAG_CTRL | KEYFLAG_ALT), KEYFLAG_SHIFT | KEYFLAG_CTRL);

    ASSERT_TRUE(ApplyAndWait());
    std::optional<DeviceAssignment> written = DeviceButton(5);
    ASSERT_TRUE(written.has_value());
    // ASSERT, because the next line reads the record as a single key and would make no sense for
    // another function.
    ASSERT_EQ(FunctionForDeviceAssignment(*written), BF_SINGLE_KEY);
    AssignmentRecord read = FromDeviceAssignment(*written, BF_SINGLE_KEY);
    EXPECT_EQ(read.target.key.scanCode, 0x1E);
    EXPECT_EQ(read.target.key.flags & (KEYFLAG_SHIFT | KEYFLAG_CTRL | KEYFLAG_ALT), KEYFLAG_SHIFT | KEYFLAG_CTRL);
}

// --- Macros and profiles from the sub-lists ---------------------------------------------------------------------

TEST_F(AssignmentPagesDesktop, AMacroAndAProfileAreChosenFromTheirSubListsByNameUntilTheyHaveAnId)
{
    // Covers the time before a macro or profile has an id: the record then holds its name, and
    // Apply turns the profile's name into an id.
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    ASSERT_NE(m_config->AddMacro(L"Reload"), nullptr);  // new: no device id yet
    // A profile without a device id (a sub-list shows five rows: this one is the second).
    IMouseProfile* game = m_config->GetProfile(1);
    ASSERT_NE(game, nullptr);
    game->SetName(L"Game");
    // The all-zero id stands for no id, so the choice has to be stored by name.
    game->SetId(0, 0, 0, 0);
    CDropdownListItem* button4 = Box(COLL_ASSIGN_BUTTONS, kButton4Box);

    // Saves the open list and sub-list as pictures, the only choice from a sub-list here that does
    // so.
    ASSERT_TRUE(ChooseFromSubList(*button4, L"$macro", L"Reload", L"assign_buttons_macro"));
    EXPECT_EQ(std::wstring(button4->DisplayText().GetString()), L"Macro: Reload");
    AssignmentRecord record;
    Profile().GetButtonAssignment(record, 4);
    EXPECT_EQ(record.function, BF_MACRO_BY_NAME);
    EXPECT_EQ(std::wstring(record.target.name), L"Reload");
    // Choosing a macro also sets the play mode, which the test never sets itself.
    EXPECT_EQ(record.playMode, 1u);

    // Chosen on the same button, so the profile has to replace the macro completely in text and
    // record.
    ASSERT_TRUE(ChooseFromSubList(*button4, L"$profile", L"Game"));
    EXPECT_EQ(std::wstring(button4->DisplayText().GetString()), L"Profile: Game");
    Profile().GetButtonAssignment(record, 4);
    EXPECT_EQ(record.function, BF_PROFILE_BY_NAME);
    EXPECT_EQ(std::wstring(record.target.name), L"Game");

    // Written, the profile has its id on the device, and the button switches to it by id.
    ASSERT_TRUE(ApplyAndWait());
    std::optional<DeviceAssignment> written = DeviceButton(4);
    ASSERT_TRUE(written.has_value());
    // BF_PROFILE, not BF_PROFILE_BY_NAME: the written record no longer depends on the name.
    EXPECT_EQ(FunctionForDeviceAssignment(*written), BF_PROFILE);
    ASSERT_TRUE(Restart());
    // After the restart the name shown has to be found again from the id on the device.
    EXPECT_EQ(std::wstring(Box(COLL_ASSIGN_BUTTONS, kButton4Box)->DisplayText().GetString()), L"Profile: Game");
}

// Two profiles whose names differ only in letter case: each is chosen for itself, written as itself, and deleting
// one through the profile page leaves the buttons that switch to the other.
TEST_F(AssignmentPagesDesktop, ProfileNamesThatDifferOnlyInLetterCaseAreChosenAndDeletedEachForItself)
{
    // The ids tell the two profiles apart where a comparison of names that ignores case could not.
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    IMouseProfile* upper = m_config->GetProfile(1);
    IMouseProfile* lower = m_config->GetProfile(2);
    ASSERT_TRUE(upper && lower);
    upper->SetName(L"Game");
    lower->SetName(L"game");
    ObjectId upperId, lowerId;
    upper->GetId(upperId);
    lower->GetId(lowerId);
    // Both need an id of their own. Without one the choice would be stored by name, and with equal
    // ids the later checks could not tell the profiles apart.
    ASSERT_FALSE(upperId.IsZero() || lowerId.IsZero() || upperId == lowerId);

    struct Choice {
        int button;
        const wchar_t* name;
        ObjectId id;
    };
    // The profile named in small letters goes to button 4 and the other to button 5, so a mix-up
    // in either direction fails.
    const Choice choices[] = {{4, L"game", lowerId}, {5, L"Game", upperId}};
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.button);
        CDropdownListItem* box = Box(COLL_ASSIGN_BUTTONS, c.button == 4 ? kButton4Box : kButton5Box);
        ASSERT_TRUE(ChooseFromSubList(*box, L"$profile", c.name));
        EXPECT_EQ(std::wstring(box->DisplayText().GetString()), std::wstring(L"Profile: ") + c.name);
        AssignmentRecord record;
        Profile().GetButtonAssignment(record, c.button);
        // The whole record is compared, so nothing may be left in its other fields from the
        // earlier assignment.
        EXPECT_EQ(record, ById(BF_PROFILE, c.id));
    }
    ASSERT_TRUE(ApplyAndWait());
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.button);
        std::optional<DeviceAssignment> written = DeviceButton(c.button);
        ASSERT_TRUE(written.has_value());
        // Checks the id on the device itself, since the function alone would be the same for both
        // profiles.
        EXPECT_EQ(FromDeviceAssignment(*written, BF_PROFILE).GetTargetId(), c.id);
    }

    // "game" deleted on the profile page: its row clicked, Delete clicked, the confirmation's OK clicked.
    ASSERT_TRUE(ClickItem(Item(COLL_MAIN, ItemIdOf(L"BUTTON_MANAGEPROFILES"))));
    auto* list = m_window->Bound<CXListCtrl>(COLL_MANAGE_PROFILES, ItemIdOf(L"LIST_PROFILELIST"));
    ASSERT_NE(list, nullptr);
    // Stays -1 when no row has the name, which the ASSERT below catches before a cell is asked
    // for.
    int row = -1;
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetCellText(list->GetCell(r, 0)->rowKey) == L"game")
            row = r;
    ASSERT_GE(row, 0);
    RECT cell{};
    ASSERT_TRUE(list->GetCellRect(row, 2, &cell));
    // Turns the cell from the list's client coordinates into screen coordinates, which xdotool
    // needs. The rectangle is passed as its two corner points, hence the 2.
    MapWindowPoints(list->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
    ASSERT_TRUE(RunXdotool(L"mousemove " + std::to_wstring((cell.left + cell.right) / 2) + L" " +
                           std::to_wstring((cell.top + cell.bottom) / 2) + L" click 1"));
    // Waits past the double-click time, so that the click on Delete does not count together with
    // this one.
    PumpFor(300 + GetDoubleClickTime());
    // Makes sure that the right row was hit, because the next step deletes whatever is selected.
    ASSERT_EQ(m_window->Profiles().SelectedProfile(), lower);
    HWND main = m_window->GetSafeHwnd();
    CGUIItem* deleteButton = m_window->Collection(COLL_MANAGE_PROFILES).FindItem(ItemIdOf(L"BUTTON_DELETEPROFILE"));
    ASSERT_NE(deleteButton, nullptr);
    // The click opens the confirmation, and the later steps run while it is open. The second is
    // repeated until the popup has an OK button that can be clicked; the last waits until it has
    // closed.
    CStepScript confirm(
        {
            [deleteButton] { return ClickWindow(deleteButton->m_hItemWnd); },
            [main] {
                std::vector<HWND> popups = NewVisibleWindows({main});
                // FromHandlePermanent finds only windows that already have their C++ object and
                // otherwise gives null, which here means not ready yet.
                auto* panel = popups.empty() ? nullptr : dynamic_cast<CGUIPanel*>(CWnd::FromHandlePermanent(popups[0]));
                CGUIItem* ok = panel != nullptr
                                   ? panel->m_items.FindTypedItem(ItemIdOf(L"BUTTON_POPUP_OK"), GUITYPE_BUTTON)
                                   : nullptr;
                return ok != nullptr && ClickWindow(ok->m_hItemWnd);
            },
            [main] { return NewVisibleWindows({main}).empty(); },
        },
        UserScriptOptions());
    ASSERT_TRUE(confirm.Run());
    PumpFor(200);
    // The deleted profile is checked by name; lower is not used any more from here on.
    EXPECT_EQ(m_config->FindProfileByExactName(L"game"), nullptr);
    ASSERT_EQ(m_config->FindProfileByExactName(L"Game"), upper);

    AssignmentRecord record, defaults;
    // The page's clean-up works on the profile in memory, so the result is checked here before
    // Apply and on the device after it.
    Profile().GetButtonAssignment(record, 4);
    m_config->GetDefaultButtonAssignment(defaults, 4);
    EXPECT_EQ(record, defaults) << "the button that switched to the deleted profile has its default back";
    Profile().GetButtonAssignment(record, 5);
    EXPECT_EQ(record, ById(BF_PROFILE, upperId)) << "the button that switches to the other profile keeps it";
    ASSERT_TRUE(ApplyAndWait());
    std::optional<DeviceAssignment> kept = DeviceButton(5);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(FromDeviceAssignment(*kept, BF_PROFILE).GetTargetId(), upperId);
    std::optional<DeviceAssignment> reset = DeviceButton(4);
    ASSERT_TRUE(reset.has_value());
    // Only the switch to a profile must be gone; which default the device holds is left to the
    // check of the record above.
    EXPECT_NE(FunctionForDeviceAssignment(*reset), BF_PROFILE);
}

// --- The click guard --------------------------------------------------------------------------------------------

TEST_F(AssignmentPagesDesktop, AChoiceThatLeavesNothingClickingIsUndoneAfterTheWarning)
{
    // Each case leaves one button or key that clicks, or two, and then takes a click away. When
    // none would remain, a warning has to come and the old state has to return.
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    // The keys page is loaded when first shown: shown once, its keys-off button is checked from the buttons page too.
    m_window->SwitchPage(PageBit(COLL_ASSIGN_KEYS));
    const int32_t key1 = ThumbKey(1, KEYPAD_MODE_DIGIT_ROW);
    struct Case {
        const char* name;
        // Also decides which record is compared before and after: thumb key 1 or the left button.
        bool onlyKey1Clicks;  // else the left button is the only one that clicks
        bool rightClicksToo;
        size_t page;
        int box;  // 0: the keys-off button is pressed instead
        const wchar_t* choice;
        bool warned;
    };
    // The third case is the counterpart: the right button still clicks, so the left one may become
    // Menu without a warning. The last takes the click away by turning off all keys, not by
    // changing a record.
    const std::array<Case, 6> cases = {{
        {"the left button to Menu", false, false, COLL_ASSIGN_BUTTONS, kLeftBox, L"$menu", true},
        {"the left button to a single key", false, false, COLL_ASSIGN_BUTTONS, kLeftBox, L"$SingleKey", true},
        {"the left button to Menu while the right one clicks", false, true, COLL_ASSIGN_BUTTONS, kLeftBox, L"$menu",
         false},
        {"thumb key 1 to Menu", true, false, COLL_ASSIGN_KEYS, ThumbBox(1), L"$menu", true},
        {"thumb key 1 to Double-Click", true, false, COLL_ASSIGN_KEYS, ThumbBox(1), L"$Double-Click", true},
        {"the keys off", true, false, COLL_ASSIGN_KEYS, 0, nullptr, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets up all it depends on, because the one before may have changed it: the
        // third leaves the left button on Menu.
        Profile().SetButtonAssignment(1, RecordOf(c.onlyKey1Clicks ? BF_MENU : BF_CLICK));
        Profile().SetButtonAssignment(2, RecordOf(c.rightClicksToo ? BF_CLICK : BF_MENU));
        Profile().SetKeyAssignment(key1, RecordOf(c.onlyKey1Clicks ? BF_CLICK : BF_OFF));
        // Needed for the cases on thumb key 1, which can only click while the keys are on.
        Profile().SetKeysEnabled(true);
        m_window->SwitchPage(PageBit(static_cast<PageCollection>(c.page)));
        // The records were set directly in the profile, so the boxes have to be given their texts
        // again.
        m_window->Assignments().BuildAssignmentTexts();
        // Read back from the profile, so it is compared in the form in which the profile keeps it.
        const AssignmentRecord before = [&] {
            AssignmentRecord r;
            if (c.onlyKey1Clicks)
                Profile().GetKeyAssignment(r, key1);
            else
                Profile().GetButtonAssignment(r, 1);
            return r;
        }();

        bool warned = false;
        // Box 0 means that there is nothing to choose from; the keys-off button is clicked, with
        // the same wait for a warning.
        if (c.box != 0)
            ASSERT_TRUE(Choose(*Box(c.page, c.box), c.choice, &warned));
        else
            ASSERT_TRUE(ClickItem(Item(COLL_ASSIGN_KEYS, kKeysOffButton), &warned));
        EXPECT_EQ(warned, c.warned);
        // Expected in every case, also where the choice was undone.
        EXPECT_TRUE(m_window->IsChanged());
        AssignmentRecord after;
        if (c.onlyKey1Clicks)
            Profile().GetKeyAssignment(after, key1);
        else
            Profile().GetButtonAssignment(after, 1);
        if (c.warned) {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(Profile().GetKeysEnabled());
            // Asks the whole configuration whether something still clicks, which is the rule the
            // guard keeps.
            EXPECT_TRUE(m_config->HasClickButton(nullptr));
            // The keys-off case has no box of its own, so thumb box 1 stands in for it: it has to
            // show its click again.
            EXPECT_EQ(std::wstring(Box(c.page, c.box != 0 ? c.box : ThumbBox(1))->m_strValue.GetString()), L"$click");
            EXPECT_FALSE(Box(COLL_ASSIGN_KEYS, ThumbBox(1))->m_bDisabled);
        } else {
            // The only case without a warning chose Menu for the left button.
            EXPECT_EQ(after.function, BF_MENU);
        }
        // Unchecked in all cases: the guard takes the press back, and the other cases never touch
        // the button.
        EXPECT_EQ(m_window->Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, kKeysOffButton)->GetCheck(), 0);
    }
}

// --- Keypad mode and keys on or off -----------------------------------------------------------------------------

TEST_F(AssignmentPagesDesktop, TheKeypadModeChoosesWhichKeysTheDropDownsEditAndIsNoChange)
{
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    // Gives key 1 different records in the two modes, so that the same box shows which mode it is
    // editing.
    Profile().SetKeyAssignment(ThumbKey(1, KEYPAD_MODE_KEYPAD), RecordOf(BF_MENU));
    ASSERT_TRUE(ClickItem(Item(COLL_ASSIGN_BUTTONS, ItemIdOf(L"TEXT_THUMBGRIDVIEW_BUTTON"))));
    CDropdownListItem* key1 = Box(COLL_ASSIGN_KEYS, ThumbBox(1));
    auto* digitRow = m_window->Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, kDigitRowButton);
    auto* numberPad = m_window->Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, kNumberPadButton);
    EXPECT_EQ(std::wstring(key1->m_strValue.GetString()), L"$defaultkey");
    EXPECT_EQ(digitRow->GetCheck(), 1);

    ASSERT_TRUE(ClickItem(numberPad));
    EXPECT_EQ(m_config->GetKeypadMode(), KEYPAD_MODE_KEYPAD);
    EXPECT_EQ(std::wstring(key1->m_strValue.GetString()), L"$menu");
    // The two mode buttons exclude each other: checking one has to uncheck the other.
    EXPECT_EQ(digitRow->GetCheck(), 0);
    EXPECT_EQ(numberPad->GetCheck(), 1);
    // The mode only selects what is shown. Checked before the next choice, which does change the
    // profile.
    EXPECT_FALSE(m_window->IsChanged());

    // A choice now edits the keypad's key; the digit row's keeps its record.
    ASSERT_TRUE(Choose(*Box(COLL_ASSIGN_KEYS, ThumbBox(2)), L"$Double-Click"));
    AssignmentRecord record;
    Profile().GetKeyAssignment(record, ThumbKey(2, KEYPAD_MODE_KEYPAD));
    EXPECT_EQ(record.function, BF_DOUBLE_CLICK);
    // The digit row's key 2 still has its default, so the choice went to one mode only.
    Profile().GetKeyAssignment(record, ThumbKey(2, KEYPAD_MODE_DIGIT_ROW));
    EXPECT_EQ(record.function, BF_DEFAULT);

    ASSERT_TRUE(ClickItem(digitRow));
    EXPECT_EQ(m_config->GetKeypadMode(), KEYPAD_MODE_DIGIT_ROW);
    // Key 1 shows the digit row's record again, although the number pad's Menu is still stored.
    EXPECT_EQ(std::wstring(key1->m_strValue.GetString()), L"$defaultkey");
    EXPECT_EQ(digitRow->GetCheck(), 1);
    EXPECT_EQ(numberPad->GetCheck(), 0);
}

TEST_F(AssignmentPagesDesktop, KeysOffShowOffEverywhereAndOnAgainFromAllOffRestoresBothModes)
{
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    ASSERT_TRUE(ClickItem(Item(COLL_ASSIGN_BUTTONS, ItemIdOf(L"TEXT_THUMBGRIDVIEW_BUTTON"))));
    auto* keysOff = m_window->Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, kKeysOffButton);
    // An assignment that differs from the default, to tell records that were kept from records
    // that were reset.
    Profile().SetKeyAssignment(ThumbKey(3, KEYPAD_MODE_DIGIT_ROW), RecordOf(BF_MENU));

    ASSERT_TRUE(ClickItem(keysOff));
    EXPECT_FALSE(Profile().GetKeysEnabled());
    EXPECT_EQ(keysOff->GetCheck(), 1);
    EXPECT_TRUE(m_window->IsChanged());
    for (int key = 1; key <= 12; ++key) {
        SCOPED_TRACE(key);
        // The boxes are both disabled and show the off text, while the records behind them stay as
        // they are.
        EXPECT_TRUE(Box(COLL_ASSIGN_KEYS, ThumbBox(key))->m_bDisabled);
        EXPECT_EQ(std::wstring(Box(COLL_ASSIGN_KEYS, ThumbBox(key))->m_strValue.GetString()), L"$buttonoff");
    }
    // A click on a box that is off opens nothing.
    ASSERT_TRUE(ClickItem(Box(COLL_ASSIGN_KEYS, ThumbBox(5))));
    EXPECT_TRUE(NewVisibleWindows({m_window->GetSafeHwnd()}).empty());
    SaveScreenshot(L"assign_keys_off.png");

    // On again: the keys keep their records.
    ASSERT_TRUE(ClickItem(keysOff));
    EXPECT_TRUE(Profile().GetKeysEnabled());
    EXPECT_EQ(keysOff->GetCheck(), 0);
    // Menu, not the default: turning the keys on has not replaced the stored record.
    EXPECT_EQ(std::wstring(Box(COLL_ASSIGN_KEYS, ThumbBox(3))->m_strValue.GetString()), L"$menu");
    EXPECT_FALSE(Box(COLL_ASSIGN_KEYS, ThumbBox(3))->m_bDisabled);

    // Off and applied: the device has every key off.
    ASSERT_TRUE(ClickItem(keysOff));
    ASSERT_TRUE(ApplyAndWait());
    // Keys 1, 3 and 12, which are buttons 14, 16 and 25: both ends of the range and the key that
    // had been set to Menu.
    for (int key : {1, 3, 12}) {
        SCOPED_TRACE(key);
        std::optional<DeviceAssignment> written = DeviceButton(kFirstThumbButton + key - 1);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(FunctionForDeviceAssignment(*written), BF_OFF);
    }

    // With every key of both modes off, on again gives every key its default.
    for (int mode : {KEYPAD_MODE_DIGIT_ROW, KEYPAD_MODE_KEYPAD})
        for (int key = 1; key <= 12; ++key)
            Profile().SetKeyAssignment(ThumbKey(key, mode), RecordOf(BF_OFF));
    // The keys are still off from the applied step, so this press turns them on. As no record
    // would make any key work, each of the 24 gets its default, unlike before, when the records
    // were kept.
    ASSERT_TRUE(ClickItem(keysOff));
    EXPECT_TRUE(Profile().GetKeysEnabled());
    for (int mode : {KEYPAD_MODE_DIGIT_ROW, KEYPAD_MODE_KEYPAD})
        for (int key = 1; key <= 12; ++key) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " key " << key);
            AssignmentRecord record, defaults;
            Profile().GetKeyAssignment(record, ThumbKey(key, mode));
            m_config->GetDefaultKeyAssignment(defaults, ThumbKey(key, mode));
            EXPECT_EQ(record, defaults);
        }
    // The page has to show the new defaults as well, here on its last key.
    EXPECT_EQ(std::wstring(Box(COLL_ASSIGN_KEYS, ThumbBox(12))->m_strValue.GetString()), L"$defaultkey");
}

TEST_F(AssignmentPagesDesktop, TheKeysOffButtonFollowsTheProfileShown)
{
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    IMouseProfile* second = m_config->AddProfile(L"Keys off");
    ASSERT_NE(second, nullptr);
    second->SetKeysEnabled(false);
    // The keys page was shown once (it loads then) and is hidden while another profile becomes current.
    m_window->SwitchPage(PageBit(COLL_ASSIGN_KEYS));
    m_window->SwitchPage(PageBit(COLL_ASSIGN_BUTTONS));
    m_config->SetCurrentProfile(second);
    // Has to bring the keys-off button up to date although its page is hidden at this moment.
    m_window->RefreshAll();
    auto* keysOff = m_window->Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, kKeysOffButton);
    // Checked, because the profile that is now current has its keys off; the profile before it is
    // no longer what counts.
    EXPECT_EQ(keysOff->GetCheck(), 1);

    // So its first press turns the keys on.
    m_window->SwitchPage(PageBit(COLL_ASSIGN_KEYS));
    // If the button had kept the first profile's state, this press would turn the keys off instead
    // of on.
    ASSERT_TRUE(ClickItem(keysOff));
    EXPECT_TRUE(second->GetKeysEnabled());
    EXPECT_EQ(keysOff->GetCheck(), 0);
}

// --- Clean-up of deleted macros and profiles --------------------------------------------------------------------

TEST_F(AssignmentPagesDesktop, ADeletedMacroOrProfileLeavesNoAssignmentNamingIt)
{
    ASSERT_TRUE(StartWith(Model::WirelessMouse));
    IMouseProfile* first = &Profile();
    IMouseProfile* other = m_config->AddProfile(L"Other");
    IMouseProfile* target = m_config->AddProfile(L"Target");
    ASSERT_TRUE(other && target);
    // Ids are set by hand, so that the cases can refer to the profiles and macros by id as well as
    // by name.
    target->SetId(7, 7, 7, 7);
    // Differs from the profile to be cleared in letter case only, and must keep its assignments.
    IMouseProfile* twin = m_config->AddProfile(L"TARGET");
    ASSERT_NE(twin, nullptr);
    twin->SetId(8, 8, 8, 8);
    CMacro* reload = m_config->AddMacro(L"Reload");
    CMacro* kept = m_config->AddMacro(L"Kept");
    ASSERT_TRUE(reload && kept);
    reload->SetId(1, 2, 3, 4);
    kept->SetId(5, 6, 7, 8);

    struct Case {
        const char* name;
        IMouseProfile* profile;
        int button;  // 14..25: the thumb key in mode
        int mode;
        AssignmentRecord record;
        bool cleared;
    };
    // Turns a case's button into the number its setter takes. Buttons below 14 stay as they are;
    // 15 becomes thumb key 2 in the given mode.
    auto slot = [](int button, int mode) { return button >= kFirstThumbButton ? ThumbKey(button - 13, mode) : button; };
    // Every case has a slot of its own in its profile, so none overwrites another. A name in other
    // letters still counts as the deleted one: "target" is no profile's exact name and is cleared
    // with "Target". "TARGET" is exactly the twin's name and stays.
    const std::vector<Case> cases = {
        {"a button, by id", first, 4, 0, ById(BF_MACRO, reload->GetId()), true},
        {"a button of another profile, by name in other letters", other, 5, 0, ByName(BF_MACRO_BY_NAME, L"RELOAD"),
         true},
        {"a thumb key of the digit row", first, 15, KEYPAD_MODE_DIGIT_ROW, ById(BF_MACRO, reload->GetId()), true},
        {"a thumb key of the number pad", other, 16, KEYPAD_MODE_KEYPAD, ByName(BF_MACRO_BY_NAME, L"reload"), true},
        {"another macro", first, 3, 0, ById(BF_MACRO, kept->GetId()), false},
        {"the profile, by id", first, 2, 0, ById(BF_PROFILE, MakeObjectId(7, 7, 7, 7)), true},
        {"the profile, by name", other, 20, KEYPAD_MODE_KEYPAD, ByName(BF_PROFILE_BY_NAME, L"target"), true},
        {"another profile", other, 1, 0, ByName(BF_PROFILE_BY_NAME, L"Other"), false},
        {"a profile named like it in other letters, by its exact name", first, 17, KEYPAD_MODE_DIGIT_ROW,
         ByName(BF_PROFILE_BY_NAME, L"TARGET"), false},
        {"a profile named like it in other letters, by id", other, 18, KEYPAD_MODE_KEYPAD,
         ById(BF_PROFILE, MakeObjectId(8, 8, 8, 8)), false},
    };
    // All assignments are in place before anything is cleared, so each clean-up also meets records
    // that it has to leave alone.
    for (const Case& c : cases) {
        if (c.button >= kFirstThumbButton)
            ASSERT_TRUE(c.profile->SetKeyAssignment(slot(c.button, c.mode), c.record)) << c.name;
        else
            ASSERT_TRUE(c.profile->SetButtonAssignment(c.button, c.record)) << c.name;
    }

    // Called directly, without deleting the macro or the profile, so the test covers the clean-up
    // by itself.
    m_window->Assignments().ClearMacroAssignments(*reload);
    m_window->Assignments().ClearProfileAssignments(*target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssignmentRecord now, defaults;
        if (c.button >= kFirstThumbButton) {
            c.profile->GetKeyAssignment(now, slot(c.button, c.mode));
            m_config->GetDefaultKeyAssignment(defaults, slot(c.button, c.mode));
        } else {
            c.profile->GetButtonAssignment(now, c.button);
            m_config->GetDefaultButtonAssignment(defaults, c.button);
        }
        // Cleared means back to the default of that button or key; the others have to be equal to
        // what was set, in every field compared.
        EXPECT_EQ(now, c.cleared ? defaults : c.record);
    }
}

}  // namespace
