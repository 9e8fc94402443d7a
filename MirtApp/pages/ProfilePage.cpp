#include "MirtApp/pages/ProfilePage.h"

#include <array>

#include "MirtApp/pages/PageHost.h"
#include "MirtApp/pages/ProfileNames.h"
#include "MirtApp/popups/MirtNameEntryPopup.h"
#include "MirtApp/popups/MirtPreviewPopup.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/XListCtrl.h"
#include "gui/widgets/XListNotify.h"
#include "model/IMouseConfig.h"

namespace {

// The ids are computed at compile time from the item names, which lets them stand in the constexpr
// route tables below.
constexpr int LIST_PROFILELIST = ItemIdOf(L"LIST_PROFILELIST");
constexpr int LISTPANEL_PROFILEOPTIONS = ItemIdOf(L"LISTPANEL_PROFILEOPTIONS");
constexpr int LIST_GLOBALPROFILELIST = ItemIdOf(L"LIST_GLOBALPROFILELIST");
constexpr int BUTTON_NEWPROFILE = ItemIdOf(L"BUTTON_NEWPROFILE");
constexpr int BUTTON_IMPORTPROFILE = ItemIdOf(L"BUTTON_IMPORTPROFILE");
constexpr int BUTTON_EXPORTPROFILE = ItemIdOf(L"BUTTON_EXPORTPROFILE");
constexpr int BUTTON_SAVEPROFILE = ItemIdOf(L"BUTTON_SAVEPROFILE");
constexpr int BUTTON_DELETEPROFILE = ItemIdOf(L"BUTTON_DELETEPROFILE");
constexpr int BUTTON_ENABLE_PROFILE_OSD = ItemIdOf(L"BUTTON_ENABLE_PROFILE_OSD");

// The list's other column keys (the name, application and auto-switch keys are the list's own).
constexpr int LCITEM_PROFILECURRENT = 0;
constexpr int LCITEM_PROFILEID = 1;

constexpr COLORREF kCurrentRowText = RGB(0x00, 0xFF, 0x00);

// The two profile drop-downs: the current-profile strip's and the lighting page's.
constexpr std::array<size_t, 2> kDropdownCollections = {COLL_CURRENT_PROFILE, COLL_LIGHTING_MAINTENANCE};

ObjectId IdOf(const IMouseProfile& profile)
{
    ObjectId id;
    profile.GetId(id);
    return id;
}

constexpr const wchar_t* kEmptyNamePopup = L"EmptyNamePopup.xml";

// The list passes its notification as a pointer in lParam. There is no null check, so only
// handlers of the list's own messages may call this.
const XListNotify& NotifyOf(LPARAM lp)
{
    return *reinterpret_cast<const XListNotify*>(lp);
}

}  // namespace

std::span<const ItemBinding> CProfilePage::Bindings() const
{
    static constexpr ItemBinding rows[] = {
        {COLL_MANAGE_PROFILES, ItemIdOf(L"LIST_PROFILELIST"), GUITYPE_LISTCTRL},
        {COLL_MANAGE_PROFILES, ItemIdOf(L"LISTPANEL_PROFILEOPTIONS"), GUITYPE_LISTPANEL},
        {COLL_MANAGE_PROFILES, ItemIdOf(L"BUTTON_ENABLE_PROFILE_OSD"), GUITYPE_BUTTON},
        {COLL_MANAGE_PROFILES, ItemIdOf(L"TEXT_ENABLE_PROFILE_OSD"), GUITYPE_TEXTITEM},
        {COLL_CURRENT_PROFILE, ItemIdOf(L"TEXT_HEADING_CURRENTPROFILE"), GUITYPE_TEXTITEM},
        {COLL_CURRENT_PROFILE, ItemIdOf(L"LIST_GLOBALPROFILELIST"), GUITYPE_COMBO},
        {COLL_LIGHTING_MAINTENANCE, ItemIdOf(L"LIST_GLOBALPROFILELIST"), GUITYPE_COMBO},
    };
    return rows;
}

