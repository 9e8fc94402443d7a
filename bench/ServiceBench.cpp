// service_bench: what one operation of the programs costs the stand-in device service (create an instance, read
// the profile list, release everything), and the CPU the service takes while an event sink waits and nothing
// happens. Runs on a private state so that the prefix's own state is left alone.
#include "model/service/DeviceServiceClient.h"
#include "platform/ComInitGuard.h"
#include "platform/TaskMem.h"
#include <cstdio>
#include <string>

namespace {

class CIdleSink final : public _IProfileManagerEvents {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        *object = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(_IProfileManagerEvents)) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnActiveProfileChanged(DWORD) override { return S_OK; }
};

using Creator = HRESULT (*)(ComPtr<IDeviceService>&);

// The class object, kept: creating through it leaves out COM's registry lookups, so that figure is the service's
// own cost.
ComPtr<IClassFactory> g_factory;
HRESULT CreateThroughFactory(ComPtr<IDeviceService>& service)
{
    return g_factory->CreateInstance(nullptr, __uuidof(IDeviceService), service.GetVoidAddress());
}
HRESULT CreateThroughCom(ComPtr<IDeviceService>& service)
{
    return CreateDeviceService(service);
}

// One operation as the programs do it; false when the service failed.
bool ReadProfileList(Creator create)
{
    ComPtr<IDeviceService> service;
    ComPtr<IDevice> device;
    ComPtr<IProfileManager> manager;
    if (FAILED(create(service)) || FAILED(service->GetDevice(0, device.GetAddressOf())) ||
        FAILED(device->GetFeature(__uuidof(IProfileManager), manager.GetVoidAddress())))
        return false;
    ComPtr<IDeviceProfile> profile;
    for (DWORD i = 0; SUCCEEDED(manager->GetProfile(i, profile.GetAddressOf())); ++i) {
        CTaskMem<wchar_t> name;
        if (FAILED(profile->GetName(name.GetAddressOf())))
            return false;
    }
    return true;
}

// Mean milliseconds per operation, or a negative value when one failed.
double MeanOperationMs(Creator create)
{
    constexpr int kRuns = 2000;
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kRuns; ++i)
        if (!ReadProfileList(create))
            return -1;
    QueryPerformanceCounter(&stop);
    return static_cast<double>(stop.QuadPart - start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart) /
           kRuns;
}

double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

// CPU used by the whole process over an idle second with a sink advised (the service's listener waits).
double IdleCpuMs()
{
    ComPtr<IDeviceService> service;
    ComPtr<IDevice> device;
    ComPtr<IProfileManager> manager;
    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    CIdleSink sink;
    DWORD cookie = 0;
    if (FAILED(CreateDeviceService(service)) || FAILED(service->GetDevice(0, device.GetAddressOf())) ||
        FAILED(device->GetFeature(__uuidof(IProfileManager), manager.GetVoidAddress())) ||
        FAILED(manager.As(container)) ||
        FAILED(container->FindConnectionPoint(__uuidof(_IProfileManagerEvents), point.GetAddressOf())) ||
        FAILED(point->Advise(&sink, &cookie)))
        return -1;
    const double before = ProcessCpuMs();
    const ULONGLONG end = GetTickCount64() + 1000;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - GetTickCount64()), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    const double used = ProcessCpuMs() - before;
    point->Unadvise(cookie);
    return used;
}

}  // namespace

int wmain()
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring state = std::wstring(folder) + L"vesk-devsim-bench-" + std::to_wstring(GetCurrentProcessId());
    SetEnvironmentVariableW(L"VESK_DEVSIM_STATE", state.c_str());
    int status = 0;
    {
        CComInitGuard com;
        if (!ReadProfileList(CreateThroughCom) ||
            FAILED(CoGetClassObject(CLSID_DeviceService, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                    g_factory.GetVoidAddress()))) {
            fwprintf(stderr, L"service_bench: the stand-in device service does not answer\n");
            return 1;
        }
        const double op = MeanOperationMs(CreateThroughCom);
        const double own = MeanOperationMs(CreateThroughFactory);
        g_factory.Reset();
        if (op < 0 || own < 0)
            status = 1;
        wprintf(L"service_op_ms: %.4f ms\n", op);
        wprintf(L"service_op_without_com_lookup_ms: %.4f ms\n", own);
        wprintf(L"service_idle_cpu_ms: %.1f ms\n", IdleCpuMs());
    }
    DeleteFileW(state.c_str());
    return status;
}
