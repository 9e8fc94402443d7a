// The tray's hidden window made in this process, against the stand-in: menu commands, the displays, events,
// application links, sessions, device changes, the battery tooltip and the close path.
#include "SysTray/MirtSysTrayDlg.h"
#include "SysTray/MacroLedScheme.h"

#include "SysTrayTestSupport.h"
#include "tests/support/DevSimCalls.h"
#include "SysTray/Resource.h"
#include "SysTray/TrayMessages.h"

#include <dbt.h>
#include <wtsapi32.h>

#include <vector>

namespace {

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

// The list index equals the menu position: an item without text, such as a separator, still adds
// an empty string because the buffer is cleared for each item. Longer texts are cut at 127
// characters.
std::vector<std::wstring> MenuTexts(HMENU popup)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(popup, i, text, 128, MF_BYPOSITION);
        texts.push_back(text);
    }
    return texts;
}

// A DBT broadcast of a device interface with this name, as the system sends it.
struct DeviceBroadcast {
    // The structure already holds one character of dbcc_name, which leaves room for the
    // terminator, so only the name's own characters are added at two bytes each. A name of 10
    // characters adds 20 bytes. The vector starts zeroed, so the fields not set below are 0.
    explicit DeviceBroadcast(const std::wstring& name)
        : bytes(sizeof(DEV_BROADCAST_DEVICEINTERFACE_W) + name.size() * 2)
    {
        auto* b = Get();
        b->dbcc_size = static_cast<DWORD>(bytes.size());
        b->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        wcscpy(b->dbcc_name, name.c_str());
    }
    // The pointer is into bytes and is good only while this object lives. A local one is enough
    // for SendMessage, which returns after the window has handled it.
    DEV_BROADCAST_DEVICEINTERFACE_W* Get() { return reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data()); }
    std::vector<BYTE> bytes;
};

}  // namespace

class TrayWindowTest : public TrayTest {
protected:
    void SetUp() override
    {
        TrayTest::SetUp();
        m_tray = new CMirtSysTrayDlg;  // deletes itself when its window goes
        m_tray->SetProgramFolder(VESK_DIST_DIR);
        // If this fails, the test body is skipped but TearDown still runs. m_hwnd is then still
        // null, so TearDown sends nothing.
        ASSERT_TRUE(m_tray->Create(IDD_MIRTSYSTRAY_DIALOG));
        // Kept apart from m_tray, because the object is gone once the window is closed and its
        // m_hWnd can no longer be read.
        m_hwnd = m_tray->m_hWnd;
    }
    void TearDown() override
    {
        // The close tests have already destroyed the window, so it is asked first. SendMessage
        // returns only when the close is done, before the base class takes its part down.
        if (IsWindow(m_hwnd))
            SendMessageW(m_hwnd, WM_COMMAND, ID_CLOSE_TRAY_ICON, 0);
        TrayTest::TearDown();
    }

    // The window belongs to this thread, so the handler has run to its end when this returns and
    // its direct effects can be checked on the next line.
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(m_hwnd, msg, wp, lp); }
    // The right-click menu, closed again as soon as it is up.
    void OpenMenu()
    {
        // The timer must be set before the click is sent: an open popup runs its own message loop
        // inside Send, and only a timer fired from that loop can end it. Without it the test would
        // hang.
        SetTimer(nullptr, 0, 300, CloseMenu);
        Send(UM_TRAYNOTIFY, kTrayIconId, WM_RBUTTONUP);
    }
    bool TextShown(const wchar_t* text)
    {
        CTextOsdWindow& window = m_tray->Osd()->TextWindow();
        // Visibility alone is not enough, since the window may still be up with the text of an
        // earlier switch.
        return PumpUntil([&] { return window.IsWindowVisible() && wcscmp(window.GetText(), text) == 0; }, 3000);
    }
    // This is true at once if the bars are still up from an earlier event. A test that needs a
    // second showing must first wait for them to go or look at their content.
    bool BarsShown()
    {
        return PumpUntil([&] { return m_tray->Osd()->BarWindow().IsWindowVisible(); }, 3000);
    }

    // Not owned: the object deletes itself with its window, so no test deletes it.
    CMirtSysTrayDlg* m_tray = nullptr;
    HWND m_hwnd = nullptr;
};

