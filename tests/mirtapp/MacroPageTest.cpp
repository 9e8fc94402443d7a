// The manage-macros page as a user meets it: the main window from the program folder's layouts, clicks on its
// items, keys typed with xdotool while recording, popups answered while they are up, and what reached the stand-in
// device service read back through the service itself.
#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/popups/PopupItemIds.h"
#include "gui/KeyStroke.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "model/Macro.h"
#include "model/device/DeviceCodes.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/ServiceAccess.h"
#include "model/service/DeviceServiceClient.h"
#include "platform/TaskMem.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupAnswers.h"
#include "tests/support/RealInput.h"
#include "tests/support/StepScript.h"

using namespace mainwnd_ids;
using namespace popup_ids;

namespace {

// ItemIdOf has to run at compile time to initialise these constants, so no lookup happens during a
// test. Ids used below but not defined here, such as MACRO_DISPLAY, come in through the included
// headers.
inline constexpr int LIST_GLOBALMACROLIST = ItemIdOf(L"LIST_GLOBALMACROLIST");
inline constexpr int MACRO_DISPLAY_READONLY = ItemIdOf(L"MACRO_DISPLAY_READONLY");
inline constexpr int BUTTON_MACRO_RECORD = ItemIdOf(L"BUTTON_MACRO_RECORD");
inline constexpr int BUTTON_MACRO_RECORD_PLAY = ItemIdOf(L"BUTTON_MACRO_RECORD_PLAY");
inline constexpr int BUTTON_MACRO_RECORD_FORWARD = ItemIdOf(L"BUTTON_MACRO_RECORD_FORWARD");
inline constexpr int BUTTON_MACRO_CREATE = ItemIdOf(L"BUTTON_MACRO_CREATE");
inline constexpr int BUTTON_MACRO_EXPORT = ItemIdOf(L"BUTTON_MACRO_EXPORT");
inline constexpr int BUTTON_MACRO_IMPORT = ItemIdOf(L"BUTTON_MACRO_IMPORT");
inline constexpr int BUTTON_MACRO_DELETE = ItemIdOf(L"BUTTON_MACRO_DELETE");
inline constexpr int BUTTON_IGNORE_DELAY = ItemIdOf(L"BUTTON_IGNORE_DELAY");
inline constexpr int BUTTON_INSERTDEFAULT_DELAY = ItemIdOf(L"BUTTON_INSERTDEFAULT_DELAY");
inline constexpr int EDITCTRL_DEFAULT_DELAY = ItemIdOf(L"EDITCTRL_DEFAULT_DELAY");
inline constexpr int EDITCTRL_INSERT_DELAY = ItemIdOf(L"EDITCTRL_INSERT_DELAY");
inline constexpr int BUTTON_INSERT_DELAY = ItemIdOf(L"BUTTON_INSERT_DELAY");
inline constexpr int BUTTON_ADD_BASIC_MACRO_CMDS = ItemIdOf(L"BUTTON_ADD_BASIC_MACRO_CMDS");

constexpr uint32_t kWireless = DeviceTable::kWirelessMouseProductId;

// Builds an event through KeyStroke, which leaves the packing of virtual key, scan code and state
// to ToMacroEvent. Key('A', 0x1E, false) is A pressed and Key('A', 0x1E, true) is A released.
MacroEvent Key(uint16_t vk, uint16_t scan, bool up)
{
    KeyStroke key;
    key.virtualKey = vk;
    key.scanCode = scan;
    key.state = up ? KEYSTATE_UP : KEYSTATE_DOWN;
    return key.ToMacroEvent();
}

}  // namespace

