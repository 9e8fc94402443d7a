/*
 * Turns choices in drop-downs and clicks on items into lists of small steps that CStepScript runs
 * one after another, and reads back what the device then holds. A step that returns false is not
 * finished yet, which is how the code waits for windows to appear or go. Steps run long after the
 * function that built them has moved on, so they share window handles and start times through
 * shared pointers. The member functions run such a script, handle the messages left over, and
 * report whether it finished. DeviceButton takes the other way in, through the device's active
 * profile.
 */
#include "tests/mirtapp/AssignmentPageSupport.h"

#include <commctrl.h>

#include <algorithm>

#include "MirtApp/Resource.h"
#include "devsim/DevSimControl.h"
#include "gui/layout/EmptyPopupTemplate.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/DropdownListItem.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "model/ConfigDefaults.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/DeviceObjects.h"
#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "platform/ComPtr.h"
#include "platform/TaskMem.h"

using DeviceTable::Model;

namespace {

constexpr int kRowHeight = 18;  // rows of a drop-down's list
constexpr DWORD kWarningWaitMs = 1500;

// The enumerator's value is the index into kModels, so the table and the enumeration have to keep
// the same order.
uint32_t ProductOf(Model model)
{
    return DeviceTable::kModels[static_cast<uint32_t>(model)].productId;
}

// Works for key and button features alike, as both offer GetAssignments. A null feature, a failed
// allocation, a failed call and a null result all give an empty vector.
template <class Feature>
std::vector<DeviceAssignment> ReadRecords(Feature* feature)
{
    constexpr DWORD kMaxRecords = 64;
    CTaskMem<DeviceAssignment> buffer;
    if (feature == nullptr || !buffer.Allocate(kMaxRecords))
        return {};
    std::fill_n(buffer.Get(), kMaxRecords, DeviceAssignment{});
    // Goes in as the room in the buffer and is read afterwards as the number of records.
    DWORD count = kMaxRecords;
    // Detached because the call gets the pointer's address and may put another one there. Whatever
    // pointer stands there afterwards is taken over by returned, on failure too.
    DeviceAssignment* records = buffer.Detach();
    HRESULT hr = feature->GetAssignments(&count, &records);
    CTaskMem<DeviceAssignment> returned(records);
    if (FAILED(hr) || !returned)
        return {};
    // The count is capped at the room asked for: a reported 70 still copies 64 records.
    return {returned.Get(), returned.Get() + std::min(count, kMaxRecords)};
}

}  // namespace

CStepScript::Options UserScriptOptions()
{
    CStepScript::Options options;
    options.giveUp = [] { (void)RunXdotool(L"key Escape click 3"); };
    return options;
}