TEST_F(TrayWindowTest, StartsWithIconDisplaysAndConnections)
{
    EXPECT_TRUE(m_tray->TrayIcon().IsAdded());
    // At the start the tooltip is the name alone. The battery text joins it after a read, as the
    // battery test shows.
    EXPECT_STREQ(m_tray->TrayIcon().GetTooltip(), L"Tovak Vesk Drav");
    ASSERT_NE(m_tray->Osd(), nullptr);
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 4) << "the wireless mouse's four";
    EXPECT_EQ(m_tray->GetCurrentProductId(), kWirelessId);
    EXPECT_FALSE(IsWindowVisible(m_hwnd));
}

TEST_F(TrayWindowTest, TheMenuListsTheProfilesAndItsCommandsSwitch)
{
    // Profile indexes count from 0, so index 2 is Profile 3 and its command is ID_PROFILE1 + 2,
    // the item that must carry the check mark.
    Activate(2);
    OpenMenu();
    const auto texts = MenuTexts(m_tray->TrayIcon().GetPopup());
    // Nine positions: the configurator at 0, five profiles at 2 to 6 and the close command at 8.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], L"Load Vesk Drav Configurator") << "translated by the English table";
    EXPECT_EQ(texts[2], L"Profile 1");
    EXPECT_EQ(texts[6], L"Profile 5");
    EXPECT_EQ(texts[8], L"Close Tray Icon");
    EXPECT_TRUE(GetMenuState(m_tray->TrayIcon().GetPopup(), ID_PROFILE1 + 2, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(GetMenuDefaultItem(m_tray->TrayIcon().GetPopup(), FALSE, 0), static_cast<UINT>(ID_LOAD_CONFIGURATOR));

    Send(WM_COMMAND, ID_PROFILE1 + 1);
    EXPECT_EQ(ActiveName(), L"Profile 2");
    EXPECT_TRUE(TextShown(L"Profile 2"));
    // The menu was built with five names, so an eighth profile has no entry and the command must
    // leave the active profile alone.
    Send(WM_COMMAND, ID_PROFILE1 + 7);  // past the names of the last build
    EXPECT_EQ(ActiveName(), L"Profile 2");
    EXPECT_TRUE(PumpUntil([&] { return !m_tray->Osd()->TextWindow().IsWindowVisible(); }, 3500));
}

TEST_F(TrayWindowTest, SensitivityEventsShowTheBarsByTheProfilesFlag)
{
    // Equal values on both axes make one bar, whose text is in the right half. Different values
    // below make two, left and right.
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 800, 800, nullptr));
    ASSERT_TRUE(BarsShown());
    const CBarOsdWindow& bars = m_tray->Osd()->BarWindow();
    EXPECT_EQ(bars.GetMode(), CBarOsdWindow::Mode::One);
    EXPECT_STREQ(bars.GetRight().text, L"800");

    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 400, 1200, nullptr));
    // The bars from the first event may still be visible, so the wait is for the mode and not for
    // the window.
    ASSERT_TRUE(PumpUntil([&] { return bars.GetMode() == CBarOsdWindow::Mode::Two; }, 3000));
    EXPECT_STREQ(bars.GetLeft().text, L"400");
    EXPECT_STREQ(bars.GetRight().text, L"1200");
    // The bars must be gone before the last part, or a leftover window would look like an unwanted
    // showing.
    ASSERT_TRUE(PumpUntil([&] { return !bars.IsWindowVisible(); }, 3500));

    SetFlag(0, kFlagDpiOsd, false);
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 800, 800, nullptr));
    // That nothing appears can only be seen by waiting, so messages are pumped long enough for the
    // event to arrive.
    PumpMessagesFor(500);
    EXPECT_FALSE(bars.IsWindowVisible()) << "the active profile shows no sensitivity";
}