class MacroPageDesktop : public MainWindowDesktop {
protected:
    // The window on the macro page, with the macros named (in that order) and the first one selected.
    void OpenOnMacroPage(std::initializer_list<const wchar_t*> macros, const MacroEventList& events = {})
    {
        for (const wchar_t* name : macros)
            ASSERT_NE(m_config->AddMacro(name), nullptr);
        if (macros.size() != 0)
            m_config->GetMacro(0)->GetEvents() = events;
        if (m_devicePtr == &m_device)
            m_device.Attach(kWireless);
        ASSERT_TRUE(Open());
        m_window->ShowWindow(SW_SHOW);
        Click(Item(COLL_MAIN, BUTTON_MANAGEMACROS));
        PumpFor(50);
    }
    CGUIItem* Page(int id) const { return Item(COLL_MANAGE_MACROS, id); }
    CMacroDisplayItem* Display() const { return static_cast<CMacroDisplayItem*>(Page(MACRO_DISPLAY)); }
    CMacroPage& Macros() { return m_window->Macros(); }
    bool Enabled(size_t collection, int id) const { return IsWindowEnabled(Item(collection, id)->m_hItemWnd) != 0; }
    void SetEdit(int id, const wchar_t* text) { static_cast<CEditItem*>(Page(id))->SetWindowText(text); }
    // A click on a check box: it toggles on the press.
    void Check(int id) { Click(Page(id)); }
    void SelectRow(int row)
    {
        Display()->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The main window takes the keys xdotool types. Wine confirms the focus only with this thread's messages pumped.
    bool FocusForTyping()
    {
        if (!FocusWindow(m_window->m_hWnd))
            return false;
        for (int i = 0; i < 60 && GetForegroundWindow() != m_window->m_hWnd; ++i)
            PumpFor(50);
        return GetForegroundWindow() == m_window->m_hWnd;
    }
};

TEST_F(MacroPageDesktop, TheStateTableDecidesWhatIsEnabledAndWhichEditorShows)
{
    OpenOnMacroPage({L"Greeting"}, {Key('A', 0x1E, false), MakeDelayEvent(40), Key('A', 0x1E, true)});
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle);
    EXPECT_EQ(Display()->GetItemCount(), 3) << "the selected macro's events";
    struct Row {
        size_t collection;
        int id;
        // Indexed by the state number passed to SetMacroUiState. The export button, for example,
        // has {false, true, false, false}: it is enabled in state 1 and in no other.
        std::array<bool, 4> enabled;
    };
    const Row rows[] = {
        {COLL_MAIN, BUTTON_ASSIGNBUTTONS, {true, true, false, false}},
        {COLL_MAIN, BUTTON_OK, {true, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_MACRO_CREATE, {true, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_MACRO_RECORD, {true, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_MACRO_EXPORT, {false, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_INSERT_DELAY, {false, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_IGNORE_DELAY, {false, true, false, false}},
        {COLL_MANAGE_MACROS, BUTTON_MACRO_RECORD_STOP, {false, false, true, true}},
    };
    // The order matters: 2 and 3 turn the create button off and the last step to 1 has to turn it
    // on again, so enabling is checked as well as disabling.
    for (int state : {0, 2, 3, 1}) {
        SCOPED_TRACE(state);
        Macros().SetMacroUiState(state);
        for (const Row& row : rows)
            EXPECT_EQ(Enabled(row.collection, row.id), row.enabled[state]) << row.id;
        EXPECT_EQ(Visible(Display()), state != CMacroPage::kPreview);
        EXPECT_EQ(Visible(Page(MACRO_DISPLAY_READONLY)), state == CMacroPage::kPreview);
        EXPECT_EQ(static_cast<CDropdownListItem*>(Page(LIST_GLOBALMACROLIST))->m_bDisabled, state >= 2);
        EXPECT_FALSE(Enabled(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY)) << "only with the fixed delay checked";
    }
}

TEST_F(MacroPageDesktop, DelaysAndCommandsGoAfterTheSelectedRow)
{
    OpenOnMacroPage({L"Greeting"}, {Key('A', 0x1E, false), Key('A', 0x1E, true)});
    CMacro* macro = m_config->FindMacroByName(L"Greeting");
    // The first case needs no selected row, so whatever opening the page selected is cleared.
    Display()->ClearSelection();
    Click(Page(BUTTON_INSERT_DELAY));
    EXPECT_EQ(macro->GetEvents().size(), 2u) << "no row selected: no delay";
    EXPECT_FALSE(m_window->IsChanged());

    // With row 0 selected, the list [A down, A up] has to become [A down, 120 ms, A up], and the
    // selection moves on to the new row 1.
    SelectRow(0);
    SetEdit(EDITCTRL_INSERT_DELAY, L"120");
    Click(Page(BUTTON_INSERT_DELAY));
    ASSERT_EQ(macro->GetEvents().size(), 3u);
    EXPECT_EQ(macro->GetEvents()[1], MakeDelayEvent(120));
    EXPECT_EQ(Display()->GetSelectedIndex(), 1) << "the new row";
    EXPECT_TRUE(m_window->IsChanged());

    Display()->ClearSelection();
    Click(Page(BUTTON_ADD_BASIC_MACRO_CMDS));  // the first basic command, Cut: Ctrl+X
    // An ASSERT, because the subtraction on the next line would wrap around if nothing had been
    // added.
    ASSERT_GT(macro->GetEvents().size(), 3u);
    // Three events were there before, so the rest came from the command. With n new events at
    // indexes 0 to n - 1, the old first event A down moves to index n, and the selected row is the
    // last new one, n - 1.
    const size_t inserted = macro->GetEvents().size() - 3;
    EXPECT_EQ(macro->GetEvents()[inserted], Key('A', 0x1E, false)) << "a command without a selection goes first";
    EXPECT_EQ(Display()->GetSelectedIndex(), static_cast<int>(inserted) - 1);
    // The page shows and changes the same sequence: after the inserts the display and the macro
    // have to agree event by event.
    EXPECT_EQ(Display()->GetEvents(), macro->GetEvents());

    Click(Page(BUTTON_MACRO_RECORD_FORWARD));
    EXPECT_EQ(Display()->GetSelectedIndex(), Display()->GetItemCount() - 1);
}

TEST_F(MacroPageDesktop, TheTwoDelayOptionsAreNeverOnTogetherAndABadDelayIsRefused)
{
    OpenOnMacroPage({L"Greeting"});
    Check(BUTTON_INSERTDEFAULT_DELAY);
    EXPECT_TRUE(Display()->m_delayMode.fixedDelay);
    EXPECT_TRUE(Enabled(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY));
    Check(BUTTON_IGNORE_DELAY);
    EXPECT_TRUE(Display()->m_delayMode.noDelay);
    EXPECT_FALSE(Display()->m_delayMode.fixedDelay);
    EXPECT_FALSE(static_cast<CBitmapBtn*>(Page(BUTTON_INSERTDEFAULT_DELAY))->GetCheck());
    EXPECT_FALSE(Enabled(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY));
    Check(BUTTON_INSERTDEFAULT_DELAY);
    EXPECT_FALSE(Display()->m_delayMode.noDelay);

    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_OK)}, PopupScriptOptions());
        SetEdit(EDITCTRL_DEFAULT_DELAY, L"0");
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u) << "the default-delay warning";
    }
    EXPECT_EQ(static_cast<CEditItem*>(Page(EDITCTRL_DEFAULT_DELAY))->GetWindowText(), CString(L"50"));
    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_OK)}, PopupScriptOptions());
        SetEdit(EDITCTRL_INSERT_DELAY, L"");
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u);
    }
    EXPECT_EQ(Display()->m_delayMode.fixedMs, 50);
    SetEdit(EDITCTRL_INSERT_DELAY, L"75");
    EXPECT_EQ(Display()->m_delayMode.fixedMs, 75) << "the fixed delay follows the insert edit";
}