std::span<const CommandRoute> CProfilePage::Commands() const
{
    // Page-8 buttons reach the page only while page 8 is shown: the window finds senders on the shown page.
    static constexpr CommandRoute rows[] = {
        OnItem<&CProfilePage::OnNewButton>(BUTTON_NEWPROFILE),
        OnItem<&CProfilePage::OnImportButton>(BUTTON_IMPORTPROFILE),
        OnItem<&CProfilePage::OnExportButton>(BUTTON_EXPORTPROFILE),
        OnItem<&CProfilePage::OnExportButton>(BUTTON_SAVEPROFILE),
        OnItem<&CProfilePage::OnDeleteButton>(BUTTON_DELETEPROFILE),
        OnItem<&CProfilePage::OnProfileOsd>(BUTTON_ENABLE_PROFILE_OSD),
    };
    return rows;
}

std::span<const DropdownRoute> CProfilePage::Dropdowns() const
{
    // Both drop-downs carry the same item id in different collections, so one row routes both.
    static constexpr DropdownRoute rows[] = {OnDropdown<&CProfilePage::OnProfileChosen>(LIST_GLOBALPROFILELIST)};
    return rows;
}

std::span<const MessageRoute> CProfilePage::Messages() const
{
    static constexpr MessageRoute rows[] = {
        OnMessage<&CProfilePage::OnCellText>(UM_LIST_CELLTEXT),
        OnMessage<&CProfilePage::OnCheck>(UM_LIST_CHECK),
        OnMessage<&CProfilePage::OnRowMenu>(UM_LIST_MENU),
        OnMessage<&CProfilePage::OnRowMenuCommand>(UM_LIST_MENUCMD),
        OnMessage<&CProfilePage::OnDoubleClick>(UM_LIST_DBLCLK),
        OnMessage<&CProfilePage::OnRowClick>(UM_LIST_ROWCLICK),
    };
    return rows;
}

// --- Items ------------------------------------------------------------------------------------------------------

CXListCtrl* CProfilePage::List() const
{
    // Bound casts without checking the type, so the id must belong to an item of exactly this
    // kind. The same holds for the two lookups below.
    return m_host.Bound<CXListCtrl>(COLL_MANAGE_PROFILES, LIST_PROFILELIST);
}

CListPanelItem* CProfilePage::RowMenu() const
{
    return m_host.Bound<CListPanelItem>(COLL_MANAGE_PROFILES, LISTPANEL_PROFILEOPTIONS);
}

CDropdownListItem* CProfilePage::Dropdown(size_t which) const
{
    return m_host.Bound<CDropdownListItem>(kDropdownCollections[which], LIST_GLOBALPROFILELIST);
}

void CProfilePage::OnDeviceReady()
{
    // The list only borrows the menu pointer. Setting it again on a later call does no harm.
    if (CXListCtrl* list = List())
        list->m_pRowMenu = RowMenu();
}

void CProfilePage::Refresh()
{
    // The list comes first: it selects the current profile's row, and the menu update with -1
    // reads that selection.
    FillProfileList();
    ShowProfileOsdCheck();
    UpdateUnassignApplicationEntry(-1);
}

// A negative key means that there is no profile to act on; callers test for it before using the
// key as an index.
int CProfilePage::SelectedRowKey() const
{
    CXListCtrl* list = List();
    return list != nullptr ? list->GetSelectedRowKey() : -1;
}

int CProfilePage::LookedAtRowKey() const
{
    // Until its page is first shown, the list would have the current profile's row selected.
    CXListCtrl* list = List();
    if (list == nullptr)
        return CurrentProfileKey();
    // A loaded list whose window does not exist yet gives -1, unlike a list that is not loaded,
    // which gives the current profile.
    return list->GetSafeHwnd() != nullptr ? list->GetSelectedRowKey() : -1;
}

