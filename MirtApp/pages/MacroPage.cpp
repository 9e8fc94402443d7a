#include "MirtApp/pages/MacroPage.h"

#include <array>
#include <cwchar>

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/pages/DataFileDialog.h"
#include "MirtApp/pages/PageHost.h"
#include "MirtApp/popups/EditFirstLine.h"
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
#include "model/device/IGenDevice.h"
#include "model/PredefinedMacroList.h"

namespace macro_ids {
inline constexpr int LIST_GLOBALMACROLIST = ItemIdOf(L"LIST_GLOBALMACROLIST");
inline constexpr int LIST_GLOBAL_BASIC_COMMANDS = ItemIdOf(L"LIST_GLOBAL_BASIC_COMMANDS");
inline constexpr int LIST_GLOBAL_ADDITIONAL_COMMANDS = ItemIdOf(L"LIST_GLOBAL_ADDITIONAL_COMMANDS");
inline constexpr int MACRO_DISPLAY_READONLY = ItemIdOf(L"MACRO_DISPLAY_READONLY");
inline constexpr int LISTPANEL_MACROOPTIONS_KEYSTROKE = ItemIdOf(L"LISTPANEL_MACROOPTIONS_KEYSTROKE");
inline constexpr int LISTPANEL_MACROOPTIONS_DELAY = ItemIdOf(L"LISTPANEL_MACROOPTIONS_DELAY");
inline constexpr int LISTPANEL_MACROOPTIONS_MOUSECLICK = ItemIdOf(L"LISTPANEL_MACROOPTIONS_MOUSECLICK");
inline constexpr int BUTTON_MACRO_CREATE = ItemIdOf(L"BUTTON_MACRO_CREATE");
inline constexpr int BUTTON_MACRO_IMPORT = ItemIdOf(L"BUTTON_MACRO_IMPORT");
inline constexpr int BUTTON_MACRO_EXPORT = ItemIdOf(L"BUTTON_MACRO_EXPORT");
inline constexpr int BUTTON_MACRO_SAVE = ItemIdOf(L"BUTTON_MACRO_SAVE");
inline constexpr int BUTTON_MACRO_DELETE = ItemIdOf(L"BUTTON_MACRO_DELETE");
inline constexpr int BUTTON_MACRO_RECORD = ItemIdOf(L"BUTTON_MACRO_RECORD");
inline constexpr int BUTTON_MACRO_RECORD_PLAY = ItemIdOf(L"BUTTON_MACRO_RECORD_PLAY");
inline constexpr int BUTTON_MACRO_RECORD_BACKWARD = ItemIdOf(L"BUTTON_MACRO_RECORD_BACKWARD");
inline constexpr int BUTTON_MACRO_RECORD_FORWARD = ItemIdOf(L"BUTTON_MACRO_RECORD_FORWARD");
inline constexpr int BUTTON_IGNORE_DELAY = ItemIdOf(L"BUTTON_IGNORE_DELAY");
inline constexpr int TEXT_IGNORE_DELAY = ItemIdOf(L"TEXT_IGNORE_DELAY");
inline constexpr int BUTTON_INSERTDEFAULT_DELAY = ItemIdOf(L"BUTTON_INSERTDEFAULT_DELAY");
inline constexpr int TEXT_INSERTDEFAULT_DELAY = ItemIdOf(L"TEXT_INSERTDEFAULT_DELAY");
inline constexpr int EDITCTRL_DEFAULT_DELAY = ItemIdOf(L"EDITCTRL_DEFAULT_DELAY");
inline constexpr int EDITCTRL_INSERT_DELAY = ItemIdOf(L"EDITCTRL_INSERT_DELAY");
inline constexpr int BUTTON_INSERT_DELAY = ItemIdOf(L"BUTTON_INSERT_DELAY");
inline constexpr int BUTTON_ADD_BASIC_MACRO_CMDS = ItemIdOf(L"BUTTON_ADD_BASIC_MACRO_CMDS");
inline constexpr int BUTTON_ADD_ADV_MACRO_CMDS = ItemIdOf(L"BUTTON_ADD_ADV_MACRO_CMDS");
}  // namespace macro_ids

using namespace mainwnd_ids;
using namespace macro_ids;