TEST_F(MacroPageDesktop, ANewMacroTakesAFreeNameAndADuplicateIsRefusedWithItsWarning)
{
    OpenOnMacroPage({});
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kNoMacro);
    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_CANCEL)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_RECORD));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u) << "record without a macro asks for a new one";
    }
    EXPECT_EQ(m_config->GetMacroCount(), 0u);
    {
        CStepScript answers({EnterName(m_window->m_hWnd, L"Night")}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_CREATE));
        answers.Run();
    }
    ASSERT_NE(m_config->FindMacroByExactName(L"Night"), nullptr);
    {
        CStepScript answers({EnterName(m_window->m_hWnd, L""), Press(m_window->m_hWnd, BUTTON_POPUP_OK)},
                            PopupScriptOptions());
        Click(Page(BUTTON_MACRO_CREATE));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 2u) << "no name: the warning says so";
    }
    EXPECT_EQ(m_config->GetMacroCount(), 1u);
    EXPECT_EQ(Macros().SelectedMacro(), m_config->FindMacroByExactName(L"Night"));
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle);
    EXPECT_TRUE(m_window->IsChanged());
    for (const wchar_t* duplicate : {L"Night", L"NIGHT"}) {
        SCOPED_TRACE(testing::Message() << CString(duplicate).Str().c_str());
        CStepScript answers({EnterName(m_window->m_hWnd, duplicate), Press(m_window->m_hWnd, BUTTON_POPUP_OK)},
                            PopupScriptOptions());
        Click(Page(BUTTON_MACRO_CREATE));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 2u) << "the name, then the duplicate warning";
        EXPECT_EQ(m_config->GetMacroCount(), 1u);
    }
}

