// The charging dock's start-up read against a scripted device: what it reads, when it lets the splash close, and
// that it ends when asked although the dock never answers.
#include "MirtApp/DockStartupRead.h"
#include "model/device/IGenDevice.h"
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Busy for the first busyCalls questions; ready once readyAfter IsReady calls have been made (never for -1).
class CScriptedDevice : public IGenDevice {
public:
    int busyCalls = 0;
    int readyAfter = -1;
    HANDLE syncGate = nullptr;  // when set, the read waits for it
    std::atomic<int> syncDirection{-1};
    std::atomic<unsigned> syncFlags{0};
    std::atomic<int> readyCalls{0};
    std::atomic<int> readyQuestions{0};

    bool Sync(IMouseConfig*, int direction, SyncFlags flags) override
    {
        syncDirection = direction;
        syncFlags = flags;
        if (syncGate != nullptr)
            WaitForSingleObject(syncGate, 30000);
        return true;
    }
    bool IsBusy() override { return busyCalls-- > 0; }
    bool IsReady() override
    {
        ++readyQuestions;
        return readyAfter >= 0 && ++readyCalls > readyAfter;
    }

    bool ReadConfig(IMouseConfig*) override { return true; }
    void Cleanup() override {}
    bool ImportMacro(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportMacro(const wchar_t*, CMacro*) override { return false; }
    bool HasMacro(CMacro*) override { return false; }
    bool ImportProfile(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportProfile(const wchar_t*, IMouseProfile*) override { return false; }
    bool HasProfile(IMouseProfile*) override { return false; }
    bool IsConnected() override { return true; }
    bool GetFirmwareVersion(CString&) override { return false; }
    bool GetSecondVersion(CString&) override { return false; }
    uint32_t GetProductId() override { return 0; }
    const wchar_t* GetModelName() override { return L""; }
    int GetDeviceProfileCount() override { return 0; }
    void AddObserver(HWND) override {}
    void RemoveObserver(HWND) override {}
    CProgressMessenger* GetMessenger() override { return nullptr; }
};

class DockStartupReadTest : public ::testing::Test {
protected:
    // A firmware wait that reports the version known once `known` is set, and gives up when stopped.
    CDockStartupRead::FirmwareWait FirmwareWait()
    {
        return [this](HANDLE stop) {
            while (WaitForSingleObject(stop, 10) == WAIT_TIMEOUT)
                if (firmwareKnown)
                    return true;
            firmwareStopped = true;
            return false;
        };
    }
    std::unique_ptr<CDockStartupRead> Make(bool withFirmware = true)
    {
        return std::make_unique<CDockStartupRead>(
            &device, nullptr, [this] { closeSplashCalls++; },
            withFirmware ? FirmwareWait() : CDockStartupRead::FirmwareWait());
    }
    bool WaitFinished(const CDockStartupRead& read, DWORD timeoutMs = 5000)
    {
        for (DWORD waited = 0; !read.Finished() && waited < timeoutMs; waited += 10)
            Sleep(10);
        return read.Finished();
    }

    CScriptedDevice device;
    std::atomic<bool> firmwareKnown{false};
    std::atomic<bool> firmwareStopped{false};
    std::atomic<int> closeSplashCalls{0};
};

TEST_F(DockStartupReadTest, ReadsEverythingButTheFirmwareVersionAndClosesTheSplashOnceReady)
{
    device.busyCalls = 3;
    device.readyAfter = 2;
    auto read = Make();
    ASSERT_TRUE(read->Start());
    ASSERT_TRUE(WaitFinished(*read));
    // Stop must also succeed on a read that has already finished.
    EXPECT_TRUE(read->Stop(5000));
    EXPECT_EQ(device.syncDirection, SYNC_READ);
    EXPECT_EQ(device.syncFlags, 0xB7Du);
    EXPECT_EQ(device.readyCalls, 3);
    // Exactly once, although two waits could each have led to it.
    EXPECT_EQ(closeSplashCalls, 1);
    // The poll thread was told to stop once the dock was ready.
    EXPECT_TRUE(firmwareStopped);
}

TEST_F(DockStartupReadTest, AKnownFirmwareVersionEndsTheWaitWithoutReadiness)
{
    // readyAfter stays at -1, so the firmware version is the one thing that can end this wait.
    auto read = Make();
    ASSERT_TRUE(read->Start());
    // Long enough for many rounds of the 10 ms wait, so the read is seen to be still waiting.
    Sleep(300);
    EXPECT_FALSE(read->Finished());
    firmwareKnown = true;
    ASSERT_TRUE(WaitFinished(*read));
    EXPECT_TRUE(read->Stop(5000));
    EXPECT_EQ(closeSplashCalls, 1);
}

TEST_F(DockStartupReadTest, ADockThatNeverAnswersIsLeftWhenAskedAndTheSplashIsNotTouched)
{
    auto read = Make();
    ASSERT_TRUE(read->Start());
    Sleep(300);
    EXPECT_TRUE(read->Stop(2000));
    // Being stopped is not the same as being finished, and the splash callback belongs to the
    // latter.
    EXPECT_FALSE(read->Finished());
    EXPECT_EQ(closeSplashCalls, 0);
    EXPECT_TRUE(firmwareStopped);
}

TEST_F(DockStartupReadTest, StopEndsTheWaitWhileTheDeviceLayerStaysBusy)
{
    // More busy answers than the read could use up during the test.
    device.busyCalls = 1 << 30;
    auto read = Make();
    ASSERT_TRUE(read->Start());
    Sleep(200);
    EXPECT_TRUE(read->Stop(2000));
    EXPECT_FALSE(read->Finished());
    EXPECT_EQ(device.readyCalls, 0);
}

// Without the firmware poll (it could not start), the dock's readiness still ends the wait and closes the splash.
TEST_F(DockStartupReadTest, WithoutTheFirmwarePollReadinessEndsTheWait)
{
    device.readyAfter = 3;
    auto read = Make(false);
    ASSERT_TRUE(read->Start());
    ASSERT_TRUE(WaitFinished(*read));
    EXPECT_TRUE(read->Stop(5000));
    EXPECT_EQ(closeSplashCalls, 1);
}

// A read that never comes back from the device keeps the program's exit waiting no longer than the bound; the thread
// keeps what it uses of the object until it ends.
TEST_F(DockStartupReadTest, TheObjectGoesWithinItsWaitWhileTheReadHangs)
{
    CEvent gate(false, true);
    device.syncGate = gate;
    auto read = Make();
    ASSERT_TRUE(read->Start());
    Sleep(100);
    const ULONGLONG start = GetTickCount64();
    read.reset();
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited + 50, CDockStartupRead::kStopWaitMs);
    EXPECT_LT(waited, CDockStartupRead::kStopWaitMs + 1500);
    gate.SetEvent();
    for (int i = 0; i < 250 && device.readyQuestions == 0; ++i)
        Sleep(20);
    Sleep(200);  // its last steps use only what it holds
    EXPECT_EQ(closeSplashCalls, 0) << "stopped, so the splash is not touched";
}

}  // namespace
