/*
 * Runs the page on which macros are created, recorded, edited, previewed, imported and deleted.
 * The list's selection names the current macro, which is looked up in the configuration each time.
 * Events travel two ways: LoadSelectedMacro fills the editor from the macro and StoreEvents copies
 * the editor back, so a change to one side has to be followed by the matching call.
 * SetMacroUiState moves the page between no macro, idle, preview and recording and sets items,
 * displays and frame to fit; a recording adds EnableMacroControls on top, and the order of the two
 * calls matters.
 */
#include "MirtApp/pages/MacroPage.h"

#include <array>

#include "MirtApp/pages/MacroPageItems.h"
#include "MirtApp/popups/MirtNameEntryPopup.h"
#include "MirtApp/popups/MirtPopupBoxSingleKeyEntry.h"
#include "gui/KeyStroke.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/EditItem.h"
#include "gui/widgets/ItemTooltip.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/MacroDisplayItem.h"
#include "gui/widgets/MacroMessages.h"
#include "gui/widgets/VScrollBar.h"
#include "model/IMouseConfig.h"
#include "model/Macro.h"
#include "model/PredefinedMacroList.h"

using namespace mainwnd_ids;
using namespace macro_ids;

namespace {

constexpr const wchar_t* kMacroNamePopup = L"MacroNamePopup.xml";
constexpr const wchar_t* kDuplicateMacroPopup = L"DuplicateMacroWarningPopup.xml";
constexpr const wchar_t* kConfirmDeletePopup = L"ConfirmDeleteMacroPopup.xml";

// What each state enables: one row per group of items, one column per state (no macro, idle, preview, recording).
struct StateRow {
    std::span<const int> ids;
    // Indexed by the state constant, so the columns must keep the order of those numbers.
    std::array<bool, 4> enabled;
};
// Record is available without a macro, because RecordMacro then asks for a new one.
constexpr int kStartItems[] = {BUTTON_MACRO_CREATE, BUTTON_MACRO_IMPORT, BUTTON_MACRO_RECORD};
// EDITCTRL_DEFAULT_DELAY is left out: it depends on its option's button and is set by
// EnableDefaultDelayEdit at the end of a state change.
constexpr int kMacroItems[] = {
    BUTTON_MACRO_EXPORT,         BUTTON_MACRO_DELETE, BUTTON_MACRO_RECORD_PLAY,    BUTTON_MACRO_RECORD_BACKWARD,
    BUTTON_MACRO_RECORD_FORWARD, BUTTON_INSERT_DELAY, BUTTON_ADD_BASIC_MACRO_CMDS, BUTTON_ADD_ADV_MACRO_CMDS,
    BUTTON_IGNORE_DELAY,         TEXT_IGNORE_DELAY,   BUTTON_INSERTDEFAULT_DELAY,  TEXT_INSERTDEFAULT_DELAY};
// Stop serves both the preview and a recording; OnStop picks by state.
constexpr int kStopItems[] = {BUTTON_MACRO_RECORD_STOP};
constexpr StateRow kStateRows[] = {
    {kStartItems, {true, true, false, false}},
    {kMacroItems, {false, true, false, false}},
    {kStopItems, {false, false, true, true}},
};

// What a recording disables on the page (Stop gets the opposite); the frame is locked too.
constexpr int kRecordingPageItems[] = {
    BUTTON_MACRO_CREATE,      BUTTON_MACRO_IMPORT,          BUTTON_MACRO_EXPORT,         BUTTON_MACRO_DELETE,
    BUTTON_IGNORE_DELAY,      BUTTON_INSERTDEFAULT_DELAY,   TEXT_IGNORE_DELAY,           TEXT_INSERTDEFAULT_DELAY,
    EDITCTRL_DEFAULT_DELAY,   BUTTON_INSERT_DELAY,          BUTTON_ADD_BASIC_MACRO_CMDS, BUTTON_ADD_ADV_MACRO_CMDS,
    BUTTON_MACRO_RECORD_PLAY, BUTTON_MACRO_RECORD_BACKWARD, BUTTON_MACRO_RECORD_FORWARD};

}  // namespace