TEST_F(TrayWindowTest, LaunchEventsStartOnlyKindOne)
{
    const std::wstring program = MakeMarkerProgram(L"asked for.exe");
    const std::wstring other = MakeMarkerProgram(L"not asked.exe");
    // The kind that must not start is raised first. Once the second program has left its .ran
    // file, the first event has had its chance too, and the 300 ms below add some margin.
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventApplication, 2, 0, other.c_str()));
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventApplication, 1, 0, program.c_str()));
    EXPECT_TRUE(PumpUntil([&] { return FileExists(program + L".ran"); }, 10000));
    PumpMessagesFor(300);
    EXPECT_FALSE(FileExists(other + L".ran"));
}

TEST_F(TrayWindowTest, TheLinkedProfileOfTheForegroundApplicationBecomesActive)
{
    // Both profiles name this test program, so a window of its own in the foreground makes them
    // match. Index 3 comes first and must win.
    SetApplication(3, L"systray_tests.exe");
    SetFlag(3, kFlagAppLink, true);
    SetApplication(4, L"systray_tests.exe");
    SetFlag(4, kFlagAppLink, true);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"foreground", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    // Windows may refuse to give a process the foreground, so the request is repeated until it
    // holds or 3 seconds are over.
    ASSERT_TRUE(
        PumpUntil([&] { return window.SetForegroundWindow() && GetForegroundWindow() == window.m_hWnd; }, 3000));
    // Sent by hand, so the check does not depend on when the timer would tick.
    Send(WM_TIMER, TIMER_APP_PROFILE_SWITCH);
    EXPECT_EQ(ActiveName(), L"Profile 4") << "the first linked profile in device order";
    EXPECT_TRUE(TextShown(L"Profile 4"));

    // With index 3 now differing in case, only index 4 still matches, which is Profile 5.
    // Activate(0) first moves away from Profile 4, so the result must come from a new switch.
    SetApplication(3, L"SYSTRAY_TESTS.EXE");
    Activate(0);
    Send(WM_TIMER, TIMER_APP_PROFILE_SWITCH);
    EXPECT_EQ(ActiveName(), L"Profile 5") << "a name differing in case does not count";
}

TEST_F(TrayWindowTest, LockDropsTheConnectionsAndEndsRecordingUnlockMakesThemAgain)
{
    // The recording light is lit first; otherwise its being off after the lock would prove
    // nothing.
    ASSERT_TRUE(CDeviceManager().SetLed(kMacroLedScheme[kLedSchemeRecording]));
    Send(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK);
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 0);
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 800, 800, nullptr));
    PumpMessagesFor(500);
    EXPECT_FALSE(m_tray->Osd()->BarWindow().IsWindowVisible()) << "nothing is connected while locked";

    Send(WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK);
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 4);
    // The count alone does not show that the new connections work, so an event has to come through
    // them as well.
    ASSERT_HRESULT_SUCCEEDED(m_control->RaiseEvent(0, kSimEventDpi, 800, 800, nullptr));
    EXPECT_TRUE(BarsShown());
}

// The stand-in sends WM_DEVICECHANGE as the system does when a model is plugged in or pulled out.
TEST_F(TrayWindowTest, PlugAndUnplugFollowTheAttachedDevices)
{
    AttachOnly({});
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 0);
    EXPECT_EQ(m_tray->GetCurrentProductId(), 0);

    // The product token is one the tray knows, so it can only be the vendor token that turns this
    // device away.
    DeviceBroadcast foreign(L"\\\\?\\HID#VID_1111&PID_6A30#1&2&0#{378de44c-56ef-11d1-bc8c-00a0c91405dd}");
    Send(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(foreign.Get()));
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 0) << "another maker's device is ignored";

    AttachOnly({Model::WiredMouse});
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 4);
    EXPECT_EQ(m_tray->GetCurrentProductId(), kWiredId);
    // The tooltip is put together when the mouse moves over the icon, so a move is sent before
    // reading it. The same holds after the unplug below.
    Send(UM_TRAYNOTIFY, kTrayIconId, WM_MOUSEMOVE);
    EXPECT_STREQ(m_tray->TrayIcon().GetTooltip(), L"Tovak Vesk") << "the wired mouse shows no battery";
    OpenMenu();
    EXPECT_EQ(MenuTexts(m_tray->TrayIcon().GetPopup()).front(), L"Load Vesk Configurator");

    // Connections and product id go to nothing, but the tooltip and the menu keep the name of the
    // last device.
    AttachOnly({});
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 0);
    EXPECT_EQ(m_tray->GetCurrentProductId(), 0);
    Send(UM_TRAYNOTIFY, kTrayIconId, WM_MOUSEMOVE);
    EXPECT_STREQ(m_tray->TrayIcon().GetTooltip(), L"Tovak Vesk") << "no device: the last device's name";
    OpenMenu();
    EXPECT_EQ(MenuTexts(m_tray->TrayIcon().GetPopup()).front(), L"Load Vesk Configurator");
}

