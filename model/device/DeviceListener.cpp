/*
 * Keeps the system's notification handles for windows that want to hear of HID interfaces coming
 * and going. Register adds a handle for each successful call, and UnregisterAll, also run by the
 * destructor, gives them all back.
 */
#include "model/device/DeviceListener.h"

#include "platform/Log.h"

#include <dbt.h>

CDeviceListener g_deviceListener;

CDeviceListener::~CDeviceListener()
{
    UnregisterAll();
}

bool CDeviceListener::Register(HWND window)
{
    if (!window)
        return false;
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kHidInterfaceClass;
    HDEVNOTIFY handle = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    if (!handle) {
        LogMessage(L"RegisterDeviceNotificationW failed: %lu", GetLastError());
        return false;
    }
    // Only valid handles are stored, so UnregisterAll needs no test.
    m_handles.push_back(handle);
    return true;
}

void CDeviceListener::UnregisterAll()
{
    while (!m_handles.empty()) {
        UnregisterDeviceNotification(m_handles.back());
        m_handles.pop_back();
    }
}
