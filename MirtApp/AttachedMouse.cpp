#include "MirtApp/AttachedMouse.h"

#include "MirtApp/WindowMessages.h"
#include "model/IMouseConfig.h"
#include "model/IMouseProfile.h"
#include "model/device/IGenDevice.h"
#include "platform/SingleLock.h"

namespace {

// On close, the window waits this long for a write it handed to the device layer, and then this long for its
// service threads (the status, lighting and write-all threads' limits together).
constexpr DWORD kCloseWriteWaitMs = 1500;
constexpr DWORD kCloseThreadsWaitMs = 4000;
constexpr DWORD kBusyPollMs = 50;

// Polls until the device layer is idle; false when it is still busy after timeoutMs.
bool WaitUntilIdle(IGenDevice* device, DWORD timeoutMs)
{
    for (DWORD waited = 0; device->IsBusy(); waited += kBusyPollMs) {
        if (waited >= timeoutMs)
            return false;
        Sleep(kBusyPollMs);
    }
    return true;
}

}  // namespace

CAttachedMouse::CAttachedMouse(IGenDevice** device, IMouseConfig* config)
    : m_device(device), m_config(config), m_serviceThreads(std::make_unique<CServiceThreadContext>(config, *device))
{
}

CAttachedMouse::~CAttachedMouse()
{
    // A write handed to the device layer at close (OK) runs on its worker: give it the time to finish.
    if (IGenDevice* device = Device())
        (void)WaitUntilIdle(device, kCloseWriteWaitMs);
    // A thread inside a service call that never returns keeps the context (and what it uses) to the exit.
    (void)CServiceThreadContext::Release(std::move(m_serviceThreads), kCloseThreadsWaitMs);
}

void CAttachedMouse::ReportTo(HWND window)
{
    m_serviceThreads->SetWriteAllTarget(window, window ? UM_WRITE_ALL_READY : 0);
    m_serviceThreads->SetStatusTarget(window, window ? UM_STATUS_READ : 0);
}

bool CAttachedMouse::ReadDevice(IGenDevice& device)
{
    bool read = false;
    {
        // The lights too: the snapshot that Cancel puts back must be what the device holds, never a default.
        CSingleLock lock(&m_serviceThreads->GetDeviceMutex());
        if (lock.Lock(INFINITE))
            read = device.Sync(m_config, SYNC_READ, SYNC_KEYS | SYNC_LIGHTS);
    }
    TakeModel(device);
    return read;
}

bool CAttachedMouse::ReadChangedModel(IGenDevice& device)
{
    if (!device.ReadConfig(m_config))
        return false;
    TakeModel(device);
    return true;
}

void CAttachedMouse::EnsureCurrentProfile()
{
    if (m_config->GetCurrentProfile() == nullptr)
        m_config->SetCurrentProfile(m_config->GetProfile(0));
}

void CAttachedMouse::RestoreDefaults(IMouseProfile& profile)
{
    m_config->RestoreDefaults(&profile);
    if (m_modelBit == MODEL_BIT_WIRELESS || m_modelBit == MODEL_BIT_DOCK)
        m_config->SetPollingRate(0, &profile);
    else if (m_modelBit == MODEL_BIT_WIRED)
        m_config->SetPollingRate(1, &profile);
    // The profile's lighting edits not yet applied are its defaults now: the next write must not put the older
    // edits back.
    profile.StoreLightingSnapshot1();
}

void CAttachedMouse::TakeModel(IGenDevice& device)
{
    m_modelBit = ModelBitOfProduct(device.GetProductId());
    m_serviceThreads->SetModelBit(m_modelBit);
}