TEST_F(MacroPageDesktop, EditingAKeyRowThatIsCancelledKeepsTheOldKey)
{
    const MacroEventList events = {Key('A', 0x1E, true), MakeDelayEvent(40), MakeMouseEvent(1, 0xFF)};
    OpenOnMacroPage({L"Greeting"}, events);
    CMacro* macro = m_config->FindMacroByName(L"Greeting");
    SelectRow(0);
    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_CANCEL)}, PopupScriptOptions());
        Display()->RunMenuCommand(L"$Edit");
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u) << "the single-key popup";
    }
    EXPECT_EQ(macro->GetEvents(), events) << "cancelled: the key stays";
    SelectRow(2);
    Display()->RunMenuCommand(L"$Edit");
    EXPECT_EQ(macro->GetEvents(), events) << "a mouse row has nothing to edit";
}

TEST_F(MacroPageDesktop, PlayShowsTheReadOnlyEditorUntilThePreviewEnds)
{
    OpenOnMacroPage({L"Greeting"}, {Key('A', 0x1E, false), MakeDelayEvent(300), Key('A', 0x1E, true)});
    Click(Page(BUTTON_MACRO_RECORD_PLAY));
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kPreview);
    EXPECT_TRUE(Visible(Page(MACRO_DISPLAY_READONLY)));
    EXPECT_FALSE(Visible(Display()));
    // The macro holds a 300 ms pause, so 700 ms leaves room for the preview to play through and
    // for the page to switch back.
    PumpFor(700);
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle) << "the preview ended by itself";
    EXPECT_TRUE(Visible(Display()));

    Click(Page(BUTTON_MACRO_RECORD_PLAY));
    // No messages are pumped between the two clicks, so it is the stop button that ends this
    // preview and not the end of the macro.
    Click(Page(BUTTON_MACRO_RECORD_STOP));
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle) << "stopped early";
}

