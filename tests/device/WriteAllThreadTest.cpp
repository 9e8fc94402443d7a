#include "ServiceThreadTestSupport.h"

#include "model/device/Mouse.h"
#include "platform/SingleLock.h"

#include <atomic>

namespace {

using ::testing::_;
using ::testing::AnyNumber;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

constexpr UINT kReadyMessage = WM_APP + 77;

// The window the write-all thread hands the write back to: a message-only window of the test thread.
class WriteAllThread : public ServiceThreadTest {
protected:
    void SetUp() override
    {
        ServiceThreadTest::SetUp();
        m_window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        ServiceThreadTest::TearDown();
    }
    // Runs between the polls while it waits for the hand-back; true once it arrived.
    bool WaitForHandBack(const std::function<void()>& meanwhile = {}, DWORD timeoutMs = 10000)
    {
        const ULONGLONG end = GetTickCount64() + timeoutMs;
        MSG msg;
        while (!PeekMessageW(&msg, m_window, kReadyMessage, kReadyMessage, PM_REMOVE)) {
            if (GetTickCount64() > end)
                return false;
            if (meanwhile)
                meanwhile();
            else
                Sleep(5);
        }
        return true;
    }

    HWND m_window = nullptr;
};

// The write-all thread started while the device layer still writes waits for it and then hands the write back to
// the window's thread, which writes the configuration as it is by then.
TEST_F(WriteAllThread, WaitsForTheDeviceLayerAndHandsTheWriteBack)
{
    AttachOnly({Model::WirelessMouse});
    CMouse mouse(Row(Model::WirelessMouse));
    CMirtConfig config;
    ASSERT_TRUE(ReadFully(mouse, config));
    {
        CServiceThreadContext context(&config, &mouse);
        context.SetWriteAllTarget(m_window, kReadyMessage);
        ASSERT_TRUE(mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
        ASSERT_TRUE(mouse.IsBusy());
        ASSERT_TRUE(context.StartWriteAll());
        ASSERT_TRUE(WaitForHandBack());
        EXPECT_FALSE(mouse.IsBusy()) << "handed back once the device layer is idle";
        config.SetLedColor(0, RGB(10, 20, 30), nullptr);
        ASSERT_TRUE(mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
        ExpectThreadsEnd(context);
        EXPECT_FALSE(context.TakeWriteAllFailure());
    }
    ASSERT_TRUE(WaitIdle(mouse));
    EXPECT_EQ(LightOf(Model::WirelessMouse, kLedScrollWheel).colour, RGB(10, 20, 30));
}

// The thread only asks whether the device layer is idle: the write, whose preparation stores ids into the
// configuration, never runs on it.
TEST_F(WriteAllThread, PollsIdlenessAndNeverWritesItself)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    {
        InSequence order;
        EXPECT_CALL(device, IsBusy()).Times(3).WillRepeatedly(Return(true));
        EXPECT_CALL(device, IsBusy()).WillRepeatedly(Return(false));
    }
    EXPECT_CALL(device, Sync(_, _, _)).Times(0);
    CServiceThreadContext context(&config, &device);
    context.SetWriteAllTarget(m_window, kReadyMessage);
    ASSERT_TRUE(context.StartWriteAll());
    EXPECT_TRUE(WaitForHandBack());
    ExpectThreadsEnd(context);
    EXPECT_FALSE(context.TakeWriteAllFailure());
}

// A write that cannot be handed back (no window to take it) is reported back once.
TEST_F(WriteAllThread, AWriteThatCannotBeHandedBackIsReportedOnce)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    CServiceThreadContext context(&config, &device);
    ASSERT_TRUE(context.StartWriteAll());
    ExpectThreadsEnd(context);
    EXPECT_TRUE(context.TakeWriteAllFailure());
    EXPECT_FALSE(context.TakeWriteAllFailure());
}

// One write at a time: while a write-all thread waits, another is refused; once it has ended, one may start.
TEST_F(WriteAllThread, OneWriteAllThreadAtATime)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    std::atomic<bool> busy{true};
    EXPECT_CALL(device, IsBusy()).WillRepeatedly([&] { return busy.load(); });
    CServiceThreadContext context(&config, &device);
    context.SetWriteAllTarget(m_window, kReadyMessage);
    ASSERT_TRUE(context.StartWriteAll());
    EXPECT_FALSE(context.StartWriteAll());
    EXPECT_TRUE(context.IsWriteAllRunning());
    busy = false;
    ASSERT_TRUE(WaitForHandBack());
    ExpectThreadsEnd(context);
    EXPECT_TRUE(context.StartWriteAll());
    ASSERT_TRUE(WaitForHandBack());
    ExpectThreadsEnd(context);
}

// The user edits the configuration while write-all threads wait for the device layer: nothing but this thread
// touches it (the device object's preparation stores ids into the profiles, the getters insert entries), so the
// edits and the writes never meet. Repeated, since a race shows only now and then.
TEST_F(WriteAllThread, EditsWhileTheWriteAllThreadRunsNeverMeetIt)
{
    AttachOnly({Model::WirelessMouse});
    CMouse mouse(Row(Model::WirelessMouse));
    CMirtConfig config;
    ASSERT_TRUE(ReadFully(mouse, config));
    CServiceThreadContext context(&config, &mouse);
    context.SetWriteAllTarget(m_window, kReadyMessage);
    const DWORD ownThread = GetCurrentThreadId();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
        ASSERT_TRUE(context.StartWriteAll());
        int edits = 0;
        ASSERT_TRUE(WaitForHandBack([&] {
            // New profiles without ids, renamed and dropped again: what the preparation would walk and change.
            IMouseProfile* added = config.AddProfile(L"Edited While Writing");
            config.SetStageDpi(1, 400 + 100 * (edits % 10), added);
            config.RenameProfile(config.GetProfile(0), edits % 2 ? L"Even" : L"Odd");
            config.DeleteProfile(added);
            ++edits;
        }));
        EXPECT_EQ(GetCurrentThreadId(), ownThread);
        ASSERT_TRUE(mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL)) << "written here, after the hand-back";
        ASSERT_TRUE(WaitIdle(mouse));
        ExpectThreadsEnd(context);
        EXPECT_FALSE(context.TakeWriteAllFailure());
    }
    EXPECT_EQ(ProfileCount(Model::WirelessMouse), config.GetProfileCount());
}

// Under the device mutex the threads run one after another, never two at once.
TEST_F(WriteAllThread, WaitsBehindTheOtherThreadsOfTheMutex)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    CServiceThreadContext context(&config, &device);
    context.SetWriteAllTarget(m_window, kReadyMessage);
    {
        CSingleLock lock(&context.GetDeviceMutex(), true);
        ASSERT_TRUE(context.StartWriteAll());
        Sleep(200);
        MSG msg;
        EXPECT_FALSE(PeekMessageW(&msg, m_window, kReadyMessage, kReadyMessage, PM_NOREMOVE));
    }
    EXPECT_TRUE(WaitForHandBack());
    ExpectThreadsEnd(context);
}

}  // namespace
