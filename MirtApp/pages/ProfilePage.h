#pragma once
// CProfilePage: the manage-profiles page and the current-profile strip: the profile list, activating,
// creating, renaming, copying, deleting, importing, exporting and linking profiles to applications.
//
// The page keeps no profile data of its own: the report list (one row per profile, the row key is the profile's
// index) and both profile drop-downs (entry k is profile k) are rebuilt from the configuration by FillProfileList
// after every change.
#include "MirtApp/pages/Page.h"
#include "MirtApp/pages/ProfileFiles.h"
#include "MirtApp/pages/ProfileWarnings.h"

class CDropdownListItem;
class CListPanelItem;
class CXListCtrl;
class IMouseProfile;

class CProfilePage : public CPage {
public:
    explicit CProfilePage(IPageHost& host) : CPage(host), m_files(host), m_warnings(host) {}

    // The report list's row menu entries that the page acts on (compared exactly, letter case counts).
    static constexpr const wchar_t* kSetActive = L"$SetActive";
    static constexpr const wchar_t* kRename = L"$Rename";
    static constexpr const wchar_t* kNew = L"$New";
    static constexpr const wchar_t* kPreview = L"$Preview";
    static constexpr const wchar_t* kDelete = L"$Delete";
    static constexpr const wchar_t* kCopy = L"$Copy";
    static constexpr const wchar_t* kImport = L"$Import";
    static constexpr const wchar_t* kExport = L"$Export";
    static constexpr const wchar_t* kRestoreDefault = L"$RestoreDefault";
    static constexpr const wchar_t* kUnassignApplication = L"$UnassignApplication";

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_MANAGE_PROFILES, COLL_CURRENT_PROFILE,
                                                    COLL_LIGHTING_MAINTENANCE};
        return filled;
    }
    std::span<const ItemBinding> Bindings() const override;
    std::span<const CommandRoute> Commands() const override;
    std::span<const DropdownRoute> Dropdowns() const override;
    std::span<const MessageRoute> Messages() const override;
    void OnDeviceReady() override;
    void Refresh() override;
    // The list marks the current profile, and its row menu follows the selected profile.
    void OnProfileShown() override { Refresh(); }

    // Rebuilds the list and both profile drop-downs from the configuration and marks the current profile's row.
    void FillProfileList();
    // "$UnassignApplication" is enabled unless the profile of the row (-1: the selected row) has no application.
    void UpdateUnassignApplicationEntry(int rowKey);
    // Makes the profile (null: none) current, moving the lighting snapshots and telling the device the lights.
    void ActivateProfile(IMouseProfile* profile);
    void ActivateFirstProfile();
    void ActivateProfileOfRow(int rowKey);
    void NewProfile();
    void RenameProfile();
    void CopyProfile(int rowKey);
    void DeleteProfile();
    void ImportProfile();
    void ExportProfile();
    void ShowPreviewPopup();
    void RestoreDefaultOfRow(int rowKey);

    // The key of the first selected row of the list; -1 when none.
    int SelectedRowKey() const;
    // The profile being looked at on the page: the selected row's key, the current profile's before the page is
    // loaded; -1 when none.
    int LookedAtRowKey() const;
    // The profile of the selected row; null when none.
    IMouseProfile* SelectedProfile() const;

private:
    CXListCtrl* List() const;
    CListPanelItem* RowMenu() const;
    // The strip's drop-down and the lighting page's; either may be null.
    CDropdownListItem* Dropdown(size_t which) const;

    void OnNewButton(CGUIItem&) { NewProfile(); }
    void OnDeleteButton(CGUIItem&) { DeleteProfile(); }
    void OnImportButton(CGUIItem&) { ImportProfile(); }
    void OnExportButton(CGUIItem&) { ExportProfile(); }
    void OnProfileOsd(CGUIItem& sender);
    void OnProfileChosen(UINT message, CGUIItem& sender, int index);

    // The list notifications; each returns 0.
    LRESULT OnCellText(WPARAM wp, LPARAM lp);
    LRESULT OnCheck(WPARAM wp, LPARAM lp);
    LRESULT OnRowMenu(WPARAM wp, LPARAM lp);
    LRESULT OnRowMenuCommand(WPARAM wp, LPARAM lp);
    LRESULT OnDoubleClick(WPARAM wp, LPARAM lp);
    LRESULT OnRowClick(WPARAM, LPARAM) { return 0; }
    // The notification comes from the profile list while its page is shown.
    bool FromShownList(HWND list) const;

    // Both drop-downs list the profiles with the current one chosen; they need no list.
    void FillDropdowns();
    // The configuration's index of the current profile; -1 when none.
    int CurrentProfileKey() const;
    void MarkCurrentRow(CXListCtrl& list);
    void SelectInDropdowns(int index);
    void ShowProfileOsdCheck();

    CProfileFiles m_files;
    CProfileWarnings m_warnings;
};