TEST_F(TrayWindowTest, AModelChangeMovesTheConnectionsMenuAndRecordingCleanUp)
{
    AttachOnly({Model::WirelessMouse, Model::WiredMouse});
    // A name found only on the wired mouse tells its profile list from that of the wireless one.
    SetName(0, L"Wired one", Model::WiredMouse);
    CDevSimCalls calls(m_control.Get());
    // Cleared just before the change, so a TurnOff found afterwards belongs to the change and not
    // to the preparation.
    calls.Clear();
    AttachOnly({Model::WiredMouse});  // the wireless mouse is pulled out, the wired one stays
    EXPECT_TRUE(calls.Called(L"ILed::TurnOff")) << "the recording light is put out\n" << calls.Narrow();
    EXPECT_EQ(m_tray->GetCurrentProductId(), kWiredId);
    // Four is the count for either mouse, so it shows only that connections exist; the product id
    // and the menu show which mouse they belong to.
    EXPECT_EQ(m_tray->EventTable().ConnectionCount(), 4) << "connected again, to the wired mouse";
    OpenMenu();
    const auto texts = MenuTexts(m_tray->TrayIcon().GetPopup());
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"Load Vesk Configurator");
    EXPECT_EQ(texts[2], L"Wired one") << "the menu lists the wired mouse's profiles";

    AttachOnly({Model::WirelessMouse});
    EXPECT_EQ(m_tray->GetCurrentProductId(), kWirelessId);
    OpenMenu();
    EXPECT_EQ(MenuTexts(m_tray->TrayIcon().GetPopup()).front(), L"Load Vesk Drav Configurator");
}

TEST_F(TrayWindowTest, TheTooltipCarriesTheBatteryLevel)
{
    // The first read is forced at the start but delivered later, so the text is waited for.
    ASSERT_TRUE(PumpUntil([&] { return !m_tray->GetBatteryText().IsEmpty(); }, 5000));
    EXPECT_EQ(m_tray->GetBatteryText(), L" : Battery [80%]");
    Send(UM_TRAYNOTIFY, kTrayIconId, WM_MOUSEMOVE);
    EXPECT_STREQ(m_tray->TrayIcon().GetTooltip(), L"Tovak Vesk Drav : Battery [80%]");

    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(55, 0));
    // The new level must not show yet: the interval since the first read has hardly begun.
    PumpMessagesFor(500);
    EXPECT_EQ(m_tray->GetBatteryText(), L" : Battery [80%]") << "read again only after 300 s";
    DeviceBroadcast dock(L"\\\\?\\HID#VID_3A52&PID_6A32#1");
    AttachOnly({Model::WirelessMouse, Model::ChargingDock});
    // The arrival of a known product forces the throttle, so 55 is read although the 300 seconds
    // are not over.
    Send(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(dock.Get()));
    EXPECT_TRUE(PumpUntil([&] { return m_tray->GetBatteryText() == L" : Battery [55%]"; }, 5000))
        << "an arrival reads it at once";

    // The arrival empties the text and the read then finds 120, which is no valid percentage. The
    // text must stay empty and not return to 55%.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(120, 0));
    Send(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(dock.Get()));
    PumpMessagesFor(800);
    EXPECT_TRUE(m_tray->GetBatteryText().IsEmpty()) << "a level above 100 keeps the text the arrival emptied";
}