std::span<const ItemBinding> CMacroPage::Bindings() const
{
    // Static, since the returned span only points at the rows.
    static constexpr ItemBinding rows[] = {
        {COLL_MANAGE_MACROS, ItemIdOf(L"LIST_GLOBALMACROLIST"), GUITYPE_COMBO},
        {COLL_MANAGE_MACROS, ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS"), GUITYPE_COMBO},
        {COLL_MANAGE_MACROS, ItemIdOf(L"LIST_GLOBAL_ADDITIONAL_COMMANDS"), GUITYPE_COMBO},
        {COLL_MANAGE_MACROS, ItemIdOf(L"MACRO_DISPLAY"), GUITYPE_MACRODISPLAY},
        {COLL_MANAGE_MACROS, ItemIdOf(L"MACRO_DISPLAY_READONLY"), GUITYPE_MACRODISPLAY},
        {COLL_MANAGE_MACROS, ItemIdOf(L"LISTPANEL_MACROOPTIONS_KEYSTROKE"), GUITYPE_LISTPANEL},
        {COLL_MANAGE_MACROS, ItemIdOf(L"LISTPANEL_MACROOPTIONS_DELAY"), GUITYPE_LISTPANEL},
        {COLL_MANAGE_MACROS, ItemIdOf(L"LISTPANEL_MACROOPTIONS_MOUSECLICK"), GUITYPE_LISTPANEL},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_IGNORE_DELAY"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_INSERTDEFAULT_DELAY"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"EDITCTRL_DEFAULT_DELAY"), GUITYPE_EDITCTRL},
        {COLL_MANAGE_MACROS, ItemIdOf(L"EDITCTRL_INSERT_DELAY"), GUITYPE_EDITCTRL},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_CREATE"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_IMPORT"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_EXPORT"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_DELETE"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_RECORD"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_RECORD_STOP"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_RECORD_PLAY"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_RECORD_BACKWARD"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_MACRO_RECORD_FORWARD"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"TEXT_IGNORE_DELAY"), GUITYPE_TEXTITEM},
        {COLL_MANAGE_MACROS, ItemIdOf(L"TEXT_INSERTDEFAULT_DELAY"), GUITYPE_TEXTITEM},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_INSERT_DELAY"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_ADD_BASIC_MACRO_CMDS"), GUITYPE_BUTTON},
        {COLL_MANAGE_MACROS, ItemIdOf(L"BUTTON_ADD_ADV_MACRO_CMDS"), GUITYPE_BUTTON},
    };
    return rows;
}

std::span<const CommandRoute> CMacroPage::Commands() const
{
    static constexpr CommandRoute rows[] = {
        OnItem<&CMacroPage::OnCreate>(BUTTON_MACRO_CREATE),
        OnItem<&CMacroPage::OnRecord>(BUTTON_MACRO_RECORD),
        OnItem<&CMacroPage::OnStop>(BUTTON_MACRO_RECORD_STOP),
        OnItem<&CMacroPage::OnPlay>(BUTTON_MACRO_RECORD_PLAY),
        OnItem<&CMacroPage::OnBackward>(BUTTON_MACRO_RECORD_BACKWARD),
        OnItem<&CMacroPage::OnForward>(BUTTON_MACRO_RECORD_FORWARD),
        OnItem<&CMacroPage::OnDelete>(BUTTON_MACRO_DELETE),
        OnItem<&CMacroPage::OnImport>(BUTTON_MACRO_IMPORT),
        OnItem<&CMacroPage::OnExport>(BUTTON_MACRO_EXPORT),
        OnItem<&CMacroPage::OnExport>(BUTTON_MACRO_SAVE),
        OnItem<&CMacroPage::OnInsertDelay>(BUTTON_INSERT_DELAY),
        OnItem<&CMacroPage::OnAddBasicCommand>(BUTTON_ADD_BASIC_MACRO_CMDS),
        OnItem<&CMacroPage::OnAddAdditionalCommand>(BUTTON_ADD_ADV_MACRO_CMDS),
        OnItem<&CMacroPage::OnIgnoreDelay>(BUTTON_IGNORE_DELAY),
        OnItem<&CMacroPage::OnInsertDefaultDelay>(BUTTON_INSERTDEFAULT_DELAY),
    };
    return rows;
}

