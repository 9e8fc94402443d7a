#include "ServiceThreadTestSupport.h"

#include "model/device/Mouse.h"
#include "platform/SingleLock.h"

#include <atomic>

namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

using WriteAllThread = ServiceThreadTest;

// The write-all thread started while the device layer still writes waits for it and then writes the configuration
// as it is by then.
TEST_F(WriteAllThread, WaitsForTheDeviceLayerAndThenWritesEverything)
{
    AttachOnly({Model::WirelessMouse});
    CMouse mouse(Row(Model::WirelessMouse));
    CMirtConfig config;
    ASSERT_TRUE(ReadFully(mouse, config));
    {
        CServiceThreadContext context(&config, &mouse);
        ASSERT_TRUE(mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
        ASSERT_TRUE(mouse.IsBusy());
        config.SetLedColor(0, RGB(10, 20, 30), nullptr);
        ASSERT_TRUE(context.StartWriteAll());
        ExpectThreadsEnd(context);
        EXPECT_FALSE(context.TakeWriteAllFailure()) << "the write was handed over";
    }
    ASSERT_TRUE(WaitIdle(mouse));
    EXPECT_EQ(LightOf(Model::WirelessMouse, kLedScrollWheel).colour, RGB(10, 20, 30));
}

TEST_F(WriteAllThread, PollsIdlenessBeforeItSyncs)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    {
        InSequence order;
        EXPECT_CALL(device, IsBusy()).Times(3).WillRepeatedly(Return(true));
        EXPECT_CALL(device, IsBusy()).WillOnce(Return(false));
        EXPECT_CALL(device, Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL)).WillOnce(Return(true));
    }
    CServiceThreadContext context(&config, &device);
    ASSERT_TRUE(context.StartWriteAll());
    ExpectThreadsEnd(context);
    EXPECT_FALSE(context.TakeWriteAllFailure());
}

// The window counted a started write as written; a write the device layer refuses is therefore reported back.
TEST_F(WriteAllThread, AWriteTheDeviceLayerRefusesIsReportedOnce)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    EXPECT_CALL(device, Sync(_, _, _)).WillOnce(Return(false));
    CServiceThreadContext context(&config, &device);
    ASSERT_TRUE(context.StartWriteAll());
    ExpectThreadsEnd(context);
    EXPECT_TRUE(context.TakeWriteAllFailure());
    EXPECT_FALSE(context.TakeWriteAllFailure());
}

// Under the device mutex the threads write one after another, never two at once.
TEST_F(WriteAllThread, ThreadsWriteOneAfterAnother)
{
    CMirtConfig config;
    NiceMock<MockGenDevice> device;
    std::atomic<int> inside{0};
    std::atomic<int> mostInside{0};
    EXPECT_CALL(device, Sync(_, _, _)).Times(3).WillRepeatedly([&](IMouseConfig*, int, SyncFlags) {
        const int now = ++inside;
        if (now > mostInside) mostInside = now;
        Sleep(100);
        --inside;
        return true;
    });
    CServiceThreadContext context(&config, &device);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(context.StartWriteAll());
    ExpectThreadsEnd(context);
    EXPECT_EQ(mostInside, 1);
}

} // namespace
