/*
 * Collects usage numbers, turns them into one device array aimed at a window, and hands that array
 * to Windows. The array is kept afterwards as the record of what to undo: Unregister rewrites the
 * same entries as removals.
 */
#include "gui/RawInputRegistrar.h"

#include <algorithm>

CRawInputRegistrar g_rawInputRegistrar;

namespace {

constexpr USHORT kGenericDesktopPage = 1;

bool Apply(std::vector<RAWINPUTDEVICE>& devices)
{
    // The record size is sizeof(RAWINPUTDEVICE): 16 bytes on x64 (a size of 12 fails there).
    return ::RegisterRawInputDevices(devices.data(), static_cast<UINT>(devices.size()), sizeof(RAWINPUTDEVICE)) !=
           FALSE;
}

}  // namespace

CRawInputRegistrar::~CRawInputRegistrar()
{
    Unregister();
}

bool CRawInputRegistrar::AddUsage(uint16_t usage)
{
    if (std::find(m_usages.begin(), m_usages.end(), usage) != m_usages.end())
        return false;
    m_usages.push_back(usage);
    return true;
}

bool CRawInputRegistrar::Register(HWND hwnd)
{
    if (m_registered || !m_devices.empty() || hwnd == nullptr || m_usages.empty())
        return false;
    for (uint16_t usage : m_usages) {
        // RIDEV_INPUTSINK delivers input even while the window is in the background and needs a
        // target window; the mouse keeps its legacy messages.
        DWORD flags = usage == RAWINPUT_USAGE_MOUSE ? RIDEV_INPUTSINK : RIDEV_INPUTSINK | RIDEV_NOLEGACY;
        m_devices.push_back({kGenericDesktopPage, usage, flags, hwnd});
    }
    m_registered = Apply(m_devices);
    return m_registered;
}

void CRawInputRegistrar::Unregister()
{
    if (!m_devices.empty()) {
        for (RAWINPUTDEVICE& device : m_devices) {
            device.dwFlags = RIDEV_REMOVE;
            // Windows rejects RIDEV_REMOVE with a target window set.
            device.hwndTarget = nullptr;
        }
        Apply(m_devices);
        m_devices.clear();
    }
    m_usages.clear();
    m_registered = false;
}

void CRawInputRegistrar::UnregisterIfHeldBy(HWND hwnd)
{
    // Register gives every entry the same target, so the first one speaks for all.
    if (hwnd != nullptr && !m_devices.empty() && m_devices.front().hwndTarget == hwnd)
        Unregister();
}