// Recording with real key strokes, a delay edited in place, the macro put on a button, Apply: the stand-in holds
// the macro with exactly those events, and the button names it.
class MacroPageOnServiceDesktop : public MacroPageDesktop {
protected:
    // The program's start over the stand-in up to its main window, which each test opens on the macro page.
    void SetUp() override
    {
        MacroPageDesktop::SetUp();
        ASSERT_TRUE(PrepareStandIn(DeviceTable::Model::WirelessMouse));
        ASSERT_TRUE(StartDeviceObject());
    }
    ComPtr<IDevice> ServiceDevice()
    {
        ComPtr<IDeviceService> service;
        ComPtr<IDevice> device;
        if (SUCCEEDED(CreateDeviceService(service)))
            (void)service->GetDevice(0, device.GetAddressOf());
        return device;
    }
    // The device macro of that name: its events and id; false without one.
    bool DeviceMacro(const wchar_t* name, std::vector<DeviceMacroEvent>& events, GUID& id)
    {
        ComPtr<IMacroCollection> macros;
        ComPtr<IDeviceMacro> macro;
        CString candidate;
        if (!GetFeature(ServiceDevice().Get(), macros))
            return false;
        for (DWORD i = 0; SUCCEEDED(macros->GetMacro(i, macro.GetAddressOf())); ++i) {
            if (!GetObjectName(macro.Get(), candidate) || candidate.Compare(name) != 0)
                continue;
            CTaskMem<DeviceMacroEvents> block;
            if (FAILED(macro->GetEvents(block.GetAddressOf())) || FAILED(macro->GetId(&id)))
                return false;
            events.assign(block->events, block->events + block->count);
            return true;
        }
        return false;
    }
    // The active profile's record of that button index.
    DeviceAssignment ButtonRecord(uint32_t index)
    {
        ComPtr<IProfileManager> profiles;
        ComPtr<IDeviceProfile> active;
        ComPtr<IButtonAssignments> buttons;
        std::array<DeviceAssignment, 32> records{};
        DWORD count = static_cast<DWORD>(records.size());
        DeviceAssignment* buffer = records.data();
        if (!GetFeature(ServiceDevice().Get(), profiles) || FAILED(profiles->GetActiveProfile(active.GetAddressOf())) ||
            !GetFeature(active.Get(), buttons) || FAILED(buttons->GetAssignments(&count, &buffer)))
            return {};
        for (DWORD i = 0; i < count; ++i)
            if (records[i].id == index)
                return records[i];
        return {};
    }

    // Apply, and the wait until the device layer's worker has written it all.
    void ApplyAndWait()
    {
        Click(Item(COLL_MAIN, BUTTON_APPLY));
        EXPECT_TRUE(WaitIdle());
    }
};