namespace {

constexpr const wchar_t* kMacroNamePopup = L"MacroNamePopup.xml";
constexpr const wchar_t* kDuplicateMacroPopup = L"DuplicateMacroWarningPopup.xml";
constexpr const wchar_t* kDefaultDelayPopup = L"DefaultDelayWarningPopup.xml";
constexpr const wchar_t* kConfirmDeletePopup = L"ConfirmDeleteMacroPopup.xml";
constexpr const wchar_t* kExportWarningPopup = L"ExportMacroWarningPopup.xml";

// What each state enables: one row per group of items, one column per state (no macro, idle, preview, recording).
struct StateRow {
    size_t collection;
    std::span<const int> ids;
    std::array<bool, 4> enabled;
};
constexpr int kStartItems[] = {BUTTON_MACRO_CREATE, BUTTON_MACRO_IMPORT, BUTTON_MACRO_RECORD};
constexpr int kMacroItems[] = {
    BUTTON_MACRO_EXPORT,         BUTTON_MACRO_DELETE, BUTTON_MACRO_RECORD_PLAY,    BUTTON_MACRO_RECORD_BACKWARD,
    BUTTON_MACRO_RECORD_FORWARD, BUTTON_INSERT_DELAY, BUTTON_ADD_BASIC_MACRO_CMDS, BUTTON_ADD_ADV_MACRO_CMDS,
    BUTTON_IGNORE_DELAY,         TEXT_IGNORE_DELAY,   BUTTON_INSERTDEFAULT_DELAY,  TEXT_INSERTDEFAULT_DELAY};
constexpr int kStopItems[] = {BUTTON_MACRO_RECORD_STOP};
constexpr StateRow kStateRows[] = {
    {COLL_MANAGE_MACROS, kStartItems, {true, true, false, false}},
    {COLL_MANAGE_MACROS, kMacroItems, {false, true, false, false}},
    {COLL_MANAGE_MACROS, kStopItems, {false, false, true, true}},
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

template <class T>
T* CMacroPage::Item(int id) const
{
    return m_host.Bound<T>(COLL_MANAGE_MACROS, id);
}

CMacroDisplayItem* CMacroPage::Display() const
{
    return Item<CMacroDisplayItem>(MACRO_DISPLAY);
}

CMacroDisplayItem* CMacroPage::Preview() const
{
    return Item<CMacroDisplayItem>(MACRO_DISPLAY_READONLY);
}

CDropdownListItem* CMacroPage::MacroList() const
{
    return Item<CDropdownListItem>(LIST_GLOBALMACROLIST);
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

CMacro* CMacroPage::SelectedMacro() const
{
    CDropdownListItem* list = MacroList();
    const int selected = list != nullptr ? list->GetCurSel() : -1;
    return selected < 0 ? nullptr : m_host.Config().FindMacroByName(list->GetItemText(selected));
}

std::optional<uint32_t> CMacroPage::EditNumber(int editId) const
{
    auto* edit = Item<CEditItem>(editId);
    const CString text = ReadEditFirstLine(edit != nullptr ? edit->m_hWnd : nullptr);
    if (text.IsEmpty())
        return std::nullopt;
    return static_cast<uint32_t>(std::wcstoul(text.GetString(), nullptr, 10));
}

void CMacroPage::SetEditNumber(int editId, uint32_t value)
{
    if (auto* edit = Item<CEditItem>(editId); edit && edit->m_hWnd)
        edit->SetWindowText(std::to_wstring(value).c_str());
}

void CMacroPage::EnableItem(size_t collection, int id, bool enable)
{
    CGUIItem* item = m_host.BoundItem(collection, id);
    if (item == nullptr || !item->HasWindow())
        return;
    ::EnableWindow(item->m_hItemWnd, enable);
    if (item->m_nItemType != GUITYPE_EDITCTRL)
        return;
    if (auto* edit = static_cast<CEditItem*>(item); edit->m_pFrame)
        edit->m_pFrame->Invalidate(true);
}

void CMacroPage::SetListOpens(int id, bool opens)
{
    auto* list = Item<CDropdownListItem>(id);
    if (list == nullptr)
        return;
    list->m_bDisabled = !opens;
    list->Invalidate(true);
}

bool CMacroPage::IsChecked(int id) const
{
    auto* box = Item<CBitmapBtn>(id);
    return box != nullptr && box->GetCheck() != 0;
}

void CMacroPage::SetChecked(int id, bool checked)
{
    if (auto* box = Item<CBitmapBtn>(id))
        box->SetCheck(checked ? 1 : 0);
}

// --- Start and refresh ------------------------------------------------------------------------------------------

void CMacroPage::OnDeviceReady()
{
    FillPredefinedMacroLists();
    if (CMacroDisplayItem* display = Display()) {
        display->m_pKeyMenu = Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_KEYSTROKE);
        display->m_pPauseMenu = Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_DELAY);
        display->m_pMouseMenu = Item<CListPanelItem>(LISTPANEL_MACROOPTIONS_MOUSECLICK);
        display->m_delayMode.fixedMs = kDefaultDelayMs;
    }
    for (int id : {EDITCTRL_DEFAULT_DELAY, EDITCTRL_INSERT_DELAY}) {
        if (auto* edit = Item<CEditItem>(id)) {
            edit->m_numeric = true;
            SetEditNumber(id, kDefaultDelayMs);
        }
    }
    EnableItem(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY, false);
}

void CMacroPage::Refresh()
{
    if (IsRecording())
        return;
    CMacro* selected = SelectedMacro();
    const CString name = selected != nullptr ? CString(selected->GetName()) : CString();
    FillMacroList();
    SelectMacroNamed(name.IsEmpty() ? nullptr : name.GetString());
    LoadSelectedMacro();
    SetMacroUiState(SelectedMacro() != nullptr ? kIdle : kNoMacro);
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

void CMacroPage::FillMacroList()
{
    CDropdownListItem* list = MacroList();
    if (list == nullptr)
        return;
    list->ResetContent();
    IMouseConfig& config = m_host.Config();
    for (uint32_t i = 0; i < config.GetMacroCount(); ++i)
        if (CMacro* macro = config.GetMacro(i))
            list->AddString(macro->GetName(), 0);
    list->Invalidate(true);
}

void CMacroPage::FillPredefinedMacroLists()
{
    std::vector<CString> names;
    for (int id : {LIST_GLOBAL_BASIC_COMMANDS, LIST_GLOBAL_ADDITIONAL_COMMANDS}) {
        auto* list = Item<CDropdownListItem>(id);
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
    if (name != nullptr)
        for (int i = 0; !list->GetItemText(i).IsEmpty(); ++i)
            if (list->GetItemText(i).Compare(name) == 0)
                index = i;
    if (!list->SetCurSel(index, nullptr))
        list->m_strValue.Empty();
    list->Invalidate(true);
}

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

void CMacroPage::StoreEvents(CMacro& macro)
{
    if (CMacroDisplayItem* display = Display())
        macro.GetEvents() = display->GetEvents();
}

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
    if (config.GetMacroCount() >= kMaxMacros)
        return;
    CString name;
    CMirtNameEntryPopup popup(kMacroNamePopup, &m_host.Window(), name);
    if (popup.DoModal() != IDOK || name.IsEmpty())
        return;
    // A name that differs only in letter case is refused by the configuration: the same warning, not silence.
    CMacro* macro = config.FindMacroByExactName(name) == nullptr ? config.AddMacro(name) : nullptr;
    if (macro == nullptr) {
        ShowDuplicateWarning(name);
        return;
    }
    m_host.MarkDirty();
    FillMacroList();
    SelectMacroNamed(macro->GetName());
    LoadSelectedMacro();
    SetMacroUiState(kIdle);
}

void CMacroPage::RecordMacro()
{
    CDropdownListItem* list = MacroList();
    CMacroDisplayItem* display = Display();
    if (list == nullptr || display == nullptr)
        return;
    if (list->GetCurSel() < 0) {
        NewMacro();
        return;
    }
    CMacro* macro = SelectedMacro();
    if (macro == nullptr)
        return;
    if (IsChecked(BUTTON_INSERTDEFAULT_DELAY)) {
        const std::optional<uint32_t> delay = EditNumber(EDITCTRL_DEFAULT_DELAY);
        if (!delay || *delay == 0) {
            (void)m_host.ShowWarning(kDefaultDelayPopup);
            return;
        }
        display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
    }
    auto* record = Item<CBitmapBtn>(BUTTON_MACRO_RECORD);
    if (display->ToggleRecording()) {
        list->m_bDisabled = true;
        display->m_pCaptureWnd = Item<CBitmapBtn>(BUTTON_MACRO_RECORD_STOP);
        display->ClearEvents();
        display->RedrawWindow();
        display->SetFocus();
        if (record != nullptr) {
            record->EnableWindow(false);
            record->StartBlink();
        }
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
    if (macro != nullptr && display->IsRecording()) {
        (void)display->ToggleRecording();
        SetListOpens(LIST_GLOBALMACROLIST, true);
        display->m_pCaptureWnd = nullptr;
        StoreEvents(*macro);
        EnableMacroControls(true);
        m_host.MarkDirty();  // after the controls: Apply is enabled by the change
        SetMacroUiState(kIdle);
        if (auto* record = Item<CBitmapBtn>(BUTTON_MACRO_RECORD)) {
            record->EnableWindow(true);
            record->StopBlink();
        }
    }
    // The fixed delay doubles as the delay the editor's menu inserts.
    if (const std::optional<uint32_t> delay = EditNumber(EDITCTRL_INSERT_DELAY); delay && *delay > 0)
        display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
}

void CMacroPage::PlayMacro()
{
    CMacro* macro = SelectedMacro();
    CMacroDisplayItem* preview = Preview();
    if (macro == nullptr || preview == nullptr)
        return;
    SetMacroUiState(kPreview);
    preview->PlayPreview(macro->GetEvents());
}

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
    FillMacroList();
    SelectMacroNamed(nullptr);
    LoadSelectedMacro();
    SetMacroUiState(SelectedMacro() != nullptr ? kIdle : kNoMacro);
}

void CMacroPage::ImportMacro()
{
    IGenDevice* device = m_host.Device();
    if (device == nullptr)
        return;
    const std::optional<CString> path = ChooseFileToOpen(m_host.Window(), kMacroFiles);
    // A damaged or foreign file is refused by the device layer and changes nothing.
    if (!path || !device->ImportMacro(path->GetString(), &m_host.Config()))
        return;
    CMacro* selected = SelectedMacro();
    const CString name = selected != nullptr ? CString(selected->GetName()) : CString();
    FillMacroList();
    SelectMacroNamed(name.IsEmpty() ? nullptr : name.GetString());
    LoadSelectedMacro();
    SetMacroUiState(SelectedMacro() != nullptr ? kIdle : kNoMacro);
    m_host.MarkDirty();
}

void CMacroPage::ExportMacro()
{
    CMacro* macro = SelectedMacro();
    IGenDevice* device = m_host.Device();
    if (macro == nullptr || device == nullptr)
        return;
    // The device writes the file from what it holds: a macro not yet applied cannot be exported.
    if (!device->HasMacro(macro)) {
        CString message;
        message.Format(L": %s", macro->GetName());
        (void)m_host.ShowWarning(kExportWarningPopup, message.GetString());
        return;
    }
    if (const std::optional<CString> path = ChooseFileToSave(m_host.Window(), kMacroFiles, macro->GetName()))
        (void)device->ExportMacro(path->GetString(), macro);
}

// --- Editing ----------------------------------------------------------------------------------------------------

void CMacroPage::OnInsertDelay(CGUIItem&)
{
    InsertDelay();
}

void CMacroPage::InsertDelay()
{
    const std::optional<uint32_t> delay = EditNumber(EDITCTRL_INSERT_DELAY);
    CMacro* macro = SelectedMacro();
    CMacroDisplayItem* display = Display();
    if (!delay || *delay == 0 || macro == nullptr || display == nullptr)
        return;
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
    if (auto* list = Item<CDropdownListItem>(LIST_GLOBAL_BASIC_COMMANDS))
        InsertPredefinedCommand(list->GetItemText(list->GetCurSel()));
}

void CMacroPage::OnAddAdditionalCommand(CGUIItem&)
{
    if (auto* list = Item<CDropdownListItem>(LIST_GLOBAL_ADDITIONAL_COMMANDS))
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
    const int row = display->GetSelectedIndex();
    if (row < 0)
        (void)InsertMacroEventsAt(macro->GetEvents(), 0, command);
    else
        (void)InsertMacroEventsAfter(macro->GetEvents(), static_cast<size_t>(row), command);
    LoadSelectedMacro();
    SelectRow(row + static_cast<int>(command.size()));
    if (row >= 0)
        display->EnsureVisible(row, false);
    m_host.MarkDirty();
}

void CMacroPage::MacroCursorBackward()
{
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
    result.scanCode = key.scanCode;
    result.virtualKey = key.virtualKey;
    result.modifiers = key.flags;
    CMirtPopupBoxSingleKeyEntry popup(&m_host.Window(), &result);
    // Cancel clears the popup's key: the event is kept then, as it is when only the modifiers changed.
    if (popup.DoModal() != IDOK || result.scanCode == 0)
        return 0;
    if (result.scanCode == key.scanCode && result.virtualKey == key.virtualKey)
        return 0;
    key.scanCode = result.scanCode;
    key.virtualKey = result.virtualKey;
    key.flags = result.modifiers;
    (void)display->ReplaceEvent(row, key.ToMacroEvent());
    return 0;
}

// --- Delay options ----------------------------------------------------------------------------------------------

void CMacroPage::OnIgnoreDelay(CGUIItem&)
{
    if (IsChecked(BUTTON_IGNORE_DELAY))
        SetIgnoreDelay(true);
    else if (CMacroDisplayItem* display = Display())
        display->m_delayMode.noDelay = false;
}

void CMacroPage::OnInsertDefaultDelay(CGUIItem&)
{
    if (IsChecked(BUTTON_INSERTDEFAULT_DELAY)) {
        SetInsertDefaultDelay(true);
        EnableItem(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY, true);
    } else {
        if (CMacroDisplayItem* display = Display())
            display->m_delayMode.fixedDelay = false;
        EnableItem(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY, false);
    }
}

void CMacroPage::SetIgnoreDelay(bool on)
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return;
    display->m_delayMode.noDelay = on;
    if (!IsChecked(BUTTON_INSERTDEFAULT_DELAY))
        return;
    SetChecked(BUTTON_INSERTDEFAULT_DELAY, false);
    display->m_delayMode.fixedDelay = false;
    EnableItem(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY, false);
}

void CMacroPage::SetInsertDefaultDelay(bool on)
{
    CMacroDisplayItem* display = Display();
    if (display == nullptr)
        return;
    display->m_delayMode.fixedDelay = on;
    if (!IsChecked(BUTTON_IGNORE_DELAY))
        return;
    SetChecked(BUTTON_IGNORE_DELAY, false);
    display->m_delayMode.noDelay = false;
}

LRESULT CMacroPage::OnEditChanged(WPARAM, LPARAM edit)
{
    const HWND sender = reinterpret_cast<HWND>(edit);
    for (int id : {EDITCTRL_DEFAULT_DELAY, EDITCTRL_INSERT_DELAY}) {
        auto* item = Item<CEditItem>(id);
        if (item == nullptr || item->m_hWnd != sender)
            continue;
        std::optional<uint32_t> delay = EditNumber(id);
        if (!delay || *delay == 0) {
            (void)m_host.ShowWarning(kDefaultDelayPopup);
            SetEditNumber(id, kDefaultDelayMs);
            delay = kDefaultDelayMs;
        }
        if (id == EDITCTRL_INSERT_DELAY)
            if (CMacroDisplayItem* display = Display())
                display->m_delayMode.fixedMs = static_cast<int32_t>(*delay);
    }
    return 0;
}

// --- State ------------------------------------------------------------------------------------------------------

void CMacroPage::SetMacroUiState(int state)
{
    if (state < kNoMacro || state > kRecording)
        return;
    m_uiState = state;
    // A preview or a recording leaves the frame's tabs, OK and Cancel disabled.
    m_host.LockFrame(state <= kIdle ? FrameLock::kNone : FrameLock::kButtons);
    for (const StateRow& row : kStateRows)
        for (int id : row.ids)
            EnableItem(row.collection, id, row.enabled[static_cast<size_t>(state)]);
    if (auto* stop = Item<CBitmapBtn>(BUTTON_MACRO_RECORD_STOP); stop && stop->m_hWnd)
        SetItemTooltip(state == kPreview ? L"$Stop" : L"$StopRecordingMacroEvents", stop->m_tooltip, *stop);
    if (CMacroDisplayItem* display = Display())
        display->EnableWindow(state != kPreview);
    if (CMacroDisplayItem* preview = Preview())
        preview->EnableWindow(state == kPreview);
    if (m_host.CurrentPage() == COLL_MANAGE_MACROS)
        ShowDisplays();
    SetListOpens(LIST_GLOBALMACROLIST, state <= kIdle);
    SetListOpens(LIST_GLOBAL_BASIC_COMMANDS, state == kIdle);
    SetListOpens(LIST_GLOBAL_ADDITIONAL_COMMANDS, state == kIdle);
    EnableItem(COLL_MANAGE_MACROS, EDITCTRL_DEFAULT_DELAY, IsChecked(BUTTON_INSERTDEFAULT_DELAY));
}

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

void CMacroPage::EnableMacroControls(bool enable)
{
    m_host.LockFrame(enable ? FrameLock::kNone : FrameLock::kAll);
    for (int id : kRecordingPageItems)
        EnableItem(COLL_MANAGE_MACROS, id, enable);
    EnableItem(COLL_MANAGE_MACROS, BUTTON_MACRO_RECORD_STOP, !enable);
    SetListOpens(LIST_GLOBALMACROLIST, enable);
}
