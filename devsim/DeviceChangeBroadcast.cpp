/*
 * Tells the processes of the simulated world that a device came or went. BroadcastDeviceChange
 * takes the member process ids from the shared store, gathers those processes' top-level windows,
 * builds one record around the name from DeviceInterfaceNameOf and sends two rounds of messages
 * through SendToAll. The sends are synchronous, so the record can live in a local buffer.
 */
#include "devsim/DeviceChangeBroadcast.h"
#include "devsim/SharedStore.h"
#include <windows.h>

#include <dbt.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace devsim {
namespace {

constexpr UINT kAnswerMs = 1000;
// The device-interface class of HID collections.
constexpr GUID kHidInterfaceClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

struct WindowList {
    const std::vector<DWORD>* processes;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context)
{
    auto* list = reinterpret_cast<WindowList*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (std::find(list->processes->begin(), list->processes->end(), pid) != list->processes->end())
        list->windows.push_back(window);
    return TRUE;
}

void SendToAll(const std::vector<HWND>& windows, WPARAM event, LPARAM data)
{
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        // The windows were gathered beforehand, and one may have been destroyed since, perhaps
        // while an earlier window handled its message.
        if (IsWindow(window))
            SendMessageTimeoutW(window, WM_DEVICECHANGE, event, data, SMTO_ABORTIFHUNG, kAnswerMs, &answer);
    }
}

}  // namespace

std::wstring DeviceInterfaceNameOf(DeviceTable::Model model)
{
    // The enum value is the row index, so kModels must keep the order of the enumerators.
    const uint32_t productId = DeviceTable::kModels[static_cast<uint32_t>(model)].productId;
    wchar_t name[128];
    swprintf(name, 128, L"\\\\?\\HID#VID_%04X&PID_%04X#7&2f6c1a3&0&%04u#{4d1e55b2-f16f-11cf-88cb-001111000030}",
             DeviceTable::kVendorId, productId, static_cast<unsigned>(model));
    return name;
}

void BroadcastDeviceChange(DeviceTable::Model model, bool arrived)
{
    const std::vector<DWORD> processes = CSharedStore::Instance().Members();
    WindowList list{&processes, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&list));

    const std::wstring name = DeviceInterfaceNameOf(model);
    const size_t nameBytes = (name.size() + 1) * sizeof(wchar_t);
    // The name runs past the struct's one-element array, so the size counts from that array's
    // offset: an 81-character name gives 28 + 82 * 2 = 192 bytes, terminator included.
    std::vector<BYTE> bytes(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + nameBytes);
    auto* record = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    record->dbcc_size = static_cast<DWORD>(bytes.size());
    record->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    record->dbcc_classguid = kHidInterfaceClass;
    std::memcpy(record->dbcc_name, name.c_str(), nameBytes);

    SendToAll(list.windows, arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(record));
    SendToAll(list.windows, DBT_DEVNODES_CHANGED, 0);
}

}  // namespace devsim
