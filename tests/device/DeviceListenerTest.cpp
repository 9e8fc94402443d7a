#include "model/device/DeviceInterfaceName.h"
#include "model/device/DeviceListener.h"
#include "platform/Geometry.h"
#include "platform/Handle.h"
#include "platform/MessageLoop.h"
#include "platform/Wnd.h"

#include <gtest/gtest.h>

#include <dbt.h>

#include <cstring>
#include <string>
#include <vector>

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
        if (!header) return TRUE;
        deviceType = header->dbch_devicetype;
        if (deviceType == DBT_DEVTYP_DEVICEINTERFACE) {
            const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(data);
            vendorId = ParseHexAfterTag(device->dbcc_name, L"VID_");
            productId = ParseHexAfterTag(device->dbcc_name, L"PID_");
        }
        return TRUE;
    }
};

// A DEV_BROADCAST_DEVICEINTERFACE_W whose size covers the name, as the system sends it.
std::vector<BYTE> InterfaceBroadcast(const wchar_t* name)
{
    const size_t nameBytes = (wcslen(name) + 1) * sizeof(wchar_t);
    std::vector<BYTE> bytes(offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name) + nameBytes);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    broadcast->dbcc_size = static_cast<DWORD>(bytes.size());
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    broadcast->dbcc_classguid = kHidInterfaceClass;
    std::memcpy(broadcast->dbcc_name, name, nameBytes);
    return bytes;
}

struct SendJob {
    HWND window;
    WPARAM event;
    const void* data;
};

DWORD WINAPI SendFromOtherThread(void* param)
{
    const auto* job = static_cast<const SendJob*>(param);
    return static_cast<DWORD>(
        SendMessageW(job->window, WM_DEVICECHANGE, job->event, reinterpret_cast<LPARAM>(job->data)));
}

class DeviceListener : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, L"device listener", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
    }
    void TearDown() override { m_window.DestroyWindow(); }

    // Sends the broadcast from another thread, the way the system delivers it, while this thread pumps.
    void SendDeviceChange(WPARAM event, const std::vector<BYTE>& broadcast)
    {
        SendJob job{m_window.m_hWnd, event, broadcast.data()};
        CHandle sender(CreateThread(nullptr, 0, &SendFromOtherThread, &job, 0, nullptr));
        ASSERT_TRUE(sender);
        ASSERT_TRUE(WaitWithMessageLoop(sender.Get(), 10000));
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
    const auto broadcast = InterfaceBroadcast(
        L"\\\\?\\hid#vid_3a52&pid_6a32#7&2f1c9a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    SendDeviceChange(DBT_DEVICEREMOVECOMPLETE, broadcast);
    EXPECT_EQ(m_window.event, static_cast<UINT>(DBT_DEVICEREMOVECOMPLETE));
    EXPECT_EQ(m_window.deviceType, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
    EXPECT_EQ(m_window.vendorId, 0x3A52);
    EXPECT_EQ(m_window.productId, 0x6A32);
}

} // namespace
