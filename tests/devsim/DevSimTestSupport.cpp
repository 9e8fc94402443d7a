#include "DevSimTestSupport.h"
#include <windows.h>

void DevSimTest::SetUp()
{
    ASSERT_TRUE(m_com.Succeeded());
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER,
                                              __uuidof(IDevSimControl), m_control.GetVoidAddress()))
        << "the stand-in is registered by scripts/register-devsim";
    ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
}

ComPtr<IDevice> DevSimTest::Device(Model model)
{
    ComPtr<IDeviceService> service;
    if (FAILED(CreateDeviceService(service)))
        return {};
    const DWORD wanted = DeviceTable::kModels[static_cast<DWORD>(model)].productId;
    ComPtr<IDevice> device;
    for (DWORD i = 0; SUCCEEDED(service->GetDevice(i, device.GetAddressOf())); ++i) {
        DeviceInfo info{};
        if (SUCCEEDED(device->GetInfo(&info))) {
            CoTaskMemFree(info.text);
            if (info.productId == wanted)
                return device;
        }
    }
    return {};
}

ComPtr<IProfileManager> DevSimTest::Profiles(Model model)
{
    return DeviceFeature<IProfileManager>(model);
}

ComPtr<IDeviceProfile> DevSimTest::Profile(DWORD index, Model model)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileManager> manager = Profiles(model);
    if (manager)
        manager->GetProfile(index, profile.GetAddressOf());
    return profile;
}

void DevSimTest::AttachAll()
{
    for (DWORD m = 0; m < DeviceTable::kModelCount; ++m)
        ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(m, TRUE));
}

std::wstring NameOf(IDeviceProfile* profile)
{
    CTaskMem<wchar_t> name;
    if (!profile || FAILED(profile->GetName(name.GetAddressOf())) || !name)
        return L"<none>";
    return name.Get();
}

GUID IdOf(IDeviceProfile* profile)
{
    GUID id{};
    if (profile)
        profile->GetId(&id);
    return id;
}

DWORD ProfileCount(IProfileManager* manager)
{
    DWORD n = 0;
    ComPtr<IDeviceProfile> profile;
    while (SUCCEEDED(manager->GetProfile(n, profile.GetAddressOf())))
        ++n;
    return n;
}

std::wstring TempPath(const std::wstring& name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

std::wstring TestExeFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

int RunProgram(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs)
{
    std::wstring commandLine = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    CloseHandle(pi.hThread);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    return true;
}
