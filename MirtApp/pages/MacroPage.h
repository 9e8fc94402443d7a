#pragma once
// CMacroPage: the manage-macros page: the macro list, recording into the event editor, editing, previewing,
// creating, deleting, importing and exporting macros, the delay options and the built-in commands.
//
// The page keeps the macro UI state (no macro, idle, preview, recording): it decides what is enabled and which of
// the two event editors shows. While a macro is recorded the window takes no command but the recorder's Stop
// (IsRecording). The macros themselves live in the configuration; the editor holds a copy of the selected macro's
// events and each edit is copied back.
#include "MirtApp/pages/MacroDelayOptions.h"
#include "MirtApp/pages/MacroFiles.h"
#include "MirtApp/pages/MacroPageItems.h"
#include "MirtApp/pages/Page.h"
#include "platform/CString.h"

#include <optional>

class CBitmapBtn;
class CDropdownListItem;
class CEditItem;
class CMacro;
class CMacroDisplayItem;

class CMacroPage : public CPage {
public:
    enum MacroUiState {
        kNoMacro = 0,
        kIdle = 1,
        kPreview = 2,
        kRecording = 3
    };
    static constexpr uint32_t kMaxMacros = 65536;

    explicit CMacroPage(IPageHost& host) : CPage(host), m_items(host), m_delays(host), m_files(host) {}

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_MANAGE_MACROS};
        return filled;
    }
    std::span<const ItemBinding> Bindings() const override;
    std::span<const CommandRoute> Commands() const override;
    std::span<const DropdownRoute> Dropdowns() const override;
    std::span<const MessageRoute> Messages() const override;
    void OnDeviceReady() override;
    void Refresh() override;
    void OnPageSwitched(PageCollection page) override;
    void OnTabShown(PageCollection page) override;

    // The editor records a macro now.
    bool IsRecording() const;
    std::optional<int> HeldOpenItem() const override;
    int GetMacroUiState() const { return m_uiState; }
    // The macro named by the list's selected entry; null without one.
    CMacro* SelectedMacro() const;

    void FillPredefinedMacroLists();
    void NewMacro();
    void RecordMacro();
    void StopRecording();
    void PlayMacro();
    void StopPreview();
    void DeleteMacro();
    void ImportMacro();
    void ExportMacro();
    void InsertDelay();
    void InsertPredefinedCommand(const CString& name);
    void MacroCursorBackward();
    void MacroCursorForward();
    void SetMacroUiState(int state);
    void EnableMacroControls(bool enable);

private:
    void OnCreate(CGUIItem&) { NewMacro(); }
    void OnRecord(CGUIItem&) { RecordMacro(); }
    void OnStop(CGUIItem&);
    void OnPlay(CGUIItem&) { PlayMacro(); }
    void OnBackward(CGUIItem&) { MacroCursorBackward(); }
    void OnForward(CGUIItem&) { MacroCursorForward(); }
    void OnDelete(CGUIItem&) { DeleteMacro(); }
    void OnImport(CGUIItem&) { ImportMacro(); }
    void OnExport(CGUIItem&) { ExportMacro(); }
    void OnInsertDelay(CGUIItem&) { InsertDelay(); }
    void OnAddBasicCommand(CGUIItem&);
    void OnAddAdditionalCommand(CGUIItem&);
    void OnIgnoreDelay(CGUIItem&) { m_delays.OnIgnoreDelayClicked(); }
    void OnInsertDefaultDelay(CGUIItem&) { m_delays.OnInsertDefaultDelayClicked(); }
    void OnMacroChosen(UINT message, CGUIItem& sender, int index);
    LRESULT OnMacroChanged(WPARAM, LPARAM);
    LRESULT OnMacroEditEvent(WPARAM, LPARAM);
    LRESULT OnPreviewDone(WPARAM, LPARAM);
    LRESULT OnEditChanged(WPARAM, LPARAM edit)
    {
        m_delays.OnEditChanged(reinterpret_cast<HWND>(edit));
        return 0;
    }

    CMacroDisplayItem* Display() const;
    CMacroDisplayItem* Preview() const;
    CDropdownListItem* MacroList() const;
    // Shows the selected macro's events in the editor (an empty editor without one).
    void LoadSelectedMacro();
    void SelectMacroNamed(const wchar_t* name);
    // Rebuilds the macro list from the configuration, selects the macro of that name (entry 0 without it), shows
    // its events and sets the state by what is selected. Every change to the set of macros ends here.
    void RefillMacroList(const CString& select);
    // The selected macro's name; empty without one.
    CString SelectedMacroName() const;
    void SelectRow(int row);
    void StoreEvents(CMacro& macro);
    void ShowDuplicateWarning(const CString& name);
    // Which editor shows, by the state; only while this page is shown.
    void ShowDisplays();

    CMacroPageItems m_items;
    CMacroDelayOptions m_delays;
    CMacroFiles m_files;
    int m_uiState = kIdle;
};
