/*
 * Drives the profile page with real clicks and reads back, through the service's COM interfaces,
 * what the device holds. The click helpers build their step script first and then click, because
 * what the click opens is modal and its steps must be ready by then. The device readers start from
 * the same lookup, model to device to profile manager, and take a profile's index in the manager's
 * order. They look up the interfaces anew on each call, so they show the device's present state
 * and not the window's configuration, which reaches the device through Apply.
 */
#include "tests/mirtapp/ProfilePageSupport.h"

#include "tests/mirtapp/PopupTestSupport.h"

#include "MirtApp/MainWindowItemIds.h"
#include "MirtApp/Resource.h"
#include "gui/base/ItemIdTable.h"
#include "gui/widgets/ListPanel.h"
#include "gui/widgets/ListPanelItem.h"
#include "gui/widgets/TextItem.h"
#include "gui/widgets/XListCtrl.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "model/service/DeviceServiceClient.h"
#include "platform/ComPtr.h"
#include "platform/TaskMem.h"

using namespace mainwnd_ids;

bool PopupLayoutsPresent()
{
    // One layout file stands for the whole set here; a failing attribute query counts as absent.
    std::wstring file = std::wstring(VESK_DIST_DIR) + L"\\xml\\ProfileLimitReachedPopup.xml";
    return ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

const wchar_t* ModelFileName(DeviceTable::Model model)
{
    switch (model) {
    case DeviceTable::Model::WirelessMouse: return L"wireless";
    case DeviceTable::Model::ChargingDock: return L"dock";
    default: return L"wired";
    }
}

std::wstring ScreenshotPath(const std::wstring& name)
{
    return std::wstring(VESK_DIST_DIR) + L"\\..\\screenshots\\" + name + L".png";
}

// --- The fixture ------------------------------------------------------------------------------------------------

bool ProfilePageDesktop::Open(DeviceTable::Model model)
{
    if (!StartWith(model))
        return false;
    Click(Item(COLL_MAIN, BUTTON_MANAGEPROFILES));
    PumpFor(300);
    return m_window->CurrentPage() == COLL_MANAGE_PROFILES;
}

CXListCtrl* ProfilePageDesktop::List() const
{
    return m_window->Bound<CXListCtrl>(COLL_MANAGE_PROFILES, LIST_PROFILELIST);
}

CGUIItem* ProfilePageDesktop::PageItem(int id) const
{
    // Walks the page's whole collection, so it also finds items the window has not bound. The
    // first item with the id wins, and null comes back when there is none.
    CGUIItems& items = m_window->Collection(COLL_MANAGE_PROFILES);
    for (size_t i = 0; i < items.GetCount(); ++i)
        if (items.GetAt(i)->m_nItemId == id)
            return items.GetAt(i);
    return nullptr;
}

void ProfilePageDesktop::ChooseFromRowMenu(int row, const wchar_t* entry, std::vector<CStepScript::Step> then)
{
    CXListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    auto* menu = m_window->Bound<CListPanelItem>(COLL_MANAGE_PROFILES, LISTPANEL_PROFILEOPTIONS);
    ASSERT_NE(menu, nullptr);
    // The entry is found by its exact text, so -1 stays when the menu lacks it and the assertion
    // below stops before a click lands on a wrong row.
    int index = -1;
    for (size_t i = 0; i < menu->m_entries.size(); ++i)
        if (menu->m_entries[i].text == entry)
            index = static_cast<int>(i);
    ASSERT_GE(index, 0) << "no row-menu entry ";
    RECT cell;
    ASSERT_TRUE(list->GetCellRect(row, 2, &cell));
    // This step goes in front of the caller's, since the menu has to be answered before anything
    // its entry opens. It reports false while the menu or its child window is not there.
    std::vector<CStepScript::Step> steps = {[this, index] {
        HWND popup = ShownPopup(m_window->GetSafeHwnd());
        HWND rows = popup != nullptr ? ::GetWindow(popup, GW_CHILD) : nullptr;
        if (rows == nullptr)
            return false;
        // Rows are taken as 18 pixels high and clicked at half height: index 0 at y = 9, index 2
        // at y = 45.
        ClickAt(rows, POINT{30, index * 18 + 9});
        return true;
    }};
    steps.insert(steps.end(), then.begin(), then.end());
    CStepScript script(std::move(steps), PopupScriptOptions());
    ClickAt(list->m_hWnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}, 3);
    EXPECT_TRUE(script.Run()) << "a popup of the row menu's choice did not come up";
    PumpFor(400);
}

bool ProfilePageDesktop::ClickItemAnswering(const CGUIItem* item, std::vector<CStepScript::Step> steps)
{
    CStepScript script(std::move(steps), PopupScriptOptions());
    Click(item);
    bool finished = script.Run();
    PumpFor(300);
    return finished;
}

bool ProfilePageDesktop::Apply()
{
    Click(Item(COLL_MAIN, BUTTON_APPLY));
    // Both conditions count: the device layer is idle and the window has dropped its changed flag.
    // Code that edits the configuration directly must therefore call MarkDirty first, or the flag
    // says nothing about that edit.
    return WaitIdle() && PumpUntil([this] { return !m_window->IsChanged(); });
}

namespace {

// The stand-in's profile manager of the model.
ComPtr<IProfileManager> DeviceProfiles(DeviceTable::Model model)
{
    ComPtr<IProfileManager> manager;
    ComPtr<IDevice> device = FindServiceDevice(DeviceTable::kModels[static_cast<size_t>(model)].productId);
    if (device)
        (void)GetFeature(device.Get(), manager);
    return manager;
}

}  // namespace

