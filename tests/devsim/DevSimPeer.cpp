// devsim_peer: the second process of the stand-in's cross-process tests. It shares the test's state through the
// inherited VESK_DEVSIM_STATE.
//   devsim_peer activate <index>           make profile <index> of the wireless mouse active
//   devsim_peer rename <index> <name>      rename it
//   devsim_peer expect-name <index> <name>... exit 0 when its name is one of the names, 3 otherwise
//   devsim_peer write-loop                 rename profile 0 to "A" and "B" in turn until killed
#include "model/service/DeviceServiceClient.h"
#include "platform/ComInitGuard.h"
#include "platform/TaskMem.h"
#include <cwchar>
#include <string>

namespace {

ComPtr<IDeviceProfile> WirelessProfile(DWORD index)
{
    ComPtr<IDeviceService> service;
    ComPtr<IDevice> device;
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> profile;
    if (FAILED(CreateDeviceService(service)) || FAILED(service->GetDevice(0, device.GetAddressOf())) ||
        FAILED(device->GetFeature(__uuidof(IProfileManager), manager.GetVoidAddress())))
        return {};
    manager->GetProfile(index, profile.GetAddressOf());
    return profile;
}

int Activate(DWORD index)
{
    ComPtr<IDeviceProfile> profile = WirelessProfile(index);
    ComPtr<IDeviceService> service;
    ComPtr<IDevice> device;
    ComPtr<IProfileManager> manager;
    if (!profile || FAILED(CreateDeviceService(service)) || FAILED(service->GetDevice(0, device.GetAddressOf())) ||
        FAILED(device->GetFeature(__uuidof(IProfileManager), manager.GetVoidAddress())))
        return 1;
    return SUCCEEDED(manager->SetActiveProfile(profile.Get())) ? 0 : 1;
}

int ExpectName(DWORD index, int count, wchar_t** names)
{
    ComPtr<IDeviceProfile> profile = WirelessProfile(index);
    CTaskMem<wchar_t> name;
    if (!profile || FAILED(profile->GetName(name.GetAddressOf())))
        return 1;
    for (int i = 0; i < count; ++i)
        if (wcscmp(name.Get(), names[i]) == 0)
            return 0;
    return 3;
}

int WriteLoop()
{
    ComPtr<IDeviceProfile> profile = WirelessProfile(0);
    if (!profile)
        return 1;
    for (unsigned i = 0;; ++i)
        if (FAILED(profile->SetName(i % 2 ? L"A" : L"B")))
            return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    CComInitGuard com;
    const std::wstring command = argc > 1 ? argv[1] : L"";
    const DWORD index = argc > 2 ? wcstoul(argv[2], nullptr, 10) : 0;
    if (command == L"activate" && argc == 3)
        return Activate(index);
    if (command == L"rename" && argc == 4) {
        ComPtr<IDeviceProfile> profile = WirelessProfile(index);
        return profile && SUCCEEDED(profile->SetName(argv[3])) ? 0 : 1;
    }
    if (command == L"expect-name" && argc >= 4)
        return ExpectName(index, argc - 3, argv + 3);
    if (command == L"write-loop")
        return WriteLoop();
    return 2;
}
