// The decisions of the tray's hidden window, as pure functions of their inputs (no window, no device service).
#pragma once
#include "SysTray/DeviceManager.h"
#include "platform/CString.h"

#include <cstdint>
#include <functional>
#include <vector>

// Application-linked switching: the first profile (device order) with the link on whose application is in the
// foreground decides; it is activated only when it is not the active one (exact names), and then shown when its
// profile display flag is set. index is -1 when no profile matches.
struct AppLinkDecision {
    int index = -1;
    bool activate = false;
    bool show = false;
};
AppLinkDecision DecideAppLink(const std::vector<_Profile_Setting_>& settings, const CString& activeName,
                              const std::function<bool(const CString& exe)>& isForeground);

// The sensitivity display for an event: one bar when x equals y, else two (X and Y). Nothing for a value of more
// than 4 digits, or when the device's maximum is unknown (0).
struct DpiOsdRequest {
    int bars = 0;  // 0, 1 or 2
    unsigned levelX = 0, levelY = 0;
    CString textX, textY;
};
DpiOsdRequest MakeDpiOsdRequest(DWORD x, DWORD y, DWORD dpiMax, unsigned segments);

// " : <label> [<level>%]".
CString FormatBatteryText(const CString& label, int level);
// The device name, and for a battery-powered model (not 0, not the wired mouse) the battery text; at most 127
// characters, the tooltip's room.
CString ComposeTooltip(const CString& deviceName, int productId, const CString& batteryText);
inline constexpr int kTooltipChars = 127;

// The battery text is read again at most every 300 s, unless a forced refresh was asked for (start, arrival).
class CBatteryThrottle {
public:
    void Force() { m_force = true; }
    // True (and the time taken as the last refresh) when a refresh is due at now (seconds).
    bool Due(int64_t now);
    // Whether Due(now) would be true, without taking the time.
    bool IsDue(int64_t now) const { return SecondsUntilDue(now) == 0; }
    // 0 when a refresh is due at now, else the seconds until it is.
    int64_t SecondsUntilDue(int64_t now) const { return m_force || now - m_last > 299 ? 0 : m_last + 300 - now; }

private:
    bool m_force = true;
    int64_t m_last = 0;
};

// The supported product whose vendor and product tokens ("VID_xxxx", "PID_xxxx") a device-interface name holds,
// letter case ignored; 0 for another device.
int MatchDeviceInterfaceName(const wchar_t* name);

// WTS session codes: console connect, logon and unlock reconnect; console disconnect, logoff and lock disconnect.
enum class SessionAction {
    None,
    Connect,
    Disconnect
};
SessionAction ClassifySessionChange(WPARAM code);