std::vector<HWND> NewVisibleWindows(const std::vector<HWND>& known)
{
    // Carries the list of known windows and the result through the callback's single LPARAM. It
    // can live on the stack because EnumThreadWindows calls back before it returns.
    struct Search {
        const std::vector<HWND>* known;
        std::vector<HWND> found;
    } search{&known, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            // Tooltips come and go with the pointer; they are no popup of the pages.
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (IsWindowVisible(window) && wcscmp(className, TOOLTIPS_CLASSW) != 0 &&
                std::find(s->known->begin(), s->known->end(), window) == s->known->end())
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// The steps after a choice that may bring up a warning: it is waited for (at most kWarningWaitMs after *since),
// and when it comes, *warned is set and the warning closed by Escape.
void AddWarningSteps(std::vector<CStepScript::Step>& steps, HWND main, std::shared_ptr<DWORD> since, bool* warned)
{
    *warned = false;
    // Finishes either with a warning closed or with the wait over, so a choice without a warning
    // costs the full wait. The unsigned difference survives the tick counter's wrap: from
    // 0xFFFFFF00 to 0x500 it is 1536. The caller's warned has to outlive the script, since it is
    // written here.
    steps.push_back([main, since, warned] {
        std::vector<HWND> found = NewVisibleWindows({main});
        if (found.empty())
            return GetTickCount() - *since > kWarningWaitMs;
        *warned = true;
        return FocusWindow(found.front()) && RunXdotool(L"key Escape");
    });
    // Passes at once when no warning came.
    steps.push_back([main] { return NewVisibleWindows({main}).empty(); });
}

}  // namespace

CDropdownListItem* AssignmentPagesDesktop::Box(size_t page, int id) const
{
    return m_window->Bound<CDropdownListItem>(page, id);
}

// The steps keep a reference to box and the bare entryText pointer, so both must stay valid until
// the script has run.
std::vector<CStepScript::Step> DropdownChoiceSteps(HWND main, CDropdownListItem& box, const wchar_t* entryText,
                                                   bool* warned)
{
    // Filled by the step that sees the list open, then used by the steps that click in it and wait
    // for it to go.
    auto list = std::make_shared<HWND>(nullptr);
    auto since = std::make_shared<DWORD>(0);
    std::vector<CStepScript::Step> steps = {
        [&box] { return ClickWindow(box.GetSafeHwnd()); },
        [list, main] {
            std::vector<HWND> found = NewVisibleWindows({main});
            if (found.empty())
                return false;
            *list = found.front();
            return true;
        },
        [list, &box, entryText] {
            // The entries were refilled before the list opened; the row of an entry is its index (unsorted).
            int row = -1;
            // The loop does not stop at a match, so among entries with equal text the last one is
            // clicked.
            for (size_t i = 0; i < box.m_entries.size(); ++i)
                if (box.m_entries[i].text == entryText)
                    row = static_cast<int>(i);
            RECT boxRect{}, listRect{};
            GetWindowRect(box.GetSafeHwnd(), &boxRect);
            GetWindowRect(*list, &listRect);
            if (row < 0)
                return RunXdotool(L"click 3");  // no such entry: a right click ends the list unchosen
            int x = (boxRect.left + boxRect.right) / 2;
            // The middle of the row: row 2 lies 2 * 18 + 9 = 45 pixels below the list's top.
            int y = listRect.top + row * kRowHeight + kRowHeight / 2;
            // The second move, 2 pixels further, gives the list a pointer movement inside the row
            // before the click.
            return RunXdotool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y)) &&
                   RunXdotool(L"mousemove " + std::to_wstring(x + 2) + L" " + std::to_wstring(y) + L" click 1");
        },
        [list, since] {
            // The clock for the warning starts only once the list is gone, so a slow close takes
            // nothing from the waiting time.
            if (IsWindow(*list) && IsWindowVisible(*list))
                return false;
            *since = GetTickCount();
            return true;
        },
    };
    // Without warned, a popup that the choice opens stays open, and the caller can add steps that
    // answer it.
    if (warned != nullptr)
        AddWarningSteps(steps, main, since, warned);
    return steps;
}

bool AssignmentPagesDesktop::ChooseFromSubList(CDropdownListItem& box, const wchar_t* entryText,
                                               const wchar_t* subEntryText, const wchar_t* screenshot)
{
    // Built without warned, so that the last step is the wait for the list to close, the one
    // removed next.
    std::vector<CStepScript::Step> steps = ChooseSteps(box, entryText);
    steps.pop_back();  // the list stays while its sub-list is open
    auto sub = std::make_shared<HWND>(nullptr);
    HWND main = m_window->GetSafeHwnd();
    steps.push_back([main, sub] {
        // The list and, at the right of the chosen row, its sub-list: the one further right.
        std::vector<HWND> found = NewVisibleWindows({main});
        // One window is only the list; the step waits until the sub-list is there too.
        if (found.size() < 2)
            return false;
        RECT a{}, b{};
        GetWindowRect(found[0], &a);
        GetWindowRect(found[1], &b);
        *sub = a.left > b.left ? found[0] : found[1];
        return true;
    });
    if (screenshot != nullptr)
        steps.push_back([sub, main, screenshot] {
            // The list and its sub-list, as they are open now.
            std::vector<HWND> open = NewVisibleWindows({main});
            std::wstring folder = std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\";
            // EXPECT, not ASSERT: a picture that cannot be saved fails the test but does not stop
            // the choice.
            for (HWND window : open)
                EXPECT_TRUE(
                    SaveWindowPng(window, folder + screenshot + (window == *sub ? L"_sublist.png" : L"_list.png")));
            return true;
        });
    steps.push_back([sub, &box, entryText, subEntryText] {
        const GUIListEntry* entry = nullptr;
        for (const GUIListEntry& e : box.m_entries)
            if (e.text == entryText)
                entry = &e;
        // The entry's data field holds the pointer to its sub-list's control.
        auto* subList = entry != nullptr ? reinterpret_cast<CListPanelItem*>(entry->data) : nullptr;
        int row = subList != nullptr ? subList->FindString({LVFI_STRING, subEntryText}) : -1;
        if (row < 0)
            return RunXdotool(L"click 3");
        RECT rect{};
        GetWindowRect(*sub, &rect);
        int x = (rect.left + rect.right) / 2;
        // Rows begin below the border. With a border of 1, row 1 is clicked at 1 + 18 + 9 = 28
        // pixels. Scrolling is not taken into account, so the row must be among those shown on
        // opening.
        int y = rect.top + subList->m_nBorderWidth + row * kRowHeight + kRowHeight / 2;
        return RunXdotool(L"mousemove " + std::to_wstring(x) + L" " + std::to_wstring(y)) &&
               RunXdotool(L"mousemove " + std::to_wstring(x + 2) + L" " + std::to_wstring(y) + L" click 1");
    });
    steps.push_back([main] { return NewVisibleWindows({main}).empty(); });
    CStepScript script(std::move(steps), UserScriptOptions());
    bool finished = script.Run();
    PumpFor(100);
    return finished;
}

