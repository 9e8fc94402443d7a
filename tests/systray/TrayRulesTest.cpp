// The hidden window's decisions, without window or service.
#include "SysTray/TrayRules.h"

#include "SysTrayTestSupport.h"

#include <array>
#include <wtsapi32.h>

namespace {

// Checks the tray's decisions as plain function calls with fixed inputs: which linked profile to
// activate, how sensitivity is drawn, how the tooltip is put together, when the battery is due,
// which product a device name belongs to and what a session code leads to. The table-driven tests
// put each row into a SCOPED_TRACE, so a failure names its input. The time and the foreground
// application are passed in, as a number of seconds and a predicate, so nothing has to wait.
// Setting builds one profile for the link table, with the display flag on unless the caller turns
// it off.
_Profile_Setting_ Setting(const wchar_t* name, const wchar_t* application, int link, int show = 1)
{
    _Profile_Setting_ s;
    s.name = name;
    s.application = application;
    s.appLinkEnabled = link;
    s.profileOsd = show;
    return s;
}

}  // namespace

TEST(AppLinkTest, TheFirstLinkedProfileOfTheForegroundApplicationDecides)
{
    // The order carries the test: index 1 has the same application as index 2 but no link, so
    // game.exe must skip it and give 2, and index 3 is linked too but comes later.
    const std::vector<_Profile_Setting_> settings = {
        Setting(L"Office", L"word.exe", 1),   Setting(L"Unlinked", L"game.exe", 0),  Setting(L"Game", L"game.exe", 1),
        Setting(L"Game too", L"game.exe", 1), Setting(L"Quiet", L"quiet.exe", 1, 0), Setting(L"Nothing", L"", 1),
    };
    struct Row {
        const char* name;
        const wchar_t* foreground;
        const wchar_t* active;
        int index;
        bool activate, show;
    };
    const std::array rows = {
        Row{"first linked match wins", L"game.exe", L"Office", 2, true, true},
        Row{"already active: nothing", L"game.exe", L"Game", 2, false, false},
        Row{"letter case only is no match", L"Game.exe", L"Office", -1, false, false},
        Row{"no display flag", L"quiet.exe", L"Office", 4, true, false},
        Row{"no match", L"other.exe", L"Office", -1, false, false},
        Row{"an active name differing in case is another profile", L"game.exe", L"game", 2, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The predicate answers whether an application is in the foreground. It compares exactly,
        // so Game.exe does not find game.exe and the index stays -1.
        const AppLinkDecision d =
            DecideAppLink(settings, row.active, [&](const CString& exe) { return exe.Compare(row.foreground) == 0; });
        // The index is reported even when nothing is to be done: with Game already active it is 2,
        // while activate and show are both false.
        EXPECT_EQ(d.index, row.index);
        EXPECT_EQ(d.activate, row.activate);
        EXPECT_EQ(d.show, row.show);
    }
}

TEST(DpiOsdRequestTest, BarsLevelsAndTexts)
{
    struct Row {
        DWORD x, y, max;
        int bars;
        unsigned levelX, levelY;
        const wchar_t* textX;
    };
    // With 20 steps a level is value * 20 / max, rounded down: 1600 of 5600 gives 5, and 6000
    // gives 21, one past the end. Equal axes make one bar, different ones two. A maximum of 0, or
    // 10000 on either axis, makes none.
    const std::array rows = {
        Row{800, 800, 5600, 1, 2, 2, L"800"},      Row{800, 1600, 5600, 2, 2, 5, L"800"},
        Row{5600, 5600, 5600, 1, 20, 20, L"5600"}, Row{6000, 6000, 5600, 1, 21, 21, L"6000"},
        Row{10000, 10000, 20000, 0, 0, 0, L""},    Row{800, 10000, 20000, 0, 0, 0, L""},
        Row{10000, 800, 20000, 0, 0, 0, L""},      Row{800, 800, 0, 0, 0, 0, L""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "x" << row.y << " of " << row.max);
        const DpiOsdRequest r = MakeDpiOsdRequest(row.x, row.y, row.max, 20);
        EXPECT_EQ(r.bars, row.bars);
        // Without bars the levels and the text are not compared; those columns only fill the row.
        if (!r.bars)
            continue;
        EXPECT_EQ(r.levelX, row.levelX) << "above the maximum, the display clamps";
        EXPECT_EQ(r.levelY, row.levelY);
        EXPECT_EQ(r.textX, row.textX);
    }
}

TEST(TooltipTest, NameBatteryAndLength)
{
    const CString battery = FormatBatteryText(L"Battery", 80);
    EXPECT_EQ(battery, L" : Battery [80%]");
    EXPECT_EQ(ComposeTooltip(L"Tovak Vesk Drav", kWirelessId, battery), L"Tovak Vesk Drav : Battery [80%]");
    EXPECT_EQ(ComposeTooltip(L"Tovak Vesk Drav", kDockId, battery), L"Tovak Vesk Drav : Battery [80%]");
    EXPECT_EQ(ComposeTooltip(L"Tovak Vesk", kWiredId, battery), L"Tovak Vesk") << "the wired mouse has no battery";
    EXPECT_EQ(ComposeTooltip(L"Tovak Vesk", 0, battery), L"Tovak Vesk");
    // 200 characters and the battery text together go past the limit, so the result must be cut to
    // exactly kTooltipChars.
    const CString longName(L'n', 200);
    EXPECT_EQ(ComposeTooltip(longName, kWirelessId, battery).GetLength(), kTooltipChars);
}

TEST(BatteryThrottleTest, ForcedFirstThenEvery300Seconds)
{
    CBatteryThrottle throttle;
    EXPECT_TRUE(throttle.Due(1000)) << "forced at start";
    EXPECT_FALSE(throttle.Due(1001));
    EXPECT_FALSE(throttle.Due(1299));
    // A true answer from Due starts the next interval: 1000 + 300 = 1300, and from there 1600, so
    // 1310 is refused until Force is called.
    EXPECT_TRUE(throttle.Due(1300));
    EXPECT_FALSE(throttle.Due(1310));
    throttle.Force();
    EXPECT_TRUE(throttle.Due(1311)) << "an arrival forces a refresh";
}

TEST(BatteryThrottleTest, SecondsUntilDueSayWhenTheTimerNeedsToWake)
{
    CBatteryThrottle throttle;
    EXPECT_EQ(throttle.SecondsUntilDue(1000), 0) << "forced at start";
    EXPECT_TRUE(throttle.Due(1000));
    EXPECT_EQ(throttle.SecondsUntilDue(1000), 300);
    EXPECT_EQ(throttle.SecondsUntilDue(1299), 1);
    EXPECT_FALSE(throttle.IsDue(1299));
    EXPECT_EQ(throttle.SecondsUntilDue(1300), 0);
    // IsDue only looks, while Due also starts the next 300 seconds. That is why two calls in a row
    // can both be true here.
    EXPECT_TRUE(throttle.IsDue(1300));
    EXPECT_TRUE(throttle.IsDue(1300)) << "asking takes no time";
    throttle.Force();
    // Force outranks the clock: one second after the read at 1000 the wait would be 299, yet it
    // must be 0.
    EXPECT_EQ(throttle.SecondsUntilDue(1001), 0);
}

TEST(DeviceInterfaceNameTest, VendorAndProductTokens)
{
    struct Row {
        const wchar_t* name;
        int productId;
    };
    // Vendor and product must both fit, in either letter case. A known product under another
    // vendor gives 0, and so does this vendor with an unknown product.
    const std::array rows = {
        Row{L"\\\\?\\HID#VID_3A52&PID_6A31#7&1a2b&0&0000#{378dde44}", kWirelessId},
        Row{L"\\\\?\\hid#vid_3a52&pid_6a32#x", kDockId},
        Row{L"\\\\?\\HID#VID_3a52&PID_6a30#x", kWiredId},
        Row{L"\\\\?\\HID#VID_1234&PID_6A31#x", 0},
        Row{L"\\\\?\\HID#VID_3A52&PID_0001#x", 0},
        Row{L"", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << CString(row.name).ToUtf8());
        EXPECT_EQ(MatchDeviceInterfaceName(row.name), row.productId);
    }
    // A null name is allowed and counts as no match.
    EXPECT_EQ(MatchDeviceInterfaceName(nullptr), 0);
}

TEST(SessionChangeTest, Codes)
{
    struct Row {
        WPARAM code;
        SessionAction action;
    };
    // Locking counts as a disconnect and unlocking as a connect, just like leaving and taking the
    // console. A remote connect changes nothing.
    const std::array rows = {
        Row{WTS_CONSOLE_CONNECT, SessionAction::Connect},   Row{WTS_SESSION_LOGON, SessionAction::Connect},
        Row{WTS_SESSION_UNLOCK, SessionAction::Connect},    Row{WTS_CONSOLE_DISCONNECT, SessionAction::Disconnect},
        Row{WTS_SESSION_LOGOFF, SessionAction::Disconnect}, Row{WTS_SESSION_LOCK, SessionAction::Disconnect},
        Row{WTS_REMOTE_CONNECT, SessionAction::None},       Row{0, SessionAction::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(ClassifySessionChange(row.code), row.action);
    }
}
