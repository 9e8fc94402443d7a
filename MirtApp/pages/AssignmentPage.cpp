/*
 * Fills one drop-down per mouse button and thumb key from the current profile and turns each
 * choice into a record in that profile. Button numbers are the common thread: kButtonRows ties
 * them to drop-downs, m_buttonMap to the bound boxes, and SlotOf to the place where the record is
 * stored, which for a thumb key depends on the keypad mode. BuildControlMaps has to run before
 * BuildAssignmentTexts, which shows nothing while the map is empty. Edits are written first and
 * then tested for a remaining click, so a refused edit is undone by writing the old record back.
 * Handlers finish by rebuilding the texts from the profile.
 */
#include "MirtApp/pages/AssignmentPage.h"

#include <array>
#include <vector>

#include "MirtApp/AssignmentDetail.h"
#include "MirtApp/pages/PageHost.h"
#include "MirtApp/popups/MirtPopupBoxSingleKeyEntry.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/BitmapBtn.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListMessages.h"
#include "gui/widgets/ListPanelItem.h"
#include "model/ConfigDefaults.h"
#include "model/Macro.h"
#include "model/IMouseConfig.h"
#include "model/MouseButtonId.h"

namespace {

constexpr int BUTTON_KEYASSIGN_123NUM_123 = ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_123");
constexpr int BUTTON_KEYASSIGN_123NUM_NUM = ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_NUM");
constexpr int BUTTON_DISABLE_KEYS = ItemIdOf(L"BUTTON_DISABLE_KEYS");
// The two sub-lists belong to the buttons page, but ShowAssignment hangs them under the profile
// and macro entries of the thumb key boxes as well, so both pages share their content.
constexpr int LISTPANEL_ASSIGNSUBMENU_PR = ItemIdOf(L"LISTPANEL_ASSIGNSUBMENU_PR");
constexpr int LISTPANEL_ASSIGNSUBMENU_MA = ItemIdOf(L"LISTPANEL_ASSIGNSUBMENU_MA");

// One button of the mouse: its number, the page that holds its drop-down, and that drop-down's
// item id. The routes, the button map and the clean-up of deleted macros and profiles all walk
// this table, so a button missing here is skipped by all three.
struct ButtonRow {
    int button;
    PageCollection page;
    int dropdown;
};
// The button map: the seven buttons of the top view, then the twelve thumb keys, in ascending button number.
constexpr std::array<ButtonRow, 19> kButtonRows = {{
    {MOUSEBTN_LEFT, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNLEFTCLICK")},
    {MOUSEBTN_RIGHT, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNRIGHTCLICK")},
    {MOUSEBTN_MIDDLE, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLBUTTON")},
    {MOUSEBTN_SIDE4, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNBUTTON4")},
    {MOUSEBTN_SIDE5, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNBUTTON5")},
    {MOUSEBTN_WHEEL_UP, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLUP")},
    {MOUSEBTN_WHEEL_DOWN, COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLDOWN")},
    {14, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID01")},
    {15, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID02")},
    {16, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID03")},
    {17, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID04")},
    {18, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID05")},
    {19, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID06")},
    {20, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID07")},
    {21, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID08")},
    {22, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID09")},
    {23, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID10")},
    {24, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID11")},
    {25, COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID12")},
}};
// Both modes are walked wherever a change must reach the thumb keys' full set of assignments, not
// just those of the mode on screen.
constexpr std::array<int, 2> kKeypadModes = {KEYPAD_MODE_DIGIT_ROW, KEYPAD_MODE_KEYPAD};

// Decides where a button's assignment is stored (see SlotOf) and whether the keys-off state
// applies to it.
constexpr bool IsThumbKey(int button)
{
    return button >= MOUSEBTN_THUMB_FIRST && button <= MOUSEBTN_THUMB_LAST;
}

// The fallback covers a function code that the table does not list. ShowAssignment passes an empty
// string, so such a function still gets an entry and the entry positions stay in step with the
// allowed list.
const wchar_t* NameOr(const NameTable& table, int key, const wchar_t* none)
{
    auto found = table.find(key);
    return found == table.end() ? none : found->second;
}

AssignmentRecord RecordOf(int32_t function)
{
    AssignmentRecord record;
    record.function = function;
    return record;
}

// A by-name record (macro, profile) keeps at most 259 characters and the terminator.
AssignmentRecord RecordByName(int32_t function, const CString& name)
{
    AssignmentRecord record = RecordOf(function);
    wcsncpy(record.target.name, name.GetString(), AssignmentRecord::kNameChars - 1);
    return record;
}

// A macro with a zero id cannot be told apart by id, so its record carries the name instead.
// ClearMacroAssignments therefore has to look for both forms.
AssignmentRecord MacroRecord(const CMacro& macro)
{
    AssignmentRecord record =
        macro.GetId().IsZero() ? RecordByName(BF_MACRO_BY_NAME, macro.GetName()) : RecordOf(BF_MACRO);
    // The by-name form already holds its target, so the id is set for the by-id form alone.
    if (record.function == BF_MACRO)
        record.SetTargetId(macro.GetId());
    record.playMode = 1;  // once
    record.repeatCount = 0;
    return record;
}

ObjectId IdOf(const IMouseProfile& profile)
{
    ObjectId id;
    profile.GetId(id);
    return id;
}

// Same choice as for macros: by id when the profile has one, by name when its id is zero.
AssignmentRecord ProfileRecord(const IMouseProfile& profile)
{
    ObjectId id = IdOf(profile);
    if (id.IsZero())
        return RecordByName(BF_PROFILE_BY_NAME, profile.GetName());
    AssignmentRecord record = RecordOf(BF_PROFILE);
    record.SetTargetId(id);
    return record;
}

}  // namespace

// --- Routes -----------------------------------------------------------------------------------------------------

std::span<const ItemBinding> CAssignmentPage::Bindings() const
{
    // This list is kept separately from kButtonRows. A new drop-down needs a row in both: without
    // the binding there is no box for BuildControlMaps to find, and without the button row there
    // is no route for its choices. The GUITYPE_COMBO items are the ones fetched as
    // CDropdownListItem, the GUITYPE_BUTTON items as CBitmapBtn.
    static constexpr ItemBinding rows[] = {
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNLEFTCLICK"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNRIGHTCLICK"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLBUTTON"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNBUTTON5"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNBUTTON4"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLUP"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"BUTTON_ASSNSCROLLDOWN"), GUITYPE_COMBO},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"LISTPANEL_ASSIGNSUBMENU_PR"), GUITYPE_LISTPANEL},
        {COLL_ASSIGN_BUTTONS, ItemIdOf(L"LISTPANEL_ASSIGNSUBMENU_MA"), GUITYPE_LISTPANEL},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID01"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID02"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID03"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID04"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID05"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID06"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID07"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID08"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID09"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID10"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID11"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_ASSNTHUMBGRID12"), GUITYPE_COMBO},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_123"), GUITYPE_BUTTON},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_KEYASSIGN_123NUM_NUM"), GUITYPE_BUTTON},
        {COLL_ASSIGN_KEYS, ItemIdOf(L"BUTTON_DISABLE_KEYS"), GUITYPE_BUTTON},
    };
    return rows;
}

std::span<const CommandRoute> CAssignmentPage::Commands() const
{
    static constexpr CommandRoute rows[] = {
        OnItem<&CAssignmentPage::OnDigitRowMode>(BUTTON_KEYASSIGN_123NUM_123),
        OnItem<&CAssignmentPage::OnKeypadMode>(BUTTON_KEYASSIGN_123NUM_NUM),
        OnItem<&CAssignmentPage::OnDisableKeys>(BUTTON_DISABLE_KEYS),
    };
    return rows;
}

std::span<const DropdownRoute> CAssignmentPage::Dropdowns() const
{
    // The routes are computed at compile time from kButtonRows, so the 19 rows give 19 routes to
    // the same handler, which finds the button again from the sender.
    static constexpr auto rows = [] {
        std::array<DropdownRoute, kButtonRows.size()> routes{};
        for (size_t i = 0; i < kButtonRows.size(); ++i)
            routes[i] = OnDropdown<&CAssignmentPage::OnAssignmentDropdown>(kButtonRows[i].dropdown);
        return routes;
    }();
    return rows;
}

void CAssignmentPage::OnDeviceReady()
{
    // The map comes first because the texts are written through it; this method itself does not
    // fill the drop-downs.
    BuildControlMaps();
    // The three buttons of the keys page show a state that only their handlers set.
    for (int id : {BUTTON_KEYASSIGN_123NUM_123, BUTTON_KEYASSIGN_123NUM_NUM, BUTTON_DISABLE_KEYS})
        if (auto* button = m_host.Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, id))
            button->SetToggleOnClick(false);
    // Sets the mode the configuration already has, to bring the check marks of the two mode
    // buttons in line with it.
    SetKeypadMode(KeypadMode());
}

// --- The drop-downs ---------------------------------------------------------------------------------------------

void CAssignmentPage::BuildControlMaps()
{
    // The map holds plain pointers to items of the pages, so it is rebuilt from nothing and keeps
    // no box from an earlier call.
    m_buttonMap.clear();
    for (const ButtonRow& row : kButtonRows) {
        auto* box = m_host.Bound<CDropdownListItem>(row.page, row.dropdown);
        // A box that is not bound stays out of the map, and the later steps then need no null test
        // for its entries.
        if (box == nullptr)
            continue;
        m_buttonMap[row.button] = box;
        // A thumb key's box carries the key's number, as the keypad picture numbers the keys.
        if (IsThumbKey(row.button))
            box->m_strLabel.Format(L"%d   ", row.button - MOUSEBTN_THUMB_FIRST + 1);
    }
}

void CAssignmentPage::BuildAssignmentTexts()
{
    // Without a current profile the boxes keep what they last showed.
    IMouseProfile* profile = m_host.CurrentProfile();
    if (profile == nullptr)
        return;
    for (const auto& [button, box] : m_buttonMap)
        ShowAssignment(button, *box, *profile);
    // The keys-off button follows the profile shown, so that its first press always changes something.
    if (auto* keysOff = m_host.Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, BUTTON_DISABLE_KEYS))
        keysOff->SetCheck(profile->GetKeysEnabled() ? 0 : 1);
}

// Refills one box and selects the entry for the button's stored function. Entry i of the box is
// allowed[i], since one entry is added for each allowed function in order. With allowed functions
// {A, B, C} and a stored B, the loop ends at i = 1 and selects entry 1.
void CAssignmentPage::ShowAssignment(int button, CDropdownListItem& box, IMouseProfile& profile)
{
    std::vector<int> allowed;
    profile.GetAllowedFunctions(allowed, button);
    box.ResetContent();
    auto* profileList = m_host.Bound<CListPanelItem>(COLL_ASSIGN_BUTTONS, LISTPANEL_ASSIGNSUBMENU_PR);
    auto* macroList = m_host.Bound<CListPanelItem>(COLL_ASSIGN_BUTTONS, LISTPANEL_ASSIGNSUBMENU_MA);
    for (int function : allowed) {
        // Only the profile and macro entries open a sub-list; the others get a null pointer. The
        // pointer travels as the entry's integer value.
        CListPanelItem* subList = function == BF_PROFILE ? profileList : function == BF_MACRO ? macroList : nullptr;
        box.AddEntry(GUIListEntry(NameOr(g_buttonFunctionKeys, function, L""), reinterpret_cast<INT_PTR>(subList),
                                  NameOr(g_buttonFunctionHelpKeys, function, L"")));
    }

    std::optional<AssignmentRecord> record;
    // With the profile's keys disabled, a thumb key is shown as off and its box is disabled. This
    // is display only: the stored assignment is not touched and shows again once the keys are
    // enabled.
    bool keysOff = IsThumbKey(button) && !profile.GetKeysEnabled();
    if (keysOff)
        record = RecordOf(BF_OFF);
    else if (std::optional<Slot> slot = SlotOf(button, KeypadMode()))
        record = Read(profile, *slot);
    box.m_bDisabled = keysOff;

    // Clearing first leaves the box blank when there is no record to show, as for a thumb key
    // without a key id in this mode, or when the stored function is not among the allowed ones.
    box.m_strValue.Empty();
    box.m_strDetail.Empty();
    if (record) {
        // A by-name record shows as the entry of its by-id function.
        int32_t shown = record->function == BF_PROFILE_BY_NAME ? BF_PROFILE
                        : record->function == BF_MACRO_BY_NAME ? BF_MACRO
                                                               : record->function;
        for (size_t i = 0; i < allowed.size(); ++i)
            if (allowed[i] == shown) {
                (void)box.SetCurSel(static_cast<int>(i), AssignmentDetail(*record, m_host.Config()).GetString());
                // The first match wins, so a function listed twice selects its earlier entry.
                break;
            }
    }
    // A box without a window yet has nothing to repaint; its new content is already set.
    if (box.GetSafeHwnd() != nullptr)
        box.Invalidate(false);
}

// Runs each time a drop-down is about to open, so macros and profiles added, renamed or deleted
// since the last opening are reflected in the sub-lists.
void CAssignmentPage::FillAssignmentChoices()
{
    IMouseConfig& config = m_host.Config();
    if (auto* macroList = m_host.Bound<CListPanelItem>(COLL_ASSIGN_BUTTONS, LISTPANEL_ASSIGNSUBMENU_MA)) {
        std::vector<GUIListEntry> names;
        for (uint32_t i = 0; i < config.GetMacroCount(); ++i)
            if (const CMacro* macro = config.GetMacro(i))
                names.emplace_back(macro->GetName(), 0);
        macroList->SetItems(names);
    }
    if (auto* profileList = m_host.Bound<CListPanelItem>(COLL_ASSIGN_BUTTONS, LISTPANEL_ASSIGNSUBMENU_PR)) {
        // A profile switch to the profile being looked at on the manage-profiles page is not offered.
        int left = m_host.LookedAtProfileKey();
        std::vector<GUIListEntry> names;
        for (uint32_t i = 0; i < config.GetProfileCount(); ++i)
            if (static_cast<int>(i) != left)
                names.emplace_back(config.GetProfile(i)->GetName(), 0);
        profileList->SetItems(names);
    }
}

void CAssignmentPage::OnAssignmentDropdown(UINT message, CGUIItem& sender, int)
{
    auto& box = static_cast<CDropdownListItem&>(sender);
    // Opening only refreshes the sub-lists and must not mark the window changed. Other messages
    // routed here are handled as a choice.
    if (message == UM_DROPDOWN_OPENING) {
        FillAssignmentChoices();
        return;
    }
    // The sender is a box, so the map is searched by value for the button it belongs to; a box
    // that is not in the map changes nothing.
    for (const auto& [button, mapped] : m_buttonMap)
        if (mapped == &box) {
            AssignFunctionToButton(&box, button);
            // Also after a refused or cancelled choice: the window treats every choice as a change.
            m_host.MarkDirty();
            return;
        }
}

// --- Assigning --------------------------------------------------------------------------------------------------

void CAssignmentPage::AssignFunctionToButton(CDropdownListItem* dropdown, int button)
{
    if (dropdown == nullptr || button == 0)
        return;
    CString detail;
    // The detail receives the name picked in a sub-list, which RecordOfChoice looks up for
    // profiles and macros.
    int entry = dropdown->GetCurSelDetail(detail);
    if (entry < 0)
        return;
    // The function is recovered from the entry's text, so the text given to the box in
    // ShowAssignment must be one that GetButtonFunctionId recognises.
    int code = GetButtonFunctionId(dropdown->GetItemText(entry).GetString());
    // A single key needs a dialog before its record is complete, so it leaves the common path here
    // and does its own storing and rebuilding.
    if (code == BF_SINGLE_KEY) {
        AssignSingleKey(*dropdown, entry, button);
        return;
    }
    std::optional<AssignmentRecord> record = RecordOfChoice(code, detail, button);
    std::optional<Slot> slot = SlotOf(button, KeypadMode());
    // Both can be missing: the record when the chosen name is not found, the slot when a thumb key
    // has no key id in the current mode.
    if (record && slot)
        StoreCheckingClick(*slot, *record);
    // Also when nothing was stored: the box shows what the button does, not the refused choice.
    BuildAssignmentTexts();
}

// Only the default function depends on the button, through its slot. Profiles and macros are
// resolved from the detail, and an empty name or one without a match gives no record, so the old
// assignment stays. Other functions need nothing beyond their code.
std::optional<AssignmentRecord> CAssignmentPage::RecordOfChoice(int code, const CString& detail, int button)
{
    IMouseConfig& config = m_host.Config();
    switch (code) {
    case BF_DEFAULT:
        if (std::optional<Slot> slot = SlotOf(button, KeypadMode()))
            return DefaultOf(*slot);
        return std::nullopt;
    case BF_PROFILE:
        if (const IMouseProfile* profile = detail.IsEmpty() ? nullptr : config.FindProfileByName(detail))
            return ProfileRecord(*profile);
        return std::nullopt;
    case BF_MACRO:
        if (const CMacro* macro = detail.IsEmpty() ? nullptr : config.FindMacroByName(detail))
            return MacroRecord(*macro);
        return std::nullopt;
    default: return RecordOf(code);
    }
}

// Assigns a key in two stages: a blank single key is stored and tested for a remaining click, then
// the dialog asks for the key. The test comes first so that the user is not asked for a key that
// would have to be refused, such as one for the last button that clicks.
void CAssignmentPage::AssignSingleKey(CDropdownListItem& box, int entry, int button)
{
    IMouseProfile* profile = m_host.CurrentProfile();
    std::optional<Slot> slot = SlotOf(button, KeypadMode());
    if (profile == nullptr)
        return;
    // A blank single key stands in while the key is asked for, so that the click rule sees the choice.
    std::optional<AssignmentRecord> old;
    if (slot) {
        // The old record must be read before the blank one overwrites it, as putBack has no other
        // source for it.
        old = Read(*profile, *slot);
        Write(*profile, *slot, RecordOf(BF_SINGLE_KEY));
    }
    // Dereferencing the old record is valid under the same slot test that filled it. Rebuilding
    // the texts also returns the box from "single key" to the restored function.
    auto putBack = [&] {
        if (slot)
            Write(*profile, *slot, *old);
        BuildAssignmentTexts();
    };
    if (!EnsureClickAssigned()) {
        putBack();
        return;
    }
    SingleKeyEntryResult result;
    result.dropdown = &box;
    result.entryIndex = entry;
    CMirtPopupBoxSingleKeyEntry popup(&m_host.Window(), &result);
    (void)popup.DoModal();
    // A modifier alone counts as an entry: with empty text and a nonzero modifier value the method
    // goes on. Only when both are empty is the dialog taken as cancelled.
    if (result.keyText.IsEmpty() && result.modifiers == 0) {
        putBack();  // cancelled
        return;
    }
    (void)box.SetCurSel(entry, result.keyText.GetString());
    if (slot && (result.scanCode != 0 || result.modifiers != 0)) {
        AssignmentRecord record = RecordOf(BF_SINGLE_KEY);
        record.target.key = {result.scanCode, result.virtualKey, result.modifiers};
        StoreCheckingClick(*slot, record);
    }
    BuildAssignmentTexts();
}

// The record is written before the test because the test asks the configuration, which has to
// contain the new assignment to answer for it. For example, changing the last clicking button to a
// macro is stored, found to leave no click, and replaced by the old record.
void CAssignmentPage::StoreCheckingClick(Slot slot, const AssignmentRecord& record)
{
    IMouseProfile* profile = m_host.CurrentProfile();
    if (profile == nullptr)
        return;
    AssignmentRecord old = Read(*profile, slot);
    Write(*profile, slot, record);
    if (!EnsureClickAssigned())
        Write(*profile, slot, old);
}

// Reports and warns but changes nothing; on false the caller has to undo its own edit.
bool CAssignmentPage::EnsureClickAssigned()
{
    if (m_host.Config().HasClickButton(nullptr))
        return true;
    (void)m_host.ShowWarning(L"NoClickPopup.xml");
    return false;
}

// --- Where assignments live -------------------------------------------------------------------------------------

std::optional<CAssignmentPage::Slot> CAssignmentPage::SlotOf(int button, int mode)
{
    // The mode is ignored here, so an ordinary button has the same slot in both keypad modes.
    if (!IsThumbKey(button))
        return Slot{false, button};
    // A thumb key can have a different key id in each mode, and thus two independent assignments.
    // A key id of 0 means there is none, and callers skip the key in that mode.
    int32_t key = GetThumbKeyId(button, mode);
    if (key == 0)
        return std::nullopt;
    return Slot{true, key};
}

AssignmentRecord CAssignmentPage::Read(IMouseProfile& profile, Slot slot)
{
    AssignmentRecord record;
    if (slot.isKey)
        profile.GetKeyAssignment(record, slot.id);
    else
        profile.GetButtonAssignment(record, slot.id);
    return record;
}

void CAssignmentPage::Write(IMouseProfile& profile, Slot slot, const AssignmentRecord& record)
{
    // The profile stores only functions allowed for the button; a refused record leaves the old one.
    if (slot.isKey)
        (void)profile.SetKeyAssignment(slot.id, record);
    else
        (void)profile.SetButtonAssignment(slot.id, record);
}

// Defaults come from the configuration rather than from a profile, so the same slot gets the same
// default in whichever profile it is reset.
AssignmentRecord CAssignmentPage::DefaultOf(Slot slot)
{
    AssignmentRecord record;
    if (slot.isKey)
        m_host.Config().GetDefaultKeyAssignment(record, slot.id);
    else
        m_host.Config().GetDefaultButtonAssignment(record, slot.id);
    return record;
}

// --- Thumb keys -------------------------------------------------------------------------------------------------

bool CAssignmentPage::AllThumbKeysOff()
{
    // Without a profile the answer is false, which keeps OnDisableKeys from trying to restore
    // defaults. Key slots that do not exist are passed over, so they cannot make the answer false.
    IMouseProfile* profile = m_host.CurrentProfile();
    if (profile == nullptr)
        return false;
    for (int mode : kKeypadModes)
        for (int button = MOUSEBTN_THUMB_FIRST; button <= MOUSEBTN_THUMB_LAST; ++button)
            if (std::optional<Slot> slot = SlotOf(button, mode); slot && Read(*profile, *slot).function != BF_OFF)
                return false;
    return true;
}

// Overwrites whatever the thumb keys held, in both modes; OnDisableKeys calls it only after
// AllThumbKeysOff has found nothing but switched-off keys.
void CAssignmentPage::RestoreThumbKeyDefaults()
{
    IMouseProfile* profile = m_host.CurrentProfile();
    if (profile == nullptr)
        return;
    for (int mode : kKeypadModes)
        for (int button = MOUSEBTN_THUMB_FIRST; button <= MOUSEBTN_THUMB_LAST; ++button)
            if (std::optional<Slot> slot = SlotOf(button, mode))
                Write(*profile, *slot, DefaultOf(*slot));
}

int CAssignmentPage::KeypadMode() const
{
    return m_host.Config().GetKeypadMode();
}

// Stores the mode and keeps exactly one of the two buttons checked when both are bound. It does
// not refill the boxes, so the click handlers call BuildAssignmentTexts afterwards to show the
// other set of assignments.
void CAssignmentPage::SetKeypadMode(int mode)
{
    m_host.Config().SetKeypadMode(mode);
    if (auto* digits = m_host.Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, BUTTON_KEYASSIGN_123NUM_123))
        digits->SetCheck(mode == KEYPAD_MODE_KEYPAD ? 0 : 1);
    if (auto* keypad = m_host.Bound<CBitmapBtn>(COLL_ASSIGN_KEYS, BUTTON_KEYASSIGN_123NUM_NUM))
        keypad->SetCheck(mode == KEYPAD_MODE_KEYPAD ? 1 : 0);
}

void CAssignmentPage::OnDigitRowMode(CGUIItem&)
{
    // A view setting: not a change of the configuration.
    SetKeypadMode(KEYPAD_MODE_DIGIT_ROW);
    // The mode has changed the slots that the thumb keys read from, so their boxes have to be
    // refilled.
    BuildAssignmentTexts();
}

void CAssignmentPage::OnKeypadMode(CGUIItem&)
{
    SetKeypadMode(KEYPAD_MODE_KEYPAD);
    BuildAssignmentTexts();
}

void CAssignmentPage::OnDisableKeys(CGUIItem& sender)
{
    IMouseConfig& config = m_host.Config();
    auto& button = static_cast<CBitmapBtn&>(sender);
    m_host.MarkDirty();
    // The button does not toggle by itself (OnDeviceReady turned that off), so it is flipped here.
    // Checked means keys off: a press on an unchecked button sets 1, and the next line then passes
    // false for enabled.
    button.SetCheck(button.GetCheck() ? 0 : 1);
    config.SetKeysEnabled(button.GetCheck() == 0, nullptr);
    // Thumb keys may carry the last remaining click. Switching them off is then taken back, both
    // in the configuration and on the button, after the warning.
    if (!config.GetKeysEnabled(nullptr) && !EnsureClickAssigned()) {
        config.SetKeysEnabled(true, nullptr);
        button.SetCheck(0);
    }
    // Enabling keys that are all assigned to off would have no effect, so they get their defaults.
    // A single key with another function, in either mode, is enough to keep all assignments as
    // they are.
    if (config.GetKeysEnabled(nullptr) && AllThumbKeysOff())
        RestoreThumbKeyDefaults();
    BuildAssignmentTexts();
}

// --- Clean-up of deleted macros and profiles --------------------------------------------------------------------

template <class Match>
void CAssignmentPage::ClearAssignments(Match matches)
{
    // Covers every profile, not just the current one, because any of them can refer to what is
    // being deleted. The matching test is passed in, and the slots and defaults are handled the
    // same way for macros and profiles.
    IMouseConfig& config = m_host.Config();
    for (uint32_t i = 0; i < config.GetProfileCount(); ++i) {
        IMouseProfile* profile = config.GetProfile(i);
        for (const ButtonRow& row : kButtonRows)
            for (int mode : kKeypadModes) {
                // A thumb key is cleaned in both keypad modes, so that no key names what is gone.
                std::optional<Slot> slot = SlotOf(row.button, mode);
                if (slot && matches(Read(*profile, *slot)))
                    Write(*profile, *slot, DefaultOf(*slot));
                // An ordinary button has one slot whatever the mode, so a second pass would only
                // read it again.
                if (!IsThumbKey(row.button))
                    break;
            }
    }
    BuildAssignmentTexts();
}

// A record names what goes by its id, or by a name that the configuration finds it by: the one the device layer
// resolves the name to when it writes the record.
void CAssignmentPage::ClearMacroAssignments(const CMacro& macro)
{
    // The by-name test compares the object found with the one being removed, not the names. If the
    // lookup of a shared name returns a different macro, the record still has a valid target and
    // is kept.
    const IMouseConfig& config = m_host.Config();
    ClearAssignments([&](const AssignmentRecord& record) {
        return (record.function == BF_MACRO && record.GetTargetId() == macro.GetId()) ||
               (record.function == BF_MACRO_BY_NAME && config.FindMacroByName(record.target.name) == &macro);
    });
}

void CAssignmentPage::ClearProfileAssignments(const IMouseProfile& profile)
{
    // The id is read once, before the walk over the profiles. A profile with a zero id is stored
    // by name on this page, so its records are found by the second half of the test.
    const ObjectId id = IdOf(profile);
    const IMouseConfig& config = m_host.Config();
    ClearAssignments([&](const AssignmentRecord& record) {
        return (record.function == BF_PROFILE && record.GetTargetId() == id) ||
               (record.function == BF_PROFILE_BY_NAME && config.FindProfileByName(record.target.name) == &profile);
    });
}
