#include "MirtApp/DockStartupRead.h"

#include "model/device/DeviceCodes.h"
#include "model/device/IGenDevice.h"
#include "platform/ComInitGuard.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "platform/WinThread.h"

#include <atomic>

namespace {

constexpr DWORD kStepMs = 100;

bool Stopped(HANDLE stop, DWORD waitMs)
{
    return WaitForSingleObject(stop, waitMs) == WAIT_OBJECT_0;
}

}  // namespace

struct CDockStartupRead::State {
    IGenDevice* device;
    IMouseConfig* config;
    std::function<void()> closeSplash;
    FirmwareWait firmwareWait;
    CEvent firmwareKnown;      // auto-reset, set by the poll thread
    CEvent stop{false, true};  // manual reset: both threads end
    std::atomic<bool> finished{false};
    CHandle pollThread;  // set by the read thread; read by others only once that thread has ended
};

CDockStartupRead::CDockStartupRead(IGenDevice* device, IMouseConfig* config, std::function<void()> closeSplash,
                                   FirmwareWait firmwareWait)
    : m_state(std::make_shared<State>())
{
    m_state->device = device;
    m_state->config = config;
    m_state->closeSplash = std::move(closeSplash);
    m_state->firmwareWait = std::move(firmwareWait);
}

CDockStartupRead::~CDockStartupRead()
{
    if (!Stop(kStopWaitMs))
        LogMessage(L"The dock's start-up read has not ended; it is left to the process exit");
}

bool CDockStartupRead::Start()
{
    std::shared_ptr<State> state = m_state;
    m_readThread = StartOwnedWorker([state] { ReadAndWait(state); });
    return m_readThread.IsValid();
}

bool CDockStartupRead::Finished() const
{
    return m_state->finished;
}

bool CDockStartupRead::Stop(DWORD timeoutMs)
{
    m_state->stop.SetEvent();
    if (!m_readThread)
        return true;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    auto left = [deadline] {
        const ULONGLONG now = GetTickCount64();
        return now >= deadline ? DWORD{0} : static_cast<DWORD>(deadline - now);
    };
    if (WaitForSingleObject(m_readThread.Get(), left()) != WAIT_OBJECT_0)
        return false;
    // The read thread has ended: the poll thread's handle no longer changes.
    return !m_state->pollThread || WaitForSingleObject(m_state->pollThread.Get(), left()) == WAIT_OBJECT_0;
}

bool CDockStartupRead::WaitWhileBusy(State& state)
{
    while (state.device->IsBusy())
        if (Stopped(state.stop, kStepMs))
            return false;
    return true;
}

void CDockStartupRead::ReadAndWait(const std::shared_ptr<State>& state)
{
    {
        CComInitGuard com;
        // The firmware version is left to the poll thread: the dock reports it only once the mouse is linked.
        state->device->Sync(state->config, SYNC_READ, SYNC_STARTUP_READ_DOCK);
        if (state->firmwareWait) {
            state->pollThread = StartOwnedWorker([state] {
                CComInitGuard pollCom;
                if (state->firmwareWait(state->stop))
                    state->firmwareKnown.SetEvent();
            });
            if (!state->pollThread)
                LogMessage(L"The dock's firmware poll could not start; waiting for the dock to be ready");
        }
        HANDLE waits[] = {state->stop, state->firmwareKnown};
        for (;;) {
            if (!WaitWhileBusy(*state))
                return;
            bool ready = state->device->IsReady();
            DWORD wait = WaitForMultipleObjects(2, waits, FALSE, kStepMs);
            if (wait == WAIT_OBJECT_0)
                return;  // stopped: the splash has gone already
            if (wait == WAIT_OBJECT_0 + 1 || wait == WAIT_FAILED || ready)
                break;
        }
        // The poll thread is no longer needed once the dock is ready.
        state->stop.SetEvent();
    }
    state->finished = true;
    state->closeSplash();
}