std::span<const DropdownRoute> CMacroPage::Dropdowns() const
{
    // Only the macro list reacts to a choice; the two command lists are read when their Add button
    // is clicked.
    static constexpr DropdownRoute rows[] = {OnDropdown<&CMacroPage::OnMacroChosen>(LIST_GLOBALMACROLIST)};
    return rows;
}

std::span<const MessageRoute> CMacroPage::Messages() const
{
    static constexpr MessageRoute rows[] = {
        OnMessage<&CMacroPage::OnMacroChanged>(UM_MACRO_CHANGED),
        OnMessage<&CMacroPage::OnMacroEditEvent>(UM_MACRO_EDIT_EVENT),
        OnMessage<&CMacroPage::OnPreviewDone>(UM_MACRO_PREVIEW_DONE),
        OnMessage<&CMacroPage::OnEditChanged>(UM_EDIT_CHANGED),
    };
    return rows;
}

// --- Items ------------------------------------------------------------------------------------------------------

CMacroDisplayItem* CMacroPage::Display() const
{
    return m_items.Display();
}

CMacroDisplayItem* CMacroPage::Preview() const
{
    return m_items.Item<CMacroDisplayItem>(MACRO_DISPLAY_READONLY);
}

CDropdownListItem* CMacroPage::MacroList() const
{
    return m_items.Item<CDropdownListItem>(LIST_GLOBALMACROLIST);
}

bool CMacroPage::IsRecording() const
{
    CMacroDisplayItem* display = Display();
    return display != nullptr && display->IsRecording();
}

std::optional<int> CMacroPage::HeldOpenItem() const
{
    // While recording, only the recorder's Stop reaches the window.
    return IsRecording() ? std::optional<int>(BUTTON_MACRO_RECORD_STOP) : std::nullopt;
}

// Goes from list position to text to configuration on each call, so no macro pointer is kept over
// a deletion or a refill. Null means no selection or a name the configuration does not find.
CMacro* CMacroPage::SelectedMacro() const
{
    CDropdownListItem* list = MacroList();
    const int selected = list != nullptr ? list->GetCurSel() : -1;
    return selected < 0 ? nullptr : m_host.Config().FindMacroByName(list->GetItemText(selected));
}

// --- Start and refresh ------------------------------------------------------------------------------------------

void CMacroPage::OnDeviceReady()
{
    FillPredefinedMacroLists();
    if (CMacroDisplayItem* display = Display()) {
        // The editor's menus are separate items of this page, so they are looked up here and
        // handed over.
        display->m_pKeyMenu = m_items.Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_KEYSTROKE);
        display->m_pPauseMenu = m_items.Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_DELAY);
        display->m_pMouseMenu = m_items.Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_MOUSECLICK);
    }
    m_delays.Init();
}

// A refill would load the stored events over those being recorded and set the state to idle, so it
// is skipped during a recording. Otherwise the name is copied first and the same macro is selected
// again.
void CMacroPage::Refresh()
{
    if (IsRecording())
        return;
    RefillMacroList(SelectedMacroName());
}

void CMacroPage::OnPageSwitched(PageCollection page)
{
    if (page == COLL_MANAGE_MACROS)
        ShowDisplays();
}

void CMacroPage::OnTabShown(PageCollection page)
{
    if (page == COLL_MANAGE_MACROS)
        SetMacroUiState(SelectedMacro() != nullptr ? kIdle : kNoMacro);
}

// The order matters: fill, select, load, then set the state, as the last two go by the selection.
// An empty name means no preference and selects entry 0. With no macros the editor is emptied and
// the state becomes kNoMacro.
void CMacroPage::RefillMacroList(const CString& select)
{
    if (CDropdownListItem* list = MacroList()) {
        list->ResetContent();
        IMouseConfig& config = m_host.Config();
        for (uint32_t i = 0; i < config.GetMacroCount(); ++i)
            if (CMacro* macro = config.GetMacro(i))
                list->AddString(macro->GetName(), 0);
        list->Invalidate(true);
    }
    SelectMacroNamed(select.IsEmpty() ? nullptr : select.GetString());
    LoadSelectedMacro();
    SetMacroUiState(SelectedMacro() != nullptr ? kIdle : kNoMacro);
}

