// device_change_sender: sends a window WM_DEVICECHANGE with a device-interface broadcast from another process,
// as the system delivers it.
//   device_change_sender <window, hexadecimal> <event, hexadecimal> <interface name>
// Exits with what the window returned (1 for TRUE), or 2 on bad arguments.
#include <windows.h>

#include <dbt.h>

#include <cstring>
#include <cwchar>
#include <vector>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;
    const auto window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(wcstoull(argv[1], nullptr, 16)));
    const auto event = static_cast<WPARAM>(wcstoul(argv[2], nullptr, 16));
    const wchar_t* name = argv[3];
    const size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    std::vector<BYTE> bytes(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + nameBytes);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    broadcast->dbcc_size = static_cast<DWORD>(bytes.size());
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    std::memcpy(broadcast->dbcc_name, name, nameBytes);
    return static_cast<int>(SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast)));
}