TEST_F(MacroPageOnServiceDesktop, ARecordedMacroWithAnEditedDelayReachesTheDeviceOnItsButton)
{
    OpenOnMacroPage({L"Greeting"});
    // xdotool types into whichever window has the focus, so recording would see no keys without
    // this.
    ASSERT_TRUE(FocusForTyping());
    Click(Page(BUTTON_MACRO_RECORD));
    ASSERT_EQ(Macros().GetMacroUiState(), CMacroPage::kRecording);
    ASSERT_TRUE(RunXdotool(L"key --delay 80 a b"));
    // Two keys give four strokes with three pauses between them, so seven rows. The wait ends as
    // soon as they are there, or after about two seconds.
    for (int i = 0; i < 40 && Display()->GetItemCount() < 7; ++i)
        PumpFor(50);
    Click(Page(BUTTON_MACRO_RECORD_STOP));
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle);
    EXPECT_TRUE(m_window->IsChanged());

    // Key down and up of A and B, each after the time since the one before.
    const MacroEventList& events = Display()->GetEvents();
    ASSERT_EQ(events.size(), 7u);
    const std::array<std::pair<uint16_t, bool>, 4> keys = {{{0x1E, false}, {0x1E, true}, {0x30, false}, {0x30, true}}};
    // Key i sits at index 2 * i and the pause after it at 2 * i + 1. B down is key 2, so it is
    // event 4. The last key, at index 6, has no pause after it.
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[2 * i].type, MACROEVENT_KEY);
        EXPECT_EQ(events[2 * i].value1 & 0xFFFF, keys[i].first);
        EXPECT_EQ((events[2 * i].value2 & 0xFF) == KEYSTATE_UP, keys[i].second);
        if (i < 3) {
            EXPECT_EQ(events[2 * i + 1].type, MACROEVENT_DELAY);
        }
    }

    // The first delay edited in place: the row's edit takes the new milliseconds, Enter ends it.
    SelectRow(1);
    // A list view opens a label edit only while it has the focus; without it LVM_EDITLABELW
    // returns null.
    Display()->SetFocus();
    HWND edit = reinterpret_cast<HWND>(Display()->SendMessage(LVM_EDITLABELW, 1, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, L"250");
    // Enter is a real key stroke and arrives through the message queue, so the loop below pumps
    // until the display holds 250.
    ASSERT_TRUE(RunXdotool(L"key Return"));
    for (int i = 0; i < 40 && Display()->GetEvents()[1].value1 != 250; ++i)
        PumpFor(50);
    CMacro* macro = m_config->FindMacroByName(L"Greeting");
    ASSERT_EQ(macro->GetEvents()[1].value1, 250);
    // Moves the window without changing its size or z-order. SaveWindowPng copies from the screen,
    // so the window has to lie on it and be freshly painted.
    m_window->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SelectRow(2);
    m_window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(300);
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\macros.png"));

    ApplyAndWait();
    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(DeviceMacro(L"Greeting", stored, id));
    ASSERT_EQ(stored.size(), 7u);
    EXPECT_EQ(stored[1].kind, static_cast<DWORD>(kMacroDelay));
    EXPECT_EQ(stored[1].delayMs, 250u);
    const WORD codes[] = {0x1E, 0x1E, 0x30, 0x30};
    // The stored list has the same layout as the recorded one, with key i at index 2 * i. The odd
    // keys, 1 and 3, are the releases and carry the key-up flag.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stored[2 * i].kind, static_cast<DWORD>(kMacroKey));
        EXPECT_EQ(stored[2 * i].code, codes[i]);
        EXPECT_EQ(stored[2 * i].flags, i % 2 ? kMacroKeyUp : 0);
        if (i < 3) {
            EXPECT_EQ(stored[2 * i + 1].delayMs, static_cast<DWORD>(events[2 * i + 1].value1));
        }
    }

    // The assignment page is another engineer's: the button is set through the configuration, then applied.
    const ObjectId& macroId = macro->GetId();
    AssignmentRecord record =
        BuildAssignmentRecord(BF_MACRO, macroId.part[0], macroId.part[1], macroId.part[2], macroId.part[3]);
    ASSERT_TRUE(m_config->GetCurrentProfile()->SetButtonAssignment(4, record));
    // The assignment was written straight into the configuration, so the window has to be told
    // that there is something to apply.
    m_window->MarkDirty();
    ApplyAndWait();
    const DeviceAssignment button = ButtonRecord(ButtonIndexForNumber(4));
    EXPECT_EQ(button.type, static_cast<DWORD>(kAssignMacro));
    // The button has to carry the GUID that the device itself reported for the macro, which ties
    // the two stored objects together.
    EXPECT_TRUE(IsEqualGUID(GetAssignmentId(button, 12), id));
}

// Record and Stop pressed with the real pointer: their clicks are the recorder's own, so the macro holds the typed
// keys alone, on the device as well.
TEST_F(MacroPageOnServiceDesktop, TheClicksOnRecordAndStopAreNotRecorded)
{
    OpenOnMacroPage({L"Typed"});
    ASSERT_TRUE(FocusForTyping());
    ASSERT_TRUE(ClickWindow(Page(BUTTON_MACRO_RECORD)->m_hItemWnd));
    for (int i = 0; i < 40 && Macros().GetMacroUiState() != CMacroPage::kRecording; ++i)
        PumpFor(50);
    ASSERT_EQ(Macros().GetMacroUiState(), CMacroPage::kRecording);
    ASSERT_TRUE(RunXdotool(L"key --delay 80 a b c"));
    for (int i = 0; i < 40 && Display()->GetItemCount() < 11; ++i)
        PumpFor(50);
    ASSERT_TRUE(ClickWindow(Page(BUTTON_MACRO_RECORD_STOP)->m_hItemWnd));
    for (int i = 0; i < 40 && Macros().GetMacroUiState() != CMacroPage::kIdle; ++i)
        PumpFor(50);
    PumpFor(300);  // anything the release would still bring
    ASSERT_EQ(Macros().GetMacroUiState(), CMacroPage::kIdle);

    // Down and up of A, B and C with a delay between each two: no mouse button at either end.
    const uint16_t codes[] = {0x1E, 0x1E, 0x30, 0x30, 0x2E, 0x2E};
    const MacroEventList& events = m_config->FindMacroByName(L"Typed")->GetEvents();
    ASSERT_EQ(events.size(), 11u);
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 2 == 1) {
            EXPECT_EQ(events[i].type, MACROEVENT_DELAY);
            continue;
        }
        EXPECT_EQ(events[i].type, MACROEVENT_KEY);
        EXPECT_EQ(events[i].value1 & 0xFFFF, codes[i / 2]);
        EXPECT_EQ((events[i].value2 & 0xFF) == KEYSTATE_UP, i % 4 == 2);
    }
    ApplyAndWait();
    std::vector<DeviceMacroEvent> stored;
    GUID id{};
    ASSERT_TRUE(DeviceMacro(L"Typed", stored, id));
    ASSERT_EQ(stored.size(), 11u);
    EXPECT_EQ(stored.front().kind, static_cast<DWORD>(kMacroKey));
    EXPECT_EQ(stored.back().kind, static_cast<DWORD>(kMacroKey));
    EXPECT_EQ(stored.back().code, 0x2E);
}