// Returns a copy, which outlives the list entries that RefillMacroList clears.
CString CMacroPage::SelectedMacroName() const
{
    const CMacro* selected = SelectedMacro();
    return selected != nullptr ? CString(selected->GetName()) : CString();
}

void CMacroPage::FillPredefinedMacroLists()
{
    std::vector<CString> names;
    for (int id : {LIST_GLOBAL_BASIC_COMMANDS, LIST_GLOBAL_ADDITIONAL_COMMANDS}) {
        auto* list = m_items.Item<CDropdownListItem>(id);
        if (list == nullptr)
            continue;
        list->ResetContent();
        if (id == LIST_GLOBAL_BASIC_COMMANDS)
            g_predefinedMacros.GetNames1(names);
        else
            g_predefinedMacros.GetNames2(names);
        for (const CString& name : names)
            list->AddString(name.GetString(), 0);
        (void)list->SetCurSel(0, nullptr);
    }
}

// With no name, or one the list lacks, entry 0 (when there is one); an empty list shows no text.
void CMacroPage::SelectMacroNamed(const wchar_t* name)
{
    CDropdownListItem* list = MacroList();
    if (list == nullptr)
        return;
    int index = 0;
    // The first empty text marks the end of the list. The search runs on after a match, so of
    // equal names the last one is selected.
    if (name != nullptr)
        for (int i = 0; !list->GetItemText(i).IsEmpty(); ++i)
            if (list->GetItemText(i).Compare(name) == 0)
                index = i;
    if (!list->SetCurSel(index, nullptr))
        list->m_strValue.Empty();
    list->Invalidate(true);
}

// Fills the editor from the macro, replacing what it showed; without a macro it is emptied. Edits
// made only in the editor have to be stored first or they are lost.
void CMacroPage::LoadSelectedMacro()
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return;
    if (CMacro* macro = SelectedMacro())
        (void)display->SetEvents(macro->GetEvents());
    else
        display->ClearEvents();
}

// Overwrites the macro's whole event list through the reference GetEvents returns. It does not
// mark the window changed; that is left to the callers.
void CMacroPage::StoreEvents(CMacro& macro)
{
    if (CMacroDisplayItem* display = Display())
        macro.GetEvents() = display->GetEvents();
}

// Rows outside the list are ignored, so callers may pass the result of row arithmetic without
// checking it.
void CMacroPage::SelectRow(int row)
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr || row < 0 || row >= display->GetItemCount())
        return;
    display->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    display->EnsureVisible(row, false);
}

void CMacroPage::OnMacroChosen(UINT message, CGUIItem&, int)
{
    if (message != UM_DROPDOWN_SELECTED)
        return;
    LoadSelectedMacro();
    SetMacroUiState(kIdle);
}

// --- New, record, stop, play ------------------------------------------------------------------------------------

void CMacroPage::ShowDuplicateWarning(const CString& name)
{
    CString message;
    message.Format(L": %s", name.GetString());
    (void)m_host.ShowWarning(kDuplicateMacroPopup, message.GetString());
}

void CMacroPage::NewMacro()
{
    IMouseConfig& config = m_host.Config();
    // At the limit nothing happens, not even the name popup.
    if (config.GetMacroCount() >= kMaxMacros)
        return;
    CString name;
    CMirtNameEntryPopup popup(kMacroNamePopup, &m_host.Window(), name);
    if (popup.DoModal() != IDOK || name.IsEmpty())
        return;
    // A name that differs only in letter case is refused by the configuration: the same warning, not silence.
    CMacro* macro = config.FindMacroByExactName(name) == nullptr ? config.AddMacro(name) : nullptr;
    // Null covers both an exact duplicate and a refusal by AddMacro; either ends in the warning
    // with nothing marked changed.
    if (macro == nullptr) {
        ShowDuplicateWarning(name);
        return;
    }
    m_host.MarkDirty();
    RefillMacroList(macro->GetName());
}

