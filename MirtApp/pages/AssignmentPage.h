#pragma once
// CAssignmentPage: the assign-buttons and assign-keys pages: what each mouse button and thumb key does.
//
// Every button has a drop-down of the functions it may have, rebuilt from the current profile by
// BuildAssignmentTexts; a choice goes straight into the configuration and marks the window changed (Apply writes
// it). The thumb keys (buttons 14 to 25) send keys: their assignments live in the profile's key map under the key
// id that the key sends in the keypad mode shown (the configuration's keypad mode); a thumb key without a key id in
// that mode is neither shown nor changed. No choice may leave the profile without a button or key that clicks:
// such a choice is undone after the "no click" warning.
#include <map>
#include <optional>

#include "MirtApp/pages/Page.h"
#include "model/AssignmentRecord.h"
#include "platform/CString.h"

class CDropdownListItem;
class CMacro;
class IMouseProfile;

class CAssignmentPage : public CPage {
public:
    using CPage::CPage;

    std::span<const PageCollection> Collections() const override
    {
        static constexpr PageCollection filled[] = {COLL_ASSIGN_BUTTONS, COLL_ASSIGN_KEYS};
        return filled;
    }
    std::span<const ItemBinding> Bindings() const override;
    std::span<const CommandRoute> Commands() const override;
    std::span<const DropdownRoute> Dropdowns() const override;
    void OnDeviceReady() override;
    void Refresh() override { BuildAssignmentTexts(); }
    void OnProfileShown() override { BuildAssignmentTexts(); }
    void OnMacroRemoving(const CMacro& macro) override { ClearMacroAssignments(macro); }
    void OnProfileRemoving(const IMouseProfile& profile) override { ClearProfileAssignments(profile); }

    // The button map: button number -> its drop-down, for the drop-downs the pages hold.
    void BuildControlMaps();
    // Refills and selects every drop-down from the current profile; nothing without one.
    void BuildAssignmentTexts();
    // Refills the macro and profile sub-lists; the profile selected on the manage-profiles page is left out.
    void FillAssignmentChoices();
    // Assigns the drop-down's chosen function to the button; nothing for button 0 or no choice.
    void AssignFunctionToButton(CDropdownListItem* dropdown, int button);
    // True when some button or key of the current profile still clicks; otherwise shows the warning, false.
    bool EnsureClickAssigned();
    // True when, in both keypad modes, every thumb key with a key id is off.
    bool AllThumbKeysOff();
    // Every thumb key with a key id gets its default key, in both keypad modes.
    void RestoreThumbKeyDefaults();

    // Clean-up when a macro or profile goes away: every button and thumb key (both keypad modes) of every profile
    // that names it (by its id, or by a name the configuration finds it by) gets its default assignment back, then
    // the drop-downs are rebuilt. Another profile whose name differs only in letter case keeps its assignments.
    // Call them BEFORE deleting the macro or profile: they read its id and find it by name.
    void ClearMacroAssignments(const CMacro& macro);
    void ClearProfileAssignments(const IMouseProfile& profile);

    // The keypad mode shown: KEYPAD_MODE_DIGIT_ROW or KEYPAD_MODE_KEYPAD.
    int KeypadMode() const;

private:
    // Where a button's assignment lives: under a key id for a thumb key, under the button number otherwise.
    struct Slot {
        bool isKey;
        int id;
    };
    static std::optional<Slot> SlotOf(int button, int mode);
    static AssignmentRecord Read(IMouseProfile& profile, Slot slot);
    static void Write(IMouseProfile& profile, Slot slot, const AssignmentRecord& record);
    AssignmentRecord DefaultOf(Slot slot);
    // Stores the record on the current profile and puts the old one back when no click would remain.
    void StoreCheckingClick(Slot slot, const AssignmentRecord& record);

    void ShowAssignment(int button, CDropdownListItem& box, IMouseProfile& profile);
    // The record a choice of function code makes, or none when the choice names nothing that exists.
    std::optional<AssignmentRecord> RecordOfChoice(int code, const CString& detail, int button);
    void AssignSingleKey(CDropdownListItem& box, int entry, int button);
    // Resets, in every profile, each assignment for which matches() holds, then rebuilds the drop-downs.
    template <class Match>
    void ClearAssignments(Match matches);

    void OnAssignmentDropdown(UINT message, CGUIItem& sender, int index);
    void OnDigitRowMode(CGUIItem& sender);
    void OnKeypadMode(CGUIItem& sender);
    void OnDisableKeys(CGUIItem& sender);
    void SetKeypadMode(int mode);

    std::map<int, CDropdownListItem*> m_buttonMap;  // ascending button number; the items are the pages'
};