std::vector<std::wstring> ProfilePageDesktop::DeviceProfileNames() const
{
    std::vector<std::wstring> names;
    ComPtr<IProfileManager> manager = DeviceProfiles(m_model);
    ComPtr<IDeviceProfile> profile;
    for (DWORD n = 0; manager && SUCCEEDED(manager->GetProfile(n, profile.GetAddressOf())); ++n) {
        CString name;
        // A name that cannot be read still takes a place as an empty string, so a position in the
        // result stays the profile's index on the device.
        names.push_back(GetObjectName(profile.Get(), name) ? name.Str() : std::wstring());
    }
    return names;
}

namespace {

ComPtr<IButtonAssignments> DeviceButtons(DeviceTable::Model model, DWORD index)
{
    ComPtr<IProfileManager> manager = DeviceProfiles(model);
    ComPtr<IDeviceProfile> profile;
    ComPtr<IButtonAssignments> buttons;
    if (manager && SUCCEEDED(manager->GetProfile(index, profile.GetAddressOf())))
        (void)GetFeature(profile.Get(), buttons);
    return buttons;
}

// The profile's button records; empty when they cannot be read.
std::vector<DeviceAssignment> ButtonRecords(IButtonAssignments& buttons)
{
    // The count goes in as the buffer's capacity and comes back as the number of records. The call
    // gets the addresses of both count and pointer, so the copy and the free below use what they
    // hold afterwards.
    DWORD count = 64;
    auto* records = static_cast<DeviceAssignment*>(CoTaskMemAlloc(count * sizeof(DeviceAssignment)));
    std::vector<DeviceAssignment> out;
    if (records != nullptr && SUCCEEDED(buttons.GetAssignments(&count, &records)))
        out.assign(records, records + count);
    CoTaskMemFree(records);
    return out;
}

}  // namespace

int ProfilePageDesktop::DeviceButtonRecords(DWORD index, DWORD type) const
{
    ComPtr<IButtonAssignments> buttons = DeviceButtons(m_model, index);
    if (!buttons)
        return -1;
    int found = 0;
    for (const DeviceAssignment& record : ButtonRecords(*buttons.Get()))
        if (record.type == type)
            ++found;
    return found;
}

std::wstring ProfilePageDesktop::DeviceActiveProfileName() const
{
    ComPtr<IProfileManager> manager = DeviceProfiles(m_model);
    ComPtr<IDeviceProfile> active;
    CString name;
    // The order matters: the name is asked for only after the active profile was obtained, and
    // each failure ends in an empty name.
    if (!manager || FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !GetObjectName(active.Get(), name))
        return {};
    return name.Str();
}

std::vector<std::wstring> ProfilePageDesktop::DeviceLights(DWORD index) const
{
    std::vector<std::wstring> lights;
    ComPtr<IProfileManager> manager = DeviceProfiles(m_model);
    ComPtr<IDeviceProfile> profile;
    ComPtr<ILedCollection> collection;
    if (!manager || FAILED(manager->GetProfile(index, profile.GetAddressOf())) ||
        !GetFeature(profile.Get(), collection))
        return lights;
    ComPtr<ILed> led;
    for (DWORD i = 0; SUCCEEDED(collection->GetLed(i, led.GetAddressOf())) && led; ++i) {
        DWORD id = 0, on = 0, percent = 0, mode = 0, onMs = 0, offMs = 0;
        COLORREF colour = 0;
        ComPtr<ILedColor> colours;
        ComPtr<ILedBrightness> brightness;
        ComPtr<ILedEffect> effect;
        // One unreadable value discards the whole list, so a comparison of two lists cannot pass
        // on a partial one.
        if (FAILED(led->GetId(&id)) || FAILED(led->GetState(&on)) || FAILED(led.As(colours)) ||
            FAILED(colours->GetColor(&colour)) || FAILED(led.As(brightness)) ||
            FAILED(brightness->GetBrightness(&percent)) || FAILED(led.As(effect)) ||
            FAILED(effect->GetEffect(&mode, &onMs, &offMs)))
            return {};
        wchar_t text[96];
        // A COLORREF keeps red in its lowest byte, so RGB(0xFF, 0x80, 0x00) prints as 0x0080FF.
        // The effect's two times are read but are not part of the text.
        swprintf(text, 96, L"id %lu %ls 0x%06lX %lu%% effect %lu", id, on ? L"on" : L"off", colour, percent, mode);
        lights.emplace_back(text);
    }
    return lights;
}

bool ProfilePageDesktop::PutLaunchRecordOnDevice(DWORD index) const
{
    ComPtr<IButtonAssignments> buttons = DeviceButtons(m_model, index);
    std::vector<DeviceAssignment> records = buttons ? ButtonRecords(*buttons.Get()) : std::vector<DeviceAssignment>();
    if (records.empty())
        return false;
    // Starting from a record the device itself gave keeps its other fields as they were; the type
    // and sixteen parameter bytes (0x40 to 0x4F) are replaced.
    DeviceAssignment launch = records.back();
    launch.type = kAssignLaunch;
    for (size_t i = 0; i < 16; ++i)
        launch.params[i] = static_cast<BYTE>(0x40 + i);
    return SUCCEEDED(buttons->SetAssignments(1, &launch));
}