// True says that the script finished, not that the entry was there: a missing entry is ended by a
// right click. Tests therefore also look at the box's text or the record.
bool AssignmentPagesDesktop::Choose(CDropdownListItem& box, const wchar_t* entryText, bool* warned)
{
    CStepScript script(ChooseSteps(box, entryText, warned), UserScriptOptions());
    bool finished = script.Run();
    PumpFor(100);
    return finished;
}

bool AssignmentPagesDesktop::ClickItem(const CGUIItem* item, bool* warned)
{
    // Lets a caller pass a lookup's result straight in; a missing item then shows as a failed
    // click.
    if (item == nullptr)
        return false;
    HWND main = m_window->GetSafeHwnd();
    auto since = std::make_shared<DWORD>(0);
    std::vector<CStepScript::Step> steps = {
        [item, since, main] {
            // From a spot of the window where nothing reacts, so that the item sees the pointer arrive.
            RECT frame{};
            GetWindowRect(main, &frame);
            bool clicked = RunXdotool(L"mousemove --sync " + std::to_wstring(frame.left + 600) + L" " +
                                      std::to_wstring(frame.top + 40)) &&
                           ClickWindow(item->m_hItemWnd);
            *since = GetTickCount();
            return clicked;
        },
    };
    // Both branches end with a wait counted from the click. With Windows' default double-click
    // time of 500 ms, the plain click waits a little over 550 ms.
    if (warned != nullptr) {
        AddWarningSteps(steps, main, since, warned);
    } else {
        // Past the double-click time, so that the next click on the same item counts as a click of its own.
        steps.push_back([since] { return GetTickCount() - *since > GetDoubleClickTime() + 50; });
    }
    CStepScript script(std::move(steps), UserScriptOptions());
    bool finished = script.Run();
    PumpFor(100);
    return finished;
}

bool AssignmentPagesDesktop::ApplyAndWait()
{
    // The order matters: the changed flag says something about the write only after the device
    // layer is idle.
    return ClickItem(Item(COLL_MAIN, ItemIdOf(L"BUTTON_APPLY"))) && WaitIdle() && !m_window->IsChanged();
}

// Gives nothing when the device, its active profile or a matching record is not found, so callers
// check for a value first. keypadMode counts only for buttons 14 to 25.
std::optional<DeviceAssignment> AssignmentPagesDesktop::DeviceButton(int button, int keypadMode)
{
    ComPtr<IDevice> device = FindServiceDevice(ProductOf(m_model));
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> active;
    if (!GetFeature(device.Get(), manager) || FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !active)
        return std::nullopt;
    std::vector<DeviceAssignment> records;
    bool thumbKey = button >= 14 && button <= 25;
    if (thumbKey) {
        ComPtr<IKeyAssignments> keys;
        if (GetFeature(active.Get(), keys))
            records = ReadRecords(keys.Get());
    } else {
        ComPtr<IButtonAssignments> buttons;
        if (GetFeature(active.Get(), buttons))
            records = ReadRecords(buttons.Get());
    }
    for (const DeviceAssignment& record : records) {
        // The two kinds are numbered differently: a key's device id is translated to the key id of
        // button and mode, while a button is compared by its index on the device.
        bool match = thumbKey ? DeviceKeyIdToKeyId(record.id) == GetThumbKeyId(button, keypadMode)
                              : record.id == ButtonIndexForNumber(button);
        if (match)
            return record;
    }
    return std::nullopt;
}

void AssignmentPagesDesktop::SaveScreenshot(const std::wstring& name)
{
    // Everything is repainted and pending messages are handled before the picture is taken, so
    // that it shows the current state.
    m_window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(300);
    std::wstring path = std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\" + name;
    EXPECT_TRUE(SaveWindowPng(m_window->GetSafeHwnd(), path)) << "screenshot " << testing::PrintToString(name);
}
