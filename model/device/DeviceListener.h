#pragma once
// CDeviceListener: registers windows for the arrival and removal notifications (WM_DEVICECHANGE) of HID device
// interfaces. One program-wide object, g_deviceListener, lives from start to exit; every registration is removed
// together, by UnregisterAll or at exit. Used on the user-interface thread only.
#include <windows.h>

#include <vector>

// The HID device-interface class, {4D1E55B2-F16F-11CF-88CB-001111000030}.
inline constexpr GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

class CDeviceListener {
public:
    CDeviceListener() = default;
    CDeviceListener(const CDeviceListener&) = delete;
    CDeviceListener& operator=(const CDeviceListener&) = delete;
    virtual ~CDeviceListener();

    // Nothing for a null window; false when the system refuses the registration. The window then receives
    // WM_DEVICECHANGE for every HID interface that arrives or leaves.
    bool Register(HWND window);
    // Every registration, from the last to the first.
    void UnregisterAll();
    size_t GetRegistrationCount() const { return m_handles.size(); }

private:
    std::vector<HDEVNOTIFY> m_handles;  // owned, in registration order
};

extern CDeviceListener g_deviceListener;
