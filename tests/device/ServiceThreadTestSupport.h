#pragma once
// Fixture of the service-thread tests: the stand-in as for the device tests, the lights of the device's active
// profile read back through the service, and a device object whose calls the test scripts.
#include "DeviceTestSupport.h"

#include "model/device/ServiceThreadContext.h"

#include <gmock/gmock.h>

// One light of a device's active profile, as the stand-in holds it.
struct DeviceLight {
    DWORD on = 0;
    COLORREF colour = 0;
    DWORD brightness = 0;
    DWORD effect = 0;

    bool operator==(const DeviceLight&) const = default;
};
void PrintTo(const DeviceLight& light, std::ostream* os);

class ServiceThreadTest : public DeviceTest {
protected:
    // The light with this id; an all-zero light when it cannot be read (the test then fails on its values).
    DeviceLight LightOf(Model model, DWORD id);
    // Every started thread of context ended within the time.
    static void ExpectThreadsEnd(CServiceThreadContext& context, DWORD timeoutMs = 10000);
};

class MockGenDevice : public IGenDevice {
public:
    MOCK_METHOD(bool, ReadConfig, (IMouseConfig*), (override));
    MOCK_METHOD(void, Cleanup, (), (override));
    MOCK_METHOD(bool, IsBusy, (), (override));
    MOCK_METHOD(bool, ImportMacro, (const wchar_t*, IMouseConfig*), (override));
    MOCK_METHOD(bool, ExportMacro, (const wchar_t*, CMacro*), (override));
    MOCK_METHOD(bool, HasMacro, (CMacro*), (override));
    MOCK_METHOD(bool, ImportProfile, (const wchar_t*, IMouseConfig*), (override));
    MOCK_METHOD(bool, ExportProfile, (const wchar_t*, IMouseProfile*), (override));
    MOCK_METHOD(bool, HasProfile, (IMouseProfile*), (override));
    MOCK_METHOD(bool, Sync, (IMouseConfig*, int, SyncFlags), (override));
    MOCK_METHOD(bool, IsConnected, (), (override));
    MOCK_METHOD(bool, GetFirmwareVersion, (CString&), (override));
    MOCK_METHOD(bool, GetSecondVersion, (CString&), (override));
    MOCK_METHOD(bool, IsReady, (), (override));
    MOCK_METHOD(uint32_t, GetProductId, (), (override));
    MOCK_METHOD(const wchar_t*, GetModelName, (), (override));
    MOCK_METHOD(int, GetDeviceProfileCount, (), (override));
    MOCK_METHOD(void, AddObserver, (HWND), (override));
    MOCK_METHOD(void, RemoveObserver, (HWND), (override));
    MOCK_METHOD(CProgressMessenger*, GetMessenger, (), (override));
};