void CMacroPage::RecordMacro()
{
    CDropdownListItem* list = MacroList();
    CMacroDisplayItem* display = Display();
    if (list == nullptr || display == nullptr)
        return;
    // With nothing selected a click only creates the macro; recording it takes a second click.
    if (list->GetCurSel() < 0) {
        NewMacro();
        return;
    }
    CMacro* macro = SelectedMacro();
    if (macro == nullptr)
        return;
    // Comes before the recording starts, so an empty or zero fixed delay stops it while the editor
    // and the controls are untouched.
    if (!m_delays.TakeRecordingDelay())
        return;
    auto* record = m_items.Item<CBitmapBtn>(BUTTON_MACRO_RECORD);
    if (display->ToggleRecording()) {
        list->m_bDisabled = true;
        display->m_pCaptureWnd = m_items.Item<CBitmapBtn>(BUTTON_MACRO_RECORD_STOP);
        // Only the editor is emptied: the macro keeps its old events until StopRecording stores
        // the new ones.
        display->ClearEvents();
        display->RedrawWindow();
        display->SetFocus();
        if (record != nullptr) {
            record->EnableWindow(false);
            record->StartBlink();
        }
        // EnableMacroControls has to come second. SetMacroUiState locks the frame with kButtons
        // and enables the fixed-delay edit when its option is checked; the call after it changes
        // the lock to kAll and disables that edit.
        SetMacroUiState(kRecording);
        EnableMacroControls(false);
        return;
    }
    // The input could not be taken (another window holds it): nothing is recorded.
    list->m_bDisabled = false;
    display->m_pCaptureWnd = nullptr;
    StoreEvents(*macro);
    EnableMacroControls(true);
}

void CMacroPage::OnStop(CGUIItem&)
{
    if (m_uiState == kPreview)
        StopPreview();
    else
        StopRecording();
}

void CMacroPage::StopRecording()
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return;
    CMacro* macro = SelectedMacro();
    // Without a running recording no macro is written. The list is disabled during a recording, so
    // the selection is still the macro being recorded.
    if (macro != nullptr && display->IsRecording()) {
        (void)display->ToggleRecording();
        m_items.SetListOpens(LIST_GLOBALMACROLIST, true);
        display->m_pCaptureWnd = nullptr;
        StoreEvents(*macro);
        EnableMacroControls(true);
        m_host.MarkDirty();  // after the controls: Apply is enabled by the change
        // Follows EnableMacroControls, which enables the fixed-delay edit outright: the state
        // change sets it back to what its option says.
        SetMacroUiState(kIdle);
        if (auto* record = m_items.Item<CBitmapBtn>(BUTTON_MACRO_RECORD)) {
            record->EnableWindow(true);
            record->StopBlink();
        }
    }
    // The recording may have put its own delay into fixedMs, which the editor's insert menu uses
    // too; this returns it to the insert edit's value.
    m_delays.TakeInsertDelay();
}

// Plays the events stored in the macro, not those in the editor. The state goes first, so the
// preview display is enabled and the editor disabled before playing begins.
void CMacroPage::PlayMacro()
{
    CMacro* macro = SelectedMacro();
    CMacroDisplayItem* preview = Preview();
    if (macro == nullptr || preview == nullptr)
        return;
    SetMacroUiState(kPreview);
    preview->PlayPreview(macro->GetEvents());
}