namespace {

// The process id in front of the name keeps test processes that run at the same time out of each
// other's files. GetTempPathW already ends the folder with a backslash.
std::wstring TempFile(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

// A file that can't be opened gives an empty string, the same as an empty file; the export test
// relies on this to notice that nothing was written.
std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS cuts an existing file to nothing first, so no bytes of an earlier, longer case
    // remain behind a shorter one.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// What a macro file carries of an event: keys by scan code, state and extended bit (the virtual key is found again
// when the key is shown), pauses by their milliseconds, buttons whole.
bool SameInFile(const MacroEvent& a, const MacroEvent& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    // Mask 0x1FF is the state byte 0xFF plus bit 0x100, the extended bit. Higher bits differ
    // between a built and an imported event without making them different keys.
    case MACROEVENT_KEY: return (a.value1 & 0xFFFF) == (b.value1 & 0xFFFF) && (a.value2 & 0x1FF) == (b.value2 & 0x1FF);
    case MACROEVENT_DELAY: return a.value1 == b.value1;
    default: return a == b;
    }
}

}  // namespace

TEST_F(MacroPageOnServiceDesktop, ExportAndImportGiveTheSameEventsAndADamagedFileAddsNothing)
{
    const MacroEventList events = {Key('A', 0x1E, false),   MakeDelayEvent(120), Key('A', 0x1E, true),
                                   MakeMouseEvent(1, 0xFF), MakeDelayEvent(35),  MakeMouseEvent(1, 0x01)};
    OpenOnMacroPage({L"Greeting"}, events);
    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_OK)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_EXPORT));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u) << "not on the device yet: the export warning";
    }
    m_window->MarkDirty();
    ApplyAndWait();
    const std::wstring file = TempFile(L"greeting.tkm");
    DeleteFileW(file.c_str());
    {
        CStepScript answers({ChooseFile(m_window->m_hWnd, file)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_EXPORT));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u);
    }
    const std::string good = ReadBytes(file);
    ASSERT_FALSE(good.empty()) << "the device wrote the file";

    {
        CStepScript answers({ChooseFile(m_window->m_hWnd, file), Press(m_window->m_hWnd, BUTTON_POPUP_OK)},
                            PopupScriptOptions());
        Click(Page(BUTTON_MACRO_IMPORT));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 2u) << "the name is in use: the warning says nothing was imported";
    }
    EXPECT_EQ(m_config->GetMacroCount(), 1u);

    // Imported under the name it was exported with, once the configuration no longer has that name.
    m_config->FindMacroByName(L"Greeting")->SetName(L"Greeting before");
    Macros().Refresh();
    {
        CStepScript answers({ChooseFile(m_window->m_hWnd, file)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_IMPORT));
        answers.Run();
    }
    CMacro* imported = m_config->FindMacroByExactName(L"Greeting");
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->GetEvents().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(SameInFile(imported->GetEvents()[i], events[i])) << i;
    EXPECT_EQ(m_config->GetMacroCount(), 2u);
    m_window->MarkDirty();
    ApplyAndWait();  // the device holds what the configuration holds

    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    struct Damaged {
        const char* name;
        std::string bytes;
    };
    const Damaged cases[] = {
        {"empty", ""},
        {"text", "not a macro file at all\r\n"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"one byte changed", flipped},
        {"the header alone", good.substr(0, 8)},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring damaged = TempFile(L"damaged.tkm");
        WriteBytes(damaged, c.bytes);
        {
            CStepScript answers({ChooseFile(m_window->m_hWnd, damaged), Press(m_window->m_hWnd, BUTTON_POPUP_OK)},
                                PopupScriptOptions());
            Click(Page(BUTTON_MACRO_IMPORT));
            answers.Run();
            EXPECT_EQ(answers.StepsDone(), 2u) << "the file, then the warning that nothing was imported";
        }
        EXPECT_EQ(m_config->GetMacroCount(), 2u);
        EXPECT_EQ(static_cast<CDropdownListItem*>(Page(LIST_GLOBALMACROLIST))->GetItemText(2), CString());
        ComPtr<IMacroCollection> macros;
        ComPtr<IDeviceMacro> macro;
        ASSERT_TRUE(GetFeature(ServiceDevice().Get(), macros));
        EXPECT_HRESULT_FAILED(macros->GetMacro(2, macro.GetAddressOf())) << "nothing added on the device";
        DeleteFileW(damaged.c_str());
    }
    DeleteFileW(file.c_str());
}

