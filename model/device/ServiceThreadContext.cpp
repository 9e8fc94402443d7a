#include "model/device/ServiceThreadContext.h"

#include "model/IMouseConfig.h"
#include "platform/SingleLock.h"

namespace {

bool HasEnded(const CWinThread& thread)
{
    return WaitForSingleObject(thread.m_hThread, 0) == WAIT_OBJECT_0;
}

} // namespace

CServiceThreadContext::~CServiceThreadContext()
{
    // The threads use this object, the configuration and the device: none of them may go first.
    (void)WaitForThreads(INFINITE);
}

bool CServiceThreadContext::StartLightingApply()
{
    {
        CSingleLock lock(&m_lock, true);
        m_requestedLights = ReadLightSettings(*m_config);
    }
    return StartCounted(&LightingApplyThread, THREAD_PRIORITY_HIGHEST);
}

bool CServiceThreadContext::StartWriteAll()
{
    return StartCounted(&WriteAllThread, THREAD_PRIORITY_NORMAL);
}

bool CServiceThreadContext::StartStatusPoll()
{
    const int model = m_modelBit;
    if (model != MODEL_BIT_WIRELESS && model != MODEL_BIT_DOCK) return false;
    if (IsStatusPollRunning()) return false;
    return Start(&StatusPollThread, THREAD_PRIORITY_NORMAL, m_statusThreads);
}

bool CServiceThreadContext::IsStatusPollRunning() const
{
    for (const auto& thread : m_statusThreads)
        if (!HasEnded(*thread)) return true;
    return false;
}

// The slot is claimed here, on the starting thread, so that a refusal is known to the caller; one atomic step, so
// that no two starts can both take the last slot. The thread gives it back when it ends.
bool CServiceThreadContext::ClaimThreadSlot()
{
    if (++m_threadCount <= kMaxQueuedThreads) return true;
    ReleaseThreadSlot();
    return false;
}

bool CServiceThreadContext::StartCounted(AFX_THREADPROC proc, int priority)
{
    if (!ClaimThreadSlot()) return false;
    if (Start(proc, priority, m_deviceThreads)) return true;
    ReleaseThreadSlot();
    return false;
}

bool CServiceThreadContext::Start(AFX_THREADPROC proc, int priority, ThreadList& list)
{
    DropEnded(list);
    // Started suspended, and kept in the list before it runs, so that its object outlives it.
    std::unique_ptr<CWinThread> thread(AfxBeginThread(proc, this, priority, 0, CREATE_SUSPENDED));
    if (!thread) return false;
    thread->m_bAutoDelete = false;
    list.push_back(std::move(thread));
    list.back()->ResumeThread();
    return true;
}

void CServiceThreadContext::DropEnded(ThreadList& list)
{
    std::erase_if(list, [](const std::unique_ptr<CWinThread>& thread) { return HasEnded(*thread); });
}

bool CServiceThreadContext::WaitForThreads(DWORD timeoutMs)
{
    const ULONGLONG start = GetTickCount64();
    for (ThreadList* list : {&m_deviceThreads, &m_statusThreads}) {
        for (const auto& thread : *list) {
            DWORD wait = timeoutMs;
            if (timeoutMs != INFINITE) {
                const ULONGLONG spent = GetTickCount64() - start;
                wait = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
            }
            if (WaitForSingleObject(thread->m_hThread, wait) != WAIT_OBJECT_0) return false;
        }
        DropEnded(*list);
    }
    return true;
}

LightSettings CServiceThreadContext::RequestedLights() const
{
    CSingleLock lock(&m_lock, true);
    return m_requestedLights;
}

void CServiceThreadContext::PublishBattery(const BatteryReading& reading)
{
    {
        CSingleLock lock(&m_lock, true);
        m_battery = reading;
    }
    m_batteryReceived = true;
}

bool CServiceThreadContext::StoreBatteryReading()
{
    if (!m_batteryReceived) return false;
    CSingleLock lock(&m_lock, true);
    m_config->SetBatteryLevel(m_battery.level);
    m_config->SetChargingState(m_battery.chargingState);
    return true;
}

void CServiceThreadContext::PublishFirmware(const CString& text)
{
    {
        CSingleLock lock(&m_lock, true);
        m_firmwareText = text;
    }
    m_firmwareReceived = true;
}

bool CServiceThreadContext::GetFirmwareText(CString& out) const
{
    if (!m_firmwareReceived) return false;
    CSingleLock lock(&m_lock, true);
    out = m_firmwareText;
    return true;
}
