#include "model/device/ServiceThreadContext.h"

#include "model/IMouseConfig.h"
#include "platform/Log.h"
#include "platform/SingleLock.h"

namespace {

bool HasEnded(const CWinThread& thread)
{
    // The zero time-out makes this a poll. The handle stays open because the kept thread objects
    // do not delete themselves.
    return WaitForSingleObject(thread.m_hThread, 0) == WAIT_OBJECT_0;
}

}  // namespace

std::atomic<bool> CServiceThreadContext::s_leftRunning{false};

CServiceThreadContext::~CServiceThreadContext()
{
    // Release has waited already; a thread still running here is the owner's fault (see the header).
    if (!WaitForThreads(kThreadEndWaitMs))
        LogMessage(L"A service thread outlived its context");
}

bool CServiceThreadContext::Release(std::unique_ptr<CServiceThreadContext> context, DWORD timeoutMs)
{
    // An empty pointer counts as ended. On success the parameter's destructor deletes the context,
    // and its own wait finds both lists empty.
    if (!context || context->WaitForThreads(timeoutMs))
        return true;
    LogMessage(L"A service thread did not end; leaving it to the process exit");
    s_leftRunning = true;
    (void)context.release();
    return false;
}

void CServiceThreadContext::SetWriteAllTarget(HWND window, UINT message)
{
    // The message goes first: WriteAllThread takes a non-null window as its sign that it may post,
    // and reads the message after it.
    m_writeAllMessage = message;
    m_writeAllWindow = window;
}

void CServiceThreadContext::SetStatusTarget(HWND window, UINT message)
{
    m_statusMessage = message;
    m_statusWindow = window;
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
    if (IsWriteAllRunning() || !StartCounted(&WriteAllThread, THREAD_PRIORITY_NORMAL))
        return false;
    // StartCounted appends to m_deviceThreads, so the last entry is the thread just started.
    m_lastWriteAll = m_deviceThreads.back().get();
    return true;
}

bool CServiceThreadContext::IsWriteAllRunning() const
{
    return m_lastWriteAll != nullptr && !HasEnded(*m_lastWriteAll);
}

bool CServiceThreadContext::StartStatusPoll()
{
    // Read once, so that both comparisons see the same value. Status threads claim no slot; the
    // running check below limits them.
    const int model = m_modelBit;
    if (model != MODEL_BIT_WIRELESS && model != MODEL_BIT_DOCK)
        return false;
    if (IsStatusPollRunning())
        return false;
    return Start(&StatusPollThread, THREAD_PRIORITY_NORMAL, m_statusThreads);
}

bool CServiceThreadContext::IsStatusPollRunning() const
{
    for (const auto& thread : m_statusThreads)
        if (!HasEnded(*thread))
            return true;
    return false;
}

// The slot is claimed here, on the starting thread, so that a refusal is known to the caller; one atomic step, so
// that no two starts can both take the last slot. The thread gives it back when it ends.
bool CServiceThreadContext::ClaimThreadSlot()
{
    // The test uses the value this increment returned. With three slots taken a fourth start gets
    // 4, is refused and takes its increment back.
    if (++m_threadCount <= kMaxQueuedThreads)
        return true;
    ReleaseThreadSlot();
    return false;
}

bool CServiceThreadContext::StartCounted(AFX_THREADPROC proc, int priority)
{
    if (!ClaimThreadSlot())
        return false;
    if (Start(proc, priority, m_deviceThreads))
        return true;
    ReleaseThreadSlot();
    return false;
}

bool CServiceThreadContext::Start(AFX_THREADPROC proc, int priority, ThreadList& list)
{
    DropEnded(list);
    // Started suspended, and kept in the list before it runs, so that its object outlives it.
    std::unique_ptr<CWinThread> thread(AfxBeginThread(proc, this, priority, 0, CREATE_SUSPENDED));
    if (!thread)
        return false;
    // Must be set before the thread runs: an MFC thread object otherwise deletes itself at its
    // end, and the list would delete it again.
    thread->m_bAutoDelete = false;
    list.push_back(std::move(thread));
    list.back()->ResumeThread();
    return true;
}

void CServiceThreadContext::DropEnded(ThreadList& list)
{
    std::erase_if(list, [this](const std::unique_ptr<CWinThread>& thread) {
        if (!HasEnded(*thread))
            return false;
        // Cleared before the erase frees the object, because IsWriteAllRunning would otherwise
        // read a freed thread.
        if (thread.get() == m_lastWriteAll)
            m_lastWriteAll = nullptr;
        return true;
    });
}

bool CServiceThreadContext::WaitForThreads(DWORD timeoutMs)
{
    const ULONGLONG start = GetTickCount64();
    for (ThreadList* list : {&m_deviceThreads, &m_statusThreads}) {
        for (const auto& thread : *list) {
            DWORD wait = timeoutMs;
            if (timeoutMs != INFINITE) {
                const ULONGLONG spent = GetTickCount64() - start;
                // The time-out is one budget for both lists: of 2000 ms with 1500 spent, the next
                // thread gets 500. Once it is used up the wait is 0, which still accepts a thread
                // that has ended and keeps the unsigned subtraction from wrapping.
                wait = spent >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - spent);
            }
            if (WaitForSingleObject(thread->m_hThread, wait) != WAIT_OBJECT_0)
                return false;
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
    // Set after the value, since StoreBatteryReading tests the flag before it takes the lock; the
    // other way round it could store the initial zeros.
    m_batteryReceived = true;
}

bool CServiceThreadContext::StoreBatteryReading()
{
    if (!m_batteryReceived)
        return false;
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
    // Also ends the firmware queries: PollStatus stops asking once this is set.
    m_firmwareReceived = true;
}

bool CServiceThreadContext::GetFirmwareText(CString& out) const
{
    if (!m_firmwareReceived)
        return false;
    CSingleLock lock(&m_lock, true);
    out = m_firmwareText;
    return true;
}