IMouseProfile* CProfilePage::SelectedProfile() const
{
    int key = SelectedRowKey();
    // The test must come before the cast: -1 as uint32_t would be index 4294967295.
    return key >= 0 ? m_host.Config().GetProfile(static_cast<uint32_t>(key)) : nullptr;
}

// --- The list ---------------------------------------------------------------------------------------------------

void CProfilePage::FillProfileList()
{
    // The drop-downs live in other collections, so they are filled even when the list is not
    // loaded and the function returns early.
    FillDropdowns();
    CXListCtrl* list = List();
    if (list == nullptr)
        return;
    IMouseConfig& config = m_host.Config();
    const int count = static_cast<int>(config.GetProfileCount());
    // Existing rows are reused and only the difference is removed or added. With 5 rows and 3
    // profiles, row 4 goes first and then row 3, so the positions still to be visited do not
    // shift.
    while (list->GetItemCount() > count)
        list->DeleteItem(list->GetItemCount() - 1);  // LVN_DELETEITEM frees the row's cells
    while (list->GetItemCount() < count)
        (void)list->InsertRow(list->GetItemCount());

    // Cells are addressed by key, so this works in whatever order the rows stand. Each row loses
    // its current mark and its special colour here; MarkCurrentRow gives them back to one row at
    // the end.
    for (int key = 0; key < count; ++key) {
        IMouseProfile* profile = config.GetProfile(static_cast<uint32_t>(key));
        CString number;
        // Key 0 gives "01". The numbers are put back into configuration order before sorting, so
        // that a sort comparing them does not work on the row numbers left by the previous sort.
        number.Format(L"%02d", key + 1);
        (void)list->SetCheck(key, LCITEM_PROFILECURRENT, 0);
        (void)list->SetCellText(key, LCITEM_PROFILEID, number);
        (void)list->SetCellText(key, LCITEM_PROFILENAME, profile->GetName());
        (void)list->SetCellText(key, LCITEM_PROFILEEXE, profile->GetAppFileName());
        (void)list->SetCheck(key, LCITEM_AUTOSWITCH, profile->GetAutoSwitch() ? 1 : 0);
        list->SetRowColors(list->FindRow(key), list->m_crText, list->m_crBack, list->m_crTextHi, list->m_crBackHi);
    }
    if (list->m_bSorted)
        list->SortItems(&CXListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(list));

    // After sorting, the numbers follow the rows on the screen: if the profile with key 2 now
    // stands in row 0, it shows "01".
    for (int key = 0; key < count; ++key) {
        CString number;
        number.Format(L"%02d", list->FindRow(key) + 1);
        (void)list->SetCellText(key, LCITEM_PROFILEID, number);
    }

    // Without a current profile the row of key 0 is selected instead. This must happen before
    // MarkCurrentRow, which marks whichever row is selected.
    int current = CurrentProfileKey();
    int row = list->FindRow(current >= 0 ? current : 0);
    if (row >= 0) {
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->EnsureVisible(row, false);
    }
    MarkCurrentRow(*list);
    if (list->m_pScrollBar)
        list->m_pScrollBar->UpdateThumb();
    list->Invalidate();
}

void CProfilePage::FillDropdowns()
{
    // Entry k is profile k, in the configuration's order whatever the list's sorting; the current one is chosen.
    IMouseConfig& config = m_host.Config();
    const int count = static_cast<int>(config.GetProfileCount());
    const int current = CurrentProfileKey();
    for (size_t i = 0; i < kDropdownCollections.size(); ++i) {
        CDropdownListItem* box = Dropdown(i);
        if (box == nullptr)
            continue;
        // Emptying the box first keeps entry numbers equal to profile indexes, which
        // OnProfileChosen relies on.
        box->ResetContent();
        for (int key = 0; key < count; ++key)
            (void)box->AddString(config.GetProfile(static_cast<uint32_t>(key))->GetName(), 0);
        if (count > 0)
            (void)box->SetCurSel(current >= 0 ? current : 0, nullptr);
    }
}

