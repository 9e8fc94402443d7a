// The three service threads of the main window. Each holds the device mutex for all of its work with the device
// service and initialises COM (apartment) for itself; a lighting or write-all thread gives back the slot of the
// thread count that its start claimed, last.
#include "model/device/IGenDevice.h"
#include "model/device/ServiceAccess.h"
#include "model/device/ServiceDevice.h"
#include "model/device/ServiceThreadContext.h"
#include "model/service/DeviceTable.h"
#include "platform/ComInitGuard.h"
#include "platform/SingleLock.h"

#include <optional>

namespace {

constexpr DWORD kIdlePollMs = 100;

int32_t ToConfigChargingState(DWORD state)
{
    return static_cast<int32_t>(state == kOnBattery || state == kCharging ? state : DWORD{kNoBatteryReading});
}

// Both values, or none.
std::optional<BatteryReading> ReadBatteryStatus(IPowerStatus* power)
{
    DWORD state = 0;
    DWORD level = 0;
    if (FAILED(power->GetChargingState(&state)) || FAILED(power->GetBatteryLevel(&level)))
        return std::nullopt;
    return BatteryReading{level, ToConfigChargingState(state)};
}

// "%d.%02d"; none while the device reports 0.0 (the dock's wireless link is not up yet).
std::optional<CString> ReadFirmwareText(const ComPtr<IDevice>& device)
{
    ComPtr<IFirmwareVersion> firmware;
    BYTE major = 0, minor = 0, third = 0, fourth = 0;
    if (FAILED(device.As(firmware)) || FAILED(firmware->GetVersion(&major, &minor, &third, &fourth)))
        return std::nullopt;
    if (major == 0 && minor == 0)
        return std::nullopt;
    CString text;
    text.Format(L"%d.%02d", major, minor);
    return text;
}

}  // namespace

UINT CServiceThreadContext::LightingApplyThread(void* param)
{
    auto* context = static_cast<CServiceThreadContext*>(param);
    {
        CSingleLock lock(&context->m_deviceMutex, true);
        CComInitGuard com;
        // Read under the mutex: a thread that waited sends the newest lights asked for.
        if (com.Succeeded())
            (void)ApplyLightsToDevice(context->RequestedLights());
    }
    context->ReleaseThreadSlot();
    return 1;
}

UINT CServiceThreadContext::WriteAllThread(void* param)
{
    auto* context = static_cast<CServiceThreadContext*>(param);
    bool handedBack = false;
    {
        CSingleLock lock(&context->m_deviceMutex, true);
        // Only the device layer's state is asked here: the write itself, with its preparation on the
        // configuration, runs on the window's thread.
        const ULONGLONG start = GetTickCount64();
        bool busy = context->m_device->IsBusy();
        for (; busy && GetTickCount64() - start < kWriteAllWaitMs; busy = context->m_device->IsBusy())
            Sleep(kIdlePollMs);
        HWND window = context->m_writeAllWindow;
        handedBack = !busy && window != nullptr && PostMessageW(window, context->m_writeAllMessage, 0, 0);
    }
    if (!handedBack)
        context->m_writeAllFailed = true;
    context->ReleaseThreadSlot();
    return handedBack ? 1 : 0;
}

UINT CServiceThreadContext::StatusPollThread(void* param)
{
    auto* context = static_cast<CServiceThreadContext*>(param);
    CSingleLock lock(&context->m_deviceMutex, true);
    CComInitGuard com;
    if (com.Succeeded())
        context->PollStatus();
    return 0;
}

void CServiceThreadContext::PollStatus()
{
    using namespace DeviceTable;
    const uint32_t productId = m_modelBit == MODEL_BIT_WIRELESS ? kWirelessMouseProductId : kChargingDockProductId;
    ComPtr<IDevice> device = FindServiceDevice(productId);
    ComPtr<IPowerStatus> power;
    if (!GetFeature(device.Get(), power))
        return;
    bool delivered = false;
    if (auto battery = ReadBatteryStatus(power.Get())) {
        PublishBattery(*battery);
        delivered = true;
    }
    if (!m_firmwareReceived) {
        if (auto firmware = ReadFirmwareText(device)) {
            PublishFirmware(*firmware);
            delivered = true;
        }
    }
    HWND window = m_statusWindow;
    if (delivered && window != nullptr)
        (void)PostMessageW(window, m_statusMessage, 0, 0);
}
