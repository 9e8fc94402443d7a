#include "MirtApp/DockStartupRead.h"

#include "model/device/DeviceCodes.h"
#include "model/device/IGenDevice.h"
#include "platform/ComInitGuard.h"

namespace {

constexpr DWORD kStepMs = 100;

bool Stopped(HANDLE stop, DWORD waitMs)
{
    return WaitForSingleObject(stop, waitMs) == WAIT_OBJECT_0;
}

}  // namespace

CDockStartupRead::CDockStartupRead(IGenDevice* device, IMouseConfig* config, std::function<void()> closeSplash,
                                   FirmwareWait firmwareWait)
    : m_device(device), m_config(config), m_closeSplash(std::move(closeSplash)), m_firmwareWait(std::move(firmwareWait))
{
}

CDockStartupRead::~CDockStartupRead()
{
    Stop(INFINITE);
}

bool CDockStartupRead::StartThread(std::unique_ptr<CWinThread>& slot, AFX_THREADPROC proc)
{
    auto thread = std::make_unique<CWinThread>(proc, this);
    thread->m_bAutoDelete = false;  // the object answers "has it ended" until we delete it
    if (!thread->CreateThread())
        return false;
    slot = std::move(thread);
    return true;
}

bool CDockStartupRead::Start()
{
    return StartThread(m_readThread, &StartupReadThread);
}

bool CDockStartupRead::Stop(DWORD timeoutMs)
{
    m_stop.SetEvent();
    // The read thread starts the poll thread: once the read thread has ended, the slot no longer changes.
    for (auto* slot : {&m_readThread, &m_pollThread}) {
        if (*slot && WaitForSingleObject((*slot)->m_hThread, timeoutMs) != WAIT_OBJECT_0)
            return false;
    }
    return true;
}

UINT CDockStartupRead::StartupReadThread(void* self)
{
    static_cast<CDockStartupRead*>(self)->ReadAndWait();
    return 0;
}

UINT CDockStartupRead::FirmwarePollThread(void* self)
{
    auto* read = static_cast<CDockStartupRead*>(self);
    CComInitGuard com;
    if (read->m_firmwareWait(read->m_stop))
        read->m_firmwareKnown.SetEvent();
    return 0;
}

bool CDockStartupRead::WaitWhileBusy()
{
    while (m_device->IsBusy())
        if (Stopped(m_stop, kStepMs))
            return false;
    return true;
}

void CDockStartupRead::ReadAndWait()
{
    {
        CComInitGuard com;
        // The firmware version is left to the poll thread: the dock reports it only once the mouse is linked.
        m_device->Sync(m_config, SYNC_READ, SYNC_STARTUP_READ_DOCK);
        if (!StartThread(m_pollThread, &FirmwarePollThread))
            return;
        HANDLE waits[] = {m_stop, m_firmwareKnown};
        for (;;) {
            if (!WaitWhileBusy())
                return;
            bool ready = m_device->IsReady();
            DWORD wait = WaitForMultipleObjects(2, waits, FALSE, kStepMs);
            if (wait == WAIT_OBJECT_0)
                return;  // stopped: the splash has gone already
            if (wait == WAIT_OBJECT_0 + 1 || wait == WAIT_FAILED || ready)
                break;
        }
        // The poll thread is no longer needed once the dock is ready.
        m_stop.SetEvent();
    }
    m_finished = true;
    m_closeSplash();
}
