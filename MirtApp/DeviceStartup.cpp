#include "MirtApp/DeviceStartup.h"

#include "MirtApp/DockStartupRead.h"
#include "MirtApp/WindowMessages.h"
#include "model/device/IGenDevice.h"
#include "model/service/DeviceTable.h"
#include "platform/Wnd.h"

bool HasMouse(IGenDevice& device)
{
    return device.IsConnected() && device.GetProductId() != 0;
}

void PostModelChange(CMouse* mouse, CWnd* mainWindow)
{
    if (mouse != nullptr && mainWindow != nullptr && mainWindow->GetSafeHwnd())
        mainWindow->PostMessage(UM_DEVICE_MODEL_CHANGED, 0, 0);
}

CStartupRead::CStartupRead(IGenDevice& device, IMouseConfig& config) : m_device(device), m_config(config)
{
}

CStartupRead::~CStartupRead() = default;

bool CStartupRead::IsDock() const
{
    return m_device.GetProductId() == DeviceTable::kChargingDockProductId;
}

bool CStartupRead::Start(std::function<void()> closeSplash)
{
    if (!IsDock()) {
        (void)m_device.Sync(&m_config, SYNC_READ, SYNC_STARTUP_READ);
        return true;
    }
    m_dockRead = std::make_unique<CDockStartupRead>(&m_device, &m_config, std::move(closeSplash), &WaitForDockFirmware);
    return m_dockRead->Start();
}

bool CStartupRead::Finished() const
{
    return !m_dockRead || m_dockRead->Finished();
}

bool CStartupRead::Stop(DWORD timeoutMs)
{
    return !m_dockRead || m_dockRead->Stop(timeoutMs);
}
