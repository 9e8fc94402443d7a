// The DLL's exports: class objects for the device service and the private control class, unload test, and
// registration (InprocServer32, ThreadingModel "Both": both programs call in from apartment threads, and the
// configuration program's worker calls without any COM initialisation on objects another thread created).
#include "devsim/ComObject.h"
#include "devsim/ControlObject.h"
#include "devsim/DevSimControl.h"
#include "devsim/ObjectFactory.h"
#include "devsim/SimAccess.h"
#include "devsim/SinkRegistry.h"
#include <olectl.h>
#include <string>

namespace devsim {

// DllCanUnloadNow needs this count at zero before it answers S_OK. It sits outside the unnamed
// namespace and so has external linkage, unlike the lock count and the module handle below.
std::atomic<long> g_liveObjects{0};

namespace {

std::atomic<long> g_serverLocks{0};
HINSTANCE g_module = nullptr;

// The class object for one CLSID, fixed by DllGetClassObject; CreateInstance branches on it. The
// creation code counts on a new object starting with one reference, which is then released or
// handed on.
class CClassFactory final : public CComObject<IClassFactory> {
public:
    explicit CClassFactory(const CLSID& clsid) : m_clsid(clsid) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The control class is served before InjectedFailure is asked, so a failure injected for
        // CreateInstance hits the device service alone.
        if (IsEqualCLSID(m_clsid, CLSID_DevSimControl))
            return NewControl(riid, object);
        HRESULT hr = InjectedFailure({L"CreateInstance"});
        if (FAILED(hr))
            return hr;
        IDeviceService* service = nullptr;
        hr = NewDeviceService(&service);
        if (FAILED(hr))
            return hr;
        // The caller's reference comes from QueryInterface. The Release after it drops the
        // creation reference, so a service that lacks riid does not linger.
        hr = service->QueryInterface(riid, object);
        service->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        lock ? ++g_serverLocks : --g_serverLocks;
        return S_OK;
    }

private:
    const CLSID m_clsid;
};

std::wstring ClsidKey(const CLSID& clsid)
{
    // A GUID in braces takes 38 characters and a terminator, 39 in all, so 40 is enough.
    wchar_t text[40];
    StringFromGUID2(clsid, text, 40);
    return std::wstring(L"CLSID\\") + text;
}

bool SetValue(HKEY key, const wchar_t* name, const std::wstring& value)
{
    // REG_SZ data is measured in bytes and includes the terminator: L"Both" gives (4 + 1) * 2 =
    // 10. A null name writes the default value of the key.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

HRESULT RegisterComClass(const CLSID& clsid, const wchar_t* description, const std::wstring& modulePath)
{
    const std::wstring base = ClsidKey(clsid);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, base.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    bool ok = SetValue(key, nullptr, description);
    RegCloseKey(key);
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, (base + L"\\InprocServer32").c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    // A failed description write skips both of these, and a failed path skips the threading model;
    // the key is closed in either case.
    ok = ok && SetValue(key, nullptr, modulePath) && SetValue(key, L"ThreadingModel", L"Both");
    RegCloseKey(key);
    return ok ? S_OK : SELFREG_E_CLASS;
}

std::wstring ModulePath()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    // A result of 0 means failure and MAX_PATH means the path was cut off. Both become an empty
    // string, which DllRegisterServer refuses, so a truncated path is not registered.
    return n > 0 && n < MAX_PATH ? std::wstring(path, n) : std::wstring();
}

}  // namespace
}  // namespace devsim

using namespace devsim;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // ModulePath needs this handle: with a null one, GetModuleFileNameW would name the host
        // program instead of the DLL.
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, CLSID_DeviceService) && !IsEqualCLSID(clsid, CLSID_DevSimControl))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new CClassFactory(clsid);
    const HRESULT hr = factory->QueryInterface(riid, object);
    factory->Release();
    return hr;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    // Live objects, LockServer calls and the sink registry can each keep the DLL loaded.
    return g_liveObjects == 0 && g_serverLocks == 0 && CSinkRegistry::Instance().Idle() ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    const std::wstring path = ModulePath();
    if (path.empty())
        return SELFREG_E_CLASS;
    HRESULT hr = RegisterComClass(CLSID_DeviceService, L"Vesk device service (stand-in)", path);
    return SUCCEEDED(hr) ? RegisterComClass(CLSID_DevSimControl, L"Vesk device service control", path) : hr;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    // The results are ignored, so unregistering classes that are not registered still succeeds.
    // Deleting the tree takes InprocServer32 with it.
    for (const CLSID* clsid : {&CLSID_DeviceService, &CLSID_DevSimControl})
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ClsidKey(*clsid).c_str());
    return S_OK;
}