// Profiles are compared as objects, not by name. The result is -1 when there is no current profile
// or the configuration is empty.
int CProfilePage::CurrentProfileKey() const
{
    IMouseConfig& config = m_host.Config();
    for (uint32_t key = 0; key < config.GetProfileCount(); ++key)
        if (config.GetProfile(key) == config.GetCurrentProfile())
            return static_cast<int>(key);
    return -1;
}

// Takes the selected row to be the current profile's, so the caller has to select that row first.
// The check mark goes by key and the colours by row, which is why both are fetched; without a
// selection nothing is marked.
void CProfilePage::MarkCurrentRow(CXListCtrl& list)
{
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    int key = list.GetSelectedRowKey();
    if (row >= 0 && key >= 0) {
        SelectInDropdowns(key);
        (void)list.SetCheck(key, LCITEM_PROFILECURRENT, 1);
        list.SetRowColors(row, kCurrentRowText, list.m_crBack, kCurrentRowText, list.m_crBackHi);
    }
    // An item can exist before its window does, and only one with a window can be redrawn.
    for (size_t i = 0; i < kDropdownCollections.size(); ++i)
        if (CDropdownListItem* box = Dropdown(i); box && box->GetSafeHwnd())
            box->Invalidate();
}

void CProfilePage::SelectInDropdowns(int index)
{
    for (size_t i = 0; i < kDropdownCollections.size(); ++i)
        if (CDropdownListItem* box = Dropdown(i))
            (void)box->SetCurSel(index, nullptr);
}

// A rowKey of -1 stands for the selected row. The entry is disabled only for an existing profile
// without an application; when no profile is found it stays enabled.
void CProfilePage::UpdateUnassignApplicationEntry(int rowKey)
{
    CListPanelItem* menu = RowMenu();
    if (menu == nullptr)
        return;
    int key = rowKey == -1 ? SelectedRowKey() : rowKey;
    IMouseProfile* profile = key >= 0 ? m_host.Config().GetProfile(static_cast<uint32_t>(key)) : nullptr;
    bool disabled = profile != nullptr && profile->GetAppFileName().IsEmpty();
    (void)menu->EnableEntry(kUnassignApplication, !disabled);
}

void CProfilePage::ShowProfileOsdCheck()
{
    if (auto* check = m_host.Bound<CBitmapBtn>(COLL_MANAGE_PROFILES, BUTTON_ENABLE_PROFILE_OSD))
        check->SetCheck(m_host.Config().GetProfileOsd(nullptr) ? 1 : 0);
}

// --- Activating -------------------------------------------------------------------------------------------------

void CProfilePage::ActivateProfile(IMouseProfile* profile)
{
    // The profile that stops being current keeps its unapplied lighting edits and gets back the lights the device
    // was shown for it; the new one's lights become the window's snapshot, and its own earlier edits return.
    m_host.RestoreLightingSnapshot();
    (void)m_host.StartLightingApplyThread();
    m_host.Config().SetCurrentProfile(profile);
    m_host.TakeLightingSnapshot();
    if (IMouseProfile* current = m_host.CurrentProfile())
        (void)current->RestoreLightingSnapshot(current->GetLightingSnapshot1());
    m_host.ShowCurrentProfile();
    (void)m_host.StartLightingApplyThread();
    m_host.MarkDirty();
}

