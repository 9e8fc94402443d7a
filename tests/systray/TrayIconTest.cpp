// The tray icon: the notify data's size by shell level, the callbacks it reacts to, and the re-add when the taskbar
// is made again.
#include "SysTray/TrayNotifyIcon.h"

#include "SysTrayTestSupport.h"
#include "SysTray/Resource.h"
#include "SysTray/TrayMessages.h"
#include "platform/Menu.h"

#include <array>
#include <vector>

namespace {

// Counts the calls to the shell instead of making them.
class CCountingTrayIcon : public CTrayNotifyIcon {
public:
    std::vector<DWORD> calls;
    bool succeed = true;

protected:
    // The recorded messages show which shell calls were made and in what order; succeed is the
    // answer the icon gets, so a test can play a shell that refuses.
    bool CallShell(DWORD message, NOTIFYICONDATAW*) override
    {
        calls.push_back(message);
        return succeed;
    }
};

// The owner: records the commands it receives.
class COwner : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    // Only the low word is the command id; the high word carries the notification code.
    BOOL OnCommand(WPARAM wp, LPARAM) override
    {
        commands.push_back(LOWORD(wp));
        return TRUE;
    }
};

}  // namespace

TEST(TrayIconTest, NotifyDataSizeByShellLevel)
{
    const std::array<DWORD, 4> sizes = {NOTIFYICONDATAW_V1_SIZE, NOTIFYICONDATAW_V2_SIZE, NOTIFYICONDATAW_V3_SIZE,
                                        sizeof(NOTIFYICONDATAW)};
    // Levels 0 to 3 stand for the four layouts of the structure, the smallest first.
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(NotifyIconDataSize(level), sizes[level]) << level;
    EXPECT_EQ(DetectShellLevel(), 3) << "the system reports a major version above 5";
}

class TrayIconWindowTest : public ::testing::Test {
protected:
    // The icon is already added when a test body starts, so its first two shell calls are in the
    // list by then.
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(m_icon.AddIcon(&m_owner, IDR_TRAYMENU, L"Tip", nullptr));
    }
    // Declared before the icon, so it is destroyed after it and the icon's owner outlives the
    // icon.
    COwner m_owner;
    CCountingTrayIcon m_icon;
};

TEST_F(TrayIconWindowTest, AddsWithVersionAndPutsTheIconBackWhenTheTaskbarComesBack)
{
    EXPECT_EQ(m_icon.calls, (std::vector<DWORD>{NIM_ADD, NIM_SETVERSION}));
    EXPECT_TRUE(m_icon.IsAdded());
    EXPECT_TRUE(FindWindowW(nullptr, L"CTrayNotifyIcon Helper Window"));
    // Changed before the list is cleared, so the tooltip checked after the re-add is this one and
    // not the "Tip" given to AddIcon.
    EXPECT_TRUE(m_icon.SetTooltip(L"Tovak Vesk Drav : Battery [80%]"));

    m_icon.calls.clear();
    // Registering the same text yields the same message number throughout the session, so this is
    // the number the shell broadcasts. It is sent straight to the icon's window, with no taskbar
    // involved.
    m_icon.SendMessage(RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_EQ(m_icon.calls, (std::vector<DWORD>{NIM_DELETE, NIM_ADD})) << "no version after a re-add";
    EXPECT_STREQ(m_icon.GetTooltip(), L"Tovak Vesk Drav : Battery [80%]") << "with its last tooltip";
    EXPECT_EQ(m_icon.calls.size(), 2u);
    EXPECT_TRUE(m_icon.IsAdded());
}

TEST_F(TrayIconWindowTest, DoubleClickSendsTheDefaultCommandAndOtherIdsAreIgnored)
{
    const POINT p{10, 10};
    EXPECT_FALSE(m_icon.HandleTrayMessage(kTrayIconId + 1, WM_LBUTTONDBLCLK, p));
    EXPECT_TRUE(m_owner.commands.empty());

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TRAYMENU));
    // The menu is moved into the icon, which from then on uses it and takes the given id as the
    // default command of a double click.
    m_icon.ReplaceMenu(std::move(menu), ID_LOAD_CONFIGURATOR);
    EXPECT_TRUE(m_icon.HandleTrayMessage(kTrayIconId, WM_LBUTTONDBLCLK, p));
    EXPECT_EQ(m_owner.commands, std::vector<UINT>{ID_LOAD_CONFIGURATOR});

    // Taking the default item out of the popup leaves the double click with nothing to send,
    // though the icon still reports the message as its own.
    DeleteMenu(m_icon.GetPopup(), ID_LOAD_CONFIGURATOR, MF_BYCOMMAND);
    m_owner.commands.clear();
    EXPECT_TRUE(m_icon.HandleTrayMessage(kTrayIconId, WM_LBUTTONDBLCLK, p));
    EXPECT_TRUE(m_owner.commands.empty()) << "no default item, no command";
    // A message with no action attached still counts as handled when the id is the icon's.
    EXPECT_TRUE(m_icon.HandleTrayMessage(kTrayIconId, WM_MOUSEMOVE, p));
}

TEST(TrayIconFailureTest, AFailedAddLeavesItNotAdded)
{
    COwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CCountingTrayIcon icon;
    icon.succeed = false;
    EXPECT_FALSE(icon.AddIcon(&owner, IDR_TRAYMENU, L"Tip", nullptr));
    // NIM_SETVERSION is not sent after a refused NIM_ADD, and a later tooltip change fails as
    // well.
    EXPECT_EQ(icon.calls, std::vector<DWORD>{NIM_ADD});
    EXPECT_FALSE(icon.SetTooltip(L"x"));
    EXPECT_FALSE(icon.AddIcon(&owner, 9999, L"Tip", nullptr)) << "a menu that does not exist";
}
