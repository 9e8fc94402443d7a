// Plugging a model in and pulling it out through the control interface: every top-level window of the simulated
// world hears WM_DEVICECHANGE as from the system, the interface record first, then DBT_DEVNODES_CHANGED.
#include "DevSimTestSupport.h"
#include <windows.h>

#include <dbt.h>

namespace {

// A top-level window records each WM_DEVICECHANGE in g_heard while the test attaches and detaches
// models through m_control. The list is global because the window procedure receives no pointer to
// the fixture, and it is cleared before each step. No messages are pumped between a change and the
// checks, so both notices must have been delivered by the time SetAttached returns.
struct Heard {
    WPARAM event;
    std::wstring name;
    GUID interfaceClass;
};
std::vector<Heard> g_heard;

LRESULT CALLBACK ListeningWindow(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    if (message != WM_DEVICECHANGE)
        return DefWindowProcW(window, message, wp, lp);
    Heard heard{wp, L"", {}};
    // The parameter is null for notices without a record, such as DBT_DEVNODES_CHANGED; name and
    // class then stay empty.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lp);
    // The type must be checked before the cast, because other record types share only the header.
    if (header && header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
        const auto* record = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
        // Copied, since the record need not stay valid after the message is handled.
        heard.name = record->dbcc_name;
        heard.interfaceClass = record->dbcc_classguid;
    }
    g_heard.push_back(heard);
    return TRUE;
}

class DevSimHotPlugTest : public DevSimTest {
protected:
    void SetUp() override
    {
        DevSimTest::SetUp();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ListeningWindow;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VeskDevSimHotPlugTest";
        RegisterClassW(&wc);
        // Has no parent and is not message-only, because broadcasts reach top-level windows only.
        // It is never shown.
        m_window = CreateWindowExW(0, wc.lpszClassName, L"listening", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
        ASSERT_NE(m_window, nullptr);
        g_heard.clear();
    }
    void TearDown() override { DestroyWindow(m_window); }
    HWND m_window = nullptr;
};

TEST_F(DevSimHotPlugTest, AttachAndDetachAreHeardByTheWindowsAsFromTheSystem)
{
    struct Step {
        DWORD model;
        BOOL attached;
        WPARAM event;
        const wchar_t* ids;
    };
    // The order matters: model 0 is attached at the start, so it can be removed, and each step
    // really changes the state.
    const Step steps[] = {
        {2, TRUE, DBT_DEVICEARRIVAL, L"VID_3A52&PID_6A30"},
        {0, FALSE, DBT_DEVICEREMOVECOMPLETE, L"VID_3A52&PID_6A31"},
        {1, TRUE, DBT_DEVICEARRIVAL, L"VID_3A52&PID_6A32"},
        {2, FALSE, DBT_DEVICEREMOVECOMPLETE, L"VID_3A52&PID_6A30"},
    };
    const GUID hid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ids);
        g_heard.clear();
        ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(step.model, step.attached));
        ASSERT_EQ(g_heard.size(), 2u);
        EXPECT_EQ(g_heard[0].event, step.event);
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(g_heard[0].name.rfind(L"\\\\?\\HID#", 0), 0u);
        EXPECT_NE(g_heard[0].name.find(step.ids), std::wstring::npos);
        EXPECT_TRUE(IsEqualGUID(g_heard[0].interfaceClass, hid));
        EXPECT_EQ(g_heard[1].event, static_cast<WPARAM>(DBT_DEVNODES_CHANGED));
    }
    g_heard.clear();
    // Model 1 has been attached since the third step.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(1, TRUE));
    EXPECT_TRUE(g_heard.empty()) << "attaching what is attached changes nothing and sends nothing";
}

}  // namespace