// The battery worker and the window's own clients use the service at the same time (the fault that once kept the
// read on the window's thread): many rounds of both, and both keep working.
TEST_F(TrayWindowTest, TheBatteryWorkerAndTheWindowUseTheServiceSideBySide)
{
    AttachOnly({Model::WirelessMouse, Model::ChargingDock});
    DeviceBroadcast dock(L"\\\\?\\HID#VID_3A52&PID_6A32#1");
    // The last round is 19: the level is 40 + 19 = 59 and the command is ID_PROFILE1 + 19 % 5,
    // index 4, hence the 59% and Profile 5 expected below.
    for (int round = 0; round < 20; ++round) {
        ASSERT_HRESULT_SUCCEEDED(m_control->SetBattery(static_cast<DWORD>(40 + round), 0));
        Send(WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(dock.Get()));  // forces a read on a worker
        OpenMenu();  // the window's clients: profile names and the active one
        Send(WM_COMMAND, ID_PROFILE1 + round % 5);
        // A short pump lets results posted by the worker be handled between rounds without waiting
        // for the read to finish, so the two sides keep overlapping.
        PumpMessagesFor(20);
    }
    EXPECT_TRUE(PumpUntil([&] { return m_tray->GetBatteryText() == L" : Battery [59%]"; }, 5000))
        << "the last forced read";
    EXPECT_EQ(ActiveName(), L"Profile 5");
}

TEST_F(TrayWindowTest, AnIdleBatteryTickAsksTheServiceNothing)
{
    ASSERT_TRUE(PumpUntil([&] { return !m_tray->GetBatteryText().IsEmpty(); }, 5000)) << "the start-up read";
    KillTimer(m_hwnd, TIMER_APP_PROFILE_SWITCH);  // only the 100 ms battery timer runs
    CDevSimCalls calls(m_control.Get());
    // Calls already under way get 300 ms to finish and are then cleared. The following second
    // covers about ten battery ticks, none of which may reach the service.
    PumpMessagesFor(300);
    calls.Clear();
    PumpMessagesFor(1000);
    EXPECT_EQ(calls.Text(), L"") << "no client, no enumeration while no read is due\n" << calls.Narrow();
}

TEST_F(TrayWindowTest, CloseEndsRecordingDropsConnectionsAndDestroysTheWindow)
{
    ASSERT_TRUE(CDeviceManager().SetLed(kMacroLedScheme[kLedSchemeRecording]));
    Send(WM_COMMAND, ID_CLOSE_TRAY_ICON);
    EXPECT_FALSE(IsWindow(m_hwnd));
    EXPECT_NE(Dump().find(L"recording mode 1"), std::wstring::npos);
    EXPECT_EQ(Light(0, kLedRecording).on, 0u);
}

TEST_F(TrayWindowTest, WindowCloseTakesTheSamePathOnce)
{
    // TearDown finds no window afterwards and sends no second close.
    Send(WM_CLOSE);
    EXPECT_FALSE(IsWindow(m_hwnd));
}

namespace {

// A hook procedure gets no argument of the caller's, so the handle it passes on is kept here.
HHOOK g_refuseHook = nullptr;

// Refuses every window the thread makes, as a failing display driver would.
LRESULT CALLBACK RefuseWindows(int code, WPARAM wp, LPARAM lp)
{
    // A nonzero answer to HCBT_CREATEWND makes Windows abandon the window, so Create fails. Other
    // codes go on to the next hook.
    return code == HCBT_CREATEWND ? 1 : CallNextHookEx(g_refuseHook, code, wp, lp);
}

}  // namespace

// The program ends cleanly when its window cannot be made (no display, say): the maker deletes the object, which
// must not have deleted itself already.
TEST(TrayWindowCreation, AWindowThatCouldNotBeMadeIsLeftToItsMaker)
{
    // A plain TEST with its own object, since the fixture's SetUp insists on a window being made.
    auto* tray = new CMirtSysTrayDlg;
    tray->SetProgramFolder(VESK_DIST_DIR);
    g_refuseHook = SetWindowsHookExW(WH_CBT, &RefuseWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_refuseHook, nullptr);
    const bool created = tray->Create(IDD_MIRTSYSTRAY_DIALOG);
    // The hook is taken off before the checks, so a failing one cannot leave it behind to refuse
    // the windows of later tests on this thread.
    UnhookWindowsHookEx(g_refuseHook);
    EXPECT_FALSE(created);
    EXPECT_EQ(tray->m_hWnd, nullptr);
    // Right only because no window was ever made: once a window exists, the object deletes itself
    // with it, and this would be a second delete.
    delete tray;
}