// Reached from Stop and from the end of the preview alike. The preview display is emptied, and the
// whole window with its children is redrawn, as the two displays have just traded places.
void CMacroPage::StopPreview()
{
    CMacroDisplayItem* preview = Preview();
    if (SelectedMacro() == nullptr || preview == nullptr)
        return;
    SetMacroUiState(kIdle);
    preview->StopPreview();
    preview->ClearEvents();
    m_host.Window().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

LRESULT CMacroPage::OnPreviewDone(WPARAM, LPARAM)
{
    StopPreview();
    return 0;
}

// --- Delete, import, export -------------------------------------------------------------------------------------

void CMacroPage::DeleteMacro()
{
    CMacro* macro = SelectedMacro();
    if (macro == nullptr)
        return;
    CString message;
    message.Format(L": %s", macro->GetName());
    if (m_host.ShowWarning(kConfirmDeletePopup, message.GetString()) != IDOK)
        return;
    m_host.MarkDirty();
    // The buttons and keys that name it get their defaults back while its id and name can still be read.
    m_host.RemovingMacro(*macro);
    m_host.Config().DeleteMacro(macro);
    // The empty name selects the first macro left, or none; macro is not used after DeleteMacro.
    RefillMacroList(CString());
}

void CMacroPage::ImportMacro()
{
    if (!m_files.Import())
        return;
    // An earlier selection is kept: the imported macro joins the list without being selected. If
    // nothing was selected, entry 0 is taken.
    RefillMacroList(SelectedMacroName());
    m_host.MarkDirty();
}

void CMacroPage::ExportMacro()
{
    if (CMacro* macro = SelectedMacro())
        m_files.Export(*macro);
}

// --- Editing ----------------------------------------------------------------------------------------------------

void CMacroPage::InsertDelay()
{
    const std::optional<uint32_t> delay = m_delays.InsertDelay();
    CMacro* macro = SelectedMacro();
    CMacroDisplayItem* display = Display();
    if (!delay || macro == nullptr || display == nullptr)
        return;
    // A delay needs a selected event to follow. With row 2 selected it goes in at index 3 of the
    // macro's list, the editor is reloaded and row 3 is selected, so repeated clicks add one after
    // another.
    const int row = display->GetSelectedIndex();
    if (row < 0)
        return;
    (void)InsertMacroEvent(macro->GetEvents(), static_cast<size_t>(row) + 1,
                           MakeDelayEvent(static_cast<int32_t>(*delay)));
    LoadSelectedMacro();
    SelectRow(row + 1);
    m_host.MarkDirty();
}

void CMacroPage::OnAddBasicCommand(CGUIItem&)
{
    if (auto* list = m_items.Item<CDropdownListItem>(LIST_GLOBAL_BASIC_COMMANDS))
        InsertPredefinedCommand(list->GetItemText(list->GetCurSel()));
}

void CMacroPage::OnAddAdditionalCommand(CGUIItem&)
{
    if (auto* list = m_items.Item<CDropdownListItem>(LIST_GLOBAL_ADDITIONAL_COMMANDS))
        InsertPredefinedCommand(list->GetItemText(list->GetCurSel()));
}

void CMacroPage::InsertPredefinedCommand(const CString& name)
{
    MacroEventList command;
    (void)g_predefinedMacros.GetEvents(name.GetString(), command);
    CMacro* macro = SelectedMacro();
    CMacroDisplayItem* display = Display();
    if (command.empty() || macro == nullptr || display == nullptr)
        return;
    // No selection gives -1 and the command goes to the front. The sum below fits both cases:
    // three events with row -1 select row 2, and three placed right after row 4 select row 7, the
    // last one added.
    const int row = display->GetSelectedIndex();
    if (row < 0)
        (void)InsertMacroEventsAt(macro->GetEvents(), 0, command);
    else
        (void)InsertMacroEventsAfter(macro->GetEvents(), static_cast<size_t>(row), command);
    LoadSelectedMacro();
    SelectRow(row + static_cast<int>(command.size()));
    // Brings the row selected earlier back into view, after SelectRow has moved to the end of the
    // insertion.
    if (row >= 0)
        display->EnsureVisible(row, false);
    m_host.MarkDirty();
}

void CMacroPage::MacroCursorBackward()
{
    // On an empty list row 0 is out of range and SelectRow does nothing.
    SelectRow(0);
}

void CMacroPage::MacroCursorForward()
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return;
    if (display->GetItemCount() == 0)
        display->ClearSelection();
    else
        SelectRow(display->GetItemCount() - 1);
}

LRESULT CMacroPage::OnMacroChanged(WPARAM, LPARAM)
{
    // Edits made through the editor's menu and in place are settings to write like any other: Apply is enabled.
    if (CMacro* macro = SelectedMacro()) {
        // The editor already holds the edit, so the copy goes from editor to macro here, the
        // reverse of InsertDelay.
        StoreEvents(*macro);
        m_host.MarkDirty();
    }
    return 0;
}