TEST_F(MacroPageOnServiceDesktop, DeletingAMacroAButtonUsesGivesTheButtonItsDefaultOnTheDeviceToo)
{
    OpenOnMacroPage({L"Greeting"}, {Key('A', 0x1E, false), MakeDelayEvent(60), Key('A', 0x1E, true)});
    m_window->MarkDirty();
    ApplyAndWait();
    CMacro* macro = m_config->FindMacroByName(L"Greeting");
    const ObjectId& id = macro->GetId();
    ASSERT_TRUE(m_config->GetCurrentProfile()->SetButtonAssignment(
        4, BuildAssignmentRecord(BF_MACRO, id.part[0], id.part[1], id.part[2], id.part[3])));
    m_window->MarkDirty();
    ApplyAndWait();
    ASSERT_EQ(ButtonRecord(ButtonIndexForNumber(4)).type, static_cast<DWORD>(kAssignMacro));

    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_CANCEL)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_DELETE));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u);
    }
    EXPECT_EQ(m_config->GetMacroCount(), 1u) << "cancelled";
    {
        CStepScript answers({Press(m_window->m_hWnd, BUTTON_POPUP_OK)}, PopupScriptOptions());
        Click(Page(BUTTON_MACRO_DELETE));
        answers.Run();
        EXPECT_EQ(answers.StepsDone(), 1u);
    }
    EXPECT_EQ(m_config->GetMacroCount(), 0u);
    EXPECT_EQ(Macros().GetMacroUiState(), CMacroPage::kNoMacro);
    EXPECT_EQ(Display()->GetItemCount(), 0);
    EXPECT_EQ(static_cast<CDropdownListItem*>(Page(LIST_GLOBALMACROLIST))->DisplayText(), CString());
    AssignmentRecord button;
    m_config->GetCurrentProfile()->GetButtonAssignment(button, 4);
    EXPECT_NE(button.function, BF_MACRO);

    ApplyAndWait();
    std::vector<DeviceMacroEvent> stored;
    GUID deviceId{};
    EXPECT_FALSE(DeviceMacro(L"Greeting", stored, deviceId));
    EXPECT_NE(ButtonRecord(ButtonIndexForNumber(4)).type, static_cast<DWORD>(kAssignMacro));
}
