// Where the program's windows appear and how they go: the main window centred on its monitor, the popups over it,
// and a closing window that is gone before the device is read back.
#include <windows.h>

#include "MirtApp/popups/MirtWarningDlg.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupTestSupport.h"

namespace {

// A device that notes whether the main window was still on screen when the close read the device back.
class CCloseWatchingDevice : public CFakeDevice {
public:
    HWND window = nullptr;
    bool visibleAtRead = false;
    bool Sync(IMouseConfig* config, int direction, SyncFlags flags) override
    {
        if (direction == SYNC_READ && window != nullptr)
            visibleAtRead = IsWindowVisible(window) != FALSE;
        return CFakeDevice::Sync(config, direction, flags);
    }
};

CRect WorkAreaOf(HWND window)
{
    MONITORINFO monitor{sizeof(monitor)};
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return CRect(monitor.rcWork);
}

class PopupPlacementDesktop : public MainWindowDesktop {
protected:
    void SetUp() override
    {
        MainWindowDesktop::SetUp();
        m_watcher.Attach(DeviceTable::kWirelessMouseProductId);
        m_devicePtr = &m_watcher;
    }
    CCloseWatchingDevice m_watcher;
};

TEST_F(PopupPlacementDesktop, TheMainWindowOpensCentredOnItsMonitor)
{
    ASSERT_TRUE(Open());
    CRect window = WindowRect(m_window->GetSafeHwnd());
    EXPECT_EQ(window.Width(), 960);
    ExpectCentredIn(window, WorkAreaOf(m_window->GetSafeHwnd()));
}

TEST_F(PopupPlacementDesktop, APopupOpensCentredOverTheMainWindow)
{
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    CMirtWarningDlg popup(m_window.get(), L"NoClickPopup.xml");
    CRect popupRect;
    EXPECT_EQ(RunPopupWithUser(popup,
                               [&](HWND window) {
                                   popupRect = WindowRect(window);
                                   PostMessageW(window, WM_CLOSE, 0, 0);
                               }),
              IDCANCEL);
    ASSERT_FALSE(popupRect.IsRectEmpty());
    ExpectCentredIn(popupRect, WindowRect(m_window->GetSafeHwnd()));
}

// Every way of closing ends in the dialog's cancel: Esc, the title's close button and the system's close.
TEST_F(PopupPlacementDesktop, ClosingHidesTheWindowBeforeTheDeviceIsReadBack)
{
    ASSERT_TRUE(Open());
    m_window->ShowWindow(SW_SHOW);
    m_watcher.window = m_window->GetSafeHwnd();
    m_window->MarkDirty();
    m_window->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_FALSE(m_watcher.Syncs().empty());
    EXPECT_EQ(m_watcher.Syncs().back().direction, SYNC_READ);
    EXPECT_FALSE(m_watcher.visibleAtRead);
}

}  // namespace