LRESULT CMacroPage::OnMacroEditEvent(WPARAM, LPARAM)
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return 0;
    const int row = display->GetSelectedIndex();
    if (row < 0 || row >= static_cast<int>(display->GetEvents().size()))
        return 0;
    const MacroEvent old = display->GetEvents()[static_cast<size_t>(row)];
    if (old.type != MACROEVENT_KEY)
        return 0;
    KeyStroke key;
    key.SetHead(old);
    SingleKeyEntryResult result;
    // The popup is given the present key, and the new one is read from the same structure
    // afterwards.
    result.scanCode = key.scanCode;
    result.virtualKey = key.virtualKey;
    result.modifiers = key.flags;
    CMirtPopupBoxSingleKeyEntry popup(&m_host.Window(), &result);
    // Cancel clears the popup's key: the event is kept then, as it is when only the modifiers changed.
    if (popup.DoModal() != IDOK || result.scanCode == 0)
        return 0;
    if (result.scanCode == key.scanCode && result.virtualKey == key.virtualKey)
        return 0;
    // Only key and modifiers are replaced; what else SetHead took from the old event carries over
    // into the new one.
    key.scanCode = result.scanCode;
    key.virtualKey = result.virtualKey;
    key.flags = result.modifiers;
    (void)display->ReplaceEvent(row, key.ToMacroEvent());
    return 0;
}

// --- State ------------------------------------------------------------------------------------------------------

void CMacroPage::SetMacroUiState(int state)
{
    // The state indexes the four enabled flags of each row, so a number outside them is refused
    // before anything changes.
    if (state < kNoMacro || state > kRecording)
        return;
    m_uiState = state;
    // A preview or a recording leaves the frame's tabs, OK and Cancel disabled.
    m_host.LockFrame(state <= kIdle ? FrameLock::kNone : FrameLock::kButtons);
    for (const StateRow& row : kStateRows)
        for (int id : row.ids)
            m_items.Enable(id, row.enabled[static_cast<size_t>(state)]);
    if (auto* stop = m_items.Item<CBitmapBtn>(BUTTON_MACRO_RECORD_STOP); stop && stop->m_hWnd)
        SetItemTooltip(state == kPreview ? L"$Stop" : L"$StopRecordingMacroEvents", stop->m_tooltip, *stop);
    // One of the two displays takes input at a time: the read-only one during a preview, the
    // editor otherwise.
    if (CMacroDisplayItem* display = Display())
        display->EnableWindow(state != kPreview);
    if (CMacroDisplayItem* preview = Preview())
        preview->EnableWindow(state == kPreview);
    // Showing them while another page is up would put them over it; OnPageSwitched calls
    // ShowDisplays when this page returns.
    if (m_host.CurrentPage() == COLL_MANAGE_MACROS)
        ShowDisplays();
    // The macro list still opens in the state without a macro, the two command lists only when
    // idle.
    m_items.SetListOpens(LIST_GLOBALMACROLIST, state <= kIdle);
    m_items.SetListOpens(LIST_GLOBAL_BASIC_COMMANDS, state == kIdle);
    m_items.SetListOpens(LIST_GLOBAL_ADDITIONAL_COMMANDS, state == kIdle);
    m_delays.EnableDefaultDelayEdit();
}

// Reads m_uiState, so SetMacroUiState stores the state before calling it. The scroll bar is hidden
// after Show and only for a recording.
void CMacroPage::ShowDisplays()
{
    if (CMacroDisplayItem* display = Display()) {
        display->Show(m_uiState != kPreview);
        if (CVScrollBar* bar = display->GetScrollBar(); bar && m_uiState == kRecording)
            bar->ShowWindow(SW_HIDE);
    }
    if (CMacroDisplayItem* preview = Preview())
        preview->Show(m_uiState == kPreview);
}

// BUTTON_MACRO_RECORD is not among these items: RecordMacro disables it and sets it blinking, and
// StopRecording undoes both.
void CMacroPage::EnableMacroControls(bool enable)
{
    m_host.LockFrame(enable ? FrameLock::kNone : FrameLock::kAll);
    for (int id : kRecordingPageItems)
        m_items.Enable(id, enable);
    m_items.Enable(BUTTON_MACRO_RECORD_STOP, !enable);
    m_items.SetListOpens(LIST_GLOBALMACROLIST, enable);
}