// Used when a deletion leaves no current profile. The scrolling and selecting need a list, but the
// activation takes place without one too.
void CProfilePage::ActivateFirstProfile()
{
    IMouseProfile* first = m_host.Config().GetProfile(0);
    CXListCtrl* list = List();
    if (first != nullptr && list != nullptr) {
        list->EnsureVisible(0, false);
        if (list->m_pScrollBar)
            list->m_pScrollBar->UpdateThumb();
        int row = list->FindRow(0);
        if (row >= 0)
            list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    ActivateProfile(first);
}

void CProfilePage::ActivateProfileOfRow(int rowKey)
{
    if (rowKey < 0)
        return;
    if (IMouseProfile* profile = m_host.Config().GetProfile(static_cast<uint32_t>(rowKey)))
        ActivateProfile(profile);
    // The drop-downs follow the row even if no profile was found for its key.
    SelectInDropdowns(rowKey);
}

void CProfilePage::OnProfileChosen(UINT message, CGUIItem&, int index)
{
    // Entry k of either drop-down is profile k: names may differ only in letter case, so the index decides.
    if (message != UM_DROPDOWN_SELECTED || index < 0)
        return;
    IMouseProfile* profile = m_host.Config().GetProfile(static_cast<uint32_t>(index));
    // Choosing the profile that is already current does nothing, so its lights are not sent again
    // and Apply is not enabled.
    if (profile != nullptr && profile != m_host.CurrentProfile())
        ActivateProfile(profile);
}

// --- Operations -------------------------------------------------------------------------------------------------

void CProfilePage::NewProfile()
{
    if (m_warnings.RefusedAtLimit(L"$CreateProfile"))
        return;
    CString name;
    CMirtNameEntryPopup popup(L"ProfileNamePopup.xml", &m_host.Window(), name);
    const bool chosen = popup.DoModal() == IDOK;
    if (!chosen || name.IsEmpty()) {
        m_host.ShowCurrentProfile();
        if (chosen)
            (void)m_host.ShowWarning(kEmptyNamePopup);
        return;
    }
    if (m_warnings.RefusedAsDuplicate(name))
        return;
    IMouseProfile* added = m_host.Config().AddProfile(name);
    if (added == nullptr)
        return;
    ActivateProfile(added);
    m_host.MarkDirty();
}

void CProfilePage::RenameProfile()
{
    IMouseProfile* profile = SelectedProfile();
    if (profile == nullptr)
        return;
    CString name = profile->GetName();
    CSorlaNameEntryPopup popup(L"ProfileRenamePopup.xml", &m_host.Window(), name);
    if (popup.DoModal() != IDOK)
        return;
    if (name.IsEmpty()) {
        (void)m_host.ShowWarning(kEmptyNamePopup);
        return;
    }
    if (m_warnings.RefusedAsDuplicate(name))
        return;
    if (m_host.Config().RenameProfile(profile, name) == nullptr)
        return;
    m_host.MarkDirty();
    m_host.ShowCurrentProfile();
}

void CProfilePage::CopyProfile(int rowKey)
{
    if (m_warnings.RefusedAtLimit(L"$Copy") || rowKey < 0)
        return;
    IMouseConfig& config = m_host.Config();
    IMouseProfile* source = config.GetProfile(static_cast<uint32_t>(rowKey));
    if (source == nullptr)
        return;
    CString name = profile_names::CopyNameFor(config, source->GetName());
    if (name.IsEmpty())
        return;
    if (IMouseProfile* copy = config.DuplicateProfile(source, name))
        ActivateProfile(copy);
}

void CProfilePage::DeleteProfile()
{
    int key = SelectedRowKey();
    IMouseConfig& config = m_host.Config();
    IMouseProfile* profile = SelectedProfile();
    if (profile == nullptr)
        return;
    // A zero id belongs to every profile not yet written; it marks no profile as the first.
    ObjectId firstId = IdOf(*config.GetProfile(0));
    if (key == 0 || (!firstId.IsZero() && IdOf(*profile) == firstId)) {
        (void)m_warnings.ShowNamed(L"DisallowDeletePopup.xml", profile->GetName());
        return;
    }
    if (m_warnings.ShowNamed(L"ConfirmDeletePopup.xml", profile->GetName()) != IDOK)
        return;
    if (profile->HasFile())
        DeleteFileW(profile->GetFilePath());
    // Buttons that switch to it go back to their defaults; the clean-up reads its id and name, so it runs first.
    m_host.RemovingProfile(*profile);
    config.DeleteProfile(profile);
    m_host.MarkDirty();
    if (config.GetCurrentProfile() != nullptr)
        m_host.ShowCurrentProfile();
    else
        ActivateFirstProfile();
}

void CProfilePage::ExportProfile()
{
    IMouseProfile* profile = SelectedProfile();
    if (profile != nullptr && !m_files.Export(*profile))
        (void)m_warnings.ShowNamed(L"ExportProfileWarningPopup.xml", profile->GetName());
}

void CProfilePage::ImportProfile()
{
    if (m_warnings.RefusedAtLimit(L"$ImportProfile"))
        return;
    switch (m_files.ImportFile()) {
    case CProfileFiles::Import::kNone: return;
    case CProfileFiles::Import::kCountsDiffer:
        (void)m_warnings.ShowHeaded(L"ImporttProfileWarningPopup.xml", L"$ImportProfile");
        return;
    case CProfileFiles::Import::kRefused:
        FillProfileList();
        (void)m_host.ShowWarning(L"ImportProfileFailedPopup.xml");
        return;
    case CProfileFiles::Import::kAdded:
        FillProfileList();
        m_host.MarkDirty();
        return;
    }
}

void CProfilePage::ShowPreviewPopup()
{
    // Without a selected row the current profile is shown: the preview always shows some profile.
    IMouseProfile* profile = SelectedProfile();
    if (profile == nullptr)
        profile = m_host.CurrentProfile();
    if (profile == nullptr)
        return;
    CMirtPreviewPopup popup(&m_host.Window(), profile, &m_host.Config());
    // Has to be set before DoModal, which returns only once the popup is closed.
    popup.SetModelBit(m_host.ModelBit());
    (void)popup.DoModal();
}

void CProfilePage::RestoreDefaultOfRow(int rowKey)
{
    IMouseProfile* profile = rowKey >= 0 ? m_host.Config().GetProfile(static_cast<uint32_t>(rowKey)) : nullptr;
    if (profile == nullptr || !m_host.ConfirmRestoreDefaults(*profile))
        return;
    m_host.ResetProfileToDefaults(profile);
    if (profile == m_host.CurrentProfile())
        m_host.ShowCurrentProfile();
    if (CXListCtrl* list = List()) {
        (void)list->SetCellText(rowKey, LCITEM_PROFILEEXE, L"");
        (void)list->SetCheck(rowKey, LCITEM_AUTOSWITCH, 0);
    }
    m_host.MarkDirty();
}

void CProfilePage::OnProfileOsd(CGUIItem& sender)
{
    auto& check = static_cast<CBitmapBtn&>(sender);
    // The check box applies to the whole configuration, so no row needs to be selected.
    m_host.Config().SetProfileOsdAll(check.GetCheck() != 0);
    m_host.MarkDirty();
}

// --- List notifications -----------------------------------------------------------------------------------------

bool CProfilePage::FromShownList(HWND window) const
{
    // Messages are routed by number alone, so another list's notification can arrive here as well.
    // Each list handler therefore compares the sending window and the shown page before it acts.
    CXListCtrl* list = List();
    return list != nullptr && list->m_hWnd == window && m_host.CurrentPage() == COLL_MANAGE_PROFILES;
}

LRESULT CProfilePage::OnCellText(WPARAM wp, LPARAM lp)
{
    const XListNotify& notify = NotifyOf(lp);
    if (!FromShownList(reinterpret_cast<HWND>(wp)) || notify.rowKey < 0)
        return 0;
    IMouseProfile* profile = m_host.Config().GetProfile(static_cast<uint32_t>(notify.rowKey));
    if (profile == nullptr)
        return 0;
    // For this message data points to the cell's new text, which is stored as the path of the
    // profile's application.
    m_host.Config().SetAppPath(profile, reinterpret_cast<const wchar_t*>(notify.data));
    // The link is a setting to be written like any other: Apply must offer it.
    m_host.MarkDirty();
    return 0;
}

LRESULT CProfilePage::OnCheck(WPARAM wp, LPARAM lp)
{
    CXListCtrl* list = List();
    const XListNotify& notify = NotifyOf(lp);
    if (!FromShownList(reinterpret_cast<HWND>(wp)) || notify.rowKey < 0)
        return 0;
    bool on = *reinterpret_cast<const BYTE*>(notify.data) != 0;
    IMouseConfig& config = m_host.Config();
    IMouseProfile* profile = config.GetProfile(static_cast<uint32_t>(notify.rowKey));
    switch (list->ColumnKeyFromIndex(notify.column)) {
    case LCITEM_AUTOSWITCH:
        if (profile == nullptr)
            break;
        if (!on || !profile->GetAppFileName().IsEmpty()) {
            config.SetAutoSwitch(profile, on);
        } else {
            (void)m_warnings.ShowNamed(L"SelectApplicationWarningPopup.xml", profile->GetName());
            (void)list->SetCheck(notify.rowKey, LCITEM_AUTOSWITCH, 0);
        }
        break;
    case LCITEM_PROFILECURRENT:
        if (!on)
            return 0;
        if (profile != nullptr)
            ActivateProfile(profile);
        SelectInDropdowns(notify.rowKey);
        break;
    default: break;
    }
    m_host.MarkDirty();
    return 0;
}

LRESULT CProfilePage::OnRowMenu(WPARAM wp, LPARAM lp)
{
    // The menu belongs to the row it is opened on, which need not be the selected one, so that
    // row's key is passed rather than -1.
    if (FromShownList(reinterpret_cast<HWND>(wp)))
        UpdateUnassignApplicationEntry(NotifyOf(lp).rowKey);
    return 0;
}

LRESULT CProfilePage::OnRowMenuCommand(WPARAM wp, LPARAM lp)
{
    const XListNotify& notify = NotifyOf(lp);
    if (!FromShownList(reinterpret_cast<HWND>(wp)))
        return 0;
    // The chosen entry arrives as text. Activating, copying and restoring defaults use the row
    // named in the notification, while renaming, deleting, exporting and previewing work on the
    // selected row. A text that matches none of these entries is ignored.
    const CString entry = reinterpret_cast<const wchar_t*>(notify.data);
    if (entry == kSetActive)
        ActivateProfileOfRow(notify.rowKey);
    else if (entry == kRename)
        RenameProfile();
    else if (entry == kNew)
        NewProfile();
    else if (entry == kPreview)
        ShowPreviewPopup();
    else if (entry == kDelete)
        DeleteProfile();
    else if (entry == kCopy)
        CopyProfile(notify.rowKey);
    else if (entry == kImport)
        ImportProfile();
    else if (entry == kExport)
        ExportProfile();
    else if (entry == kRestoreDefault)
        RestoreDefaultOfRow(notify.rowKey);
    return 0;
}

LRESULT CProfilePage::OnDoubleClick(WPARAM wp, LPARAM lp)
{
    const XListNotify& notify = NotifyOf(lp);
    if (!FromShownList(reinterpret_cast<HWND>(wp)) || notify.rowKey < 0)
        return 0;
    UpdateUnassignApplicationEntry(-1);
    IMouseProfile* profile = m_host.Config().GetProfile(static_cast<uint32_t>(notify.rowKey));
    // Double-clicking the current profile's row changes nothing, so Apply stays as it was.
    if (profile != nullptr && profile != m_host.CurrentProfile()) {
        ActivateProfile(profile);
        m_host.MarkDirty();
    }
    return 0;
}
