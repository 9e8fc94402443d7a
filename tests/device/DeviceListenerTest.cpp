#include "model/device/DeviceInterfaceName.h"
#include "model/device/DeviceListener.h"
#include "platform/Geometry.h"
#include "platform/Handle.h"
#include "platform/MessageLoop.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <cwchar>
#include <string>

namespace {

// A top-level window that keeps what WM_DEVICECHANGE brought, as the main window reads it.
class CDeviceChangeWnd : public CWnd {
public:
    UINT event = 0;
    DWORD deviceType = 0;
    int vendorId = -1;
    int productId = -1;

protected:
    BOOL OnDeviceChange(UINT changeEvent, DWORD_PTR data) override
    {
        event = changeEvent;
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
        if (!header)
            return TRUE;
        deviceType = header->dbch_devicetype;
        if (deviceType == DBT_DEVTYP_DEVICEINTERFACE) {
            const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
            vendorId = ParseHexAfterTag(device->dbcc_name, L"VID_");
            productId = ParseHexAfterTag(device->dbcc_name, L"PID_");
        }
        return TRUE;
    }
};

std::wstring TestExeFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

class DeviceListener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, L"device listener", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
    }
    void TearDown() override { m_window.DestroyWindow(); }

    // Sends the broadcast from another process, the way the system delivers it, while this thread pumps; the
    // window's answer.
    DWORD SendDeviceChange(WPARAM event, const wchar_t* interfaceName)
    {
        const std::wstring exe = TestExeFolder() + L"device_change_sender.exe";
        const auto window = static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(m_window.m_hWnd));
        wchar_t args[64];
        swprintf(args, 64, L" %llx %llx ", window, static_cast<unsigned long long>(event));
        std::wstring commandLine = L"\"" + exe + L"\"" + args + L"\"" + interfaceName + L"\"";
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return static_cast<DWORD>(-1);
        CHandle process(pi.hProcess);
        CHandle thread(pi.hThread);
        DWORD code = static_cast<DWORD>(-1);
        if (WaitWithMessageLoop(process.Get(), 10000))
            GetExitCodeProcess(process.Get(), &code);
        else
            TerminateProcess(process.Get(), 99);
        return code;
    }

    CDeviceChangeWnd m_window;
};

TEST_F(DeviceListener, RegistersRealWindowsAndRemovesThemAll)
{
    CDeviceListener listener;
    EXPECT_FALSE(listener.Register(nullptr));
    EXPECT_EQ(listener.GetRegistrationCount(), 0u);
    ASSERT_TRUE(listener.Register(m_window.m_hWnd));
    ASSERT_TRUE(listener.Register(m_window.m_hWnd));
    EXPECT_EQ(listener.GetRegistrationCount(), 2u);
    listener.UnregisterAll();
    EXPECT_EQ(listener.GetRegistrationCount(), 0u);
    EXPECT_TRUE(listener.Register(m_window.m_hWnd)) << "a window can register again";
}

TEST_F(DeviceListener, RegisteredWindowReadsTheIdsOfAnInterfaceThatLeft)
{
    CDeviceListener listener;
    ASSERT_TRUE(listener.Register(m_window.m_hWnd));
    EXPECT_EQ(SendDeviceChange(DBT_DEVICEREMOVECOMPLETE,
                               L"\\\\?\\hid#vid_3a52&pid_6a32#7&2f1c9a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}"),
              static_cast<DWORD>(TRUE));
    EXPECT_EQ(m_window.event, static_cast<UINT>(DBT_DEVICEREMOVECOMPLETE));
    EXPECT_EQ(m_window.deviceType, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
    EXPECT_EQ(m_window.vendorId, 0x3A52);
    EXPECT_EQ(m_window.productId, 0x6A32);
}

}  // namespace
