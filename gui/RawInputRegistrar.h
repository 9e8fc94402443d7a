// The one object through which raw keyboard and mouse input is registered for a window. One registration is in
// force at a time: the window that registered keeps the input until Unregister, and a second Register is refused
// until then. Callers add their usages, register, and unregister when they stop listening.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

constexpr uint16_t RAWINPUT_USAGE_MOUSE = 2;  // usage page 1 (generic desktop)
constexpr uint16_t RAWINPUT_USAGE_KEYBOARD = 6;

class CRawInputRegistrar {
public:
    CRawInputRegistrar() = default;
    CRawInputRegistrar(const CRawInputRegistrar&) = delete;
    CRawInputRegistrar& operator=(const CRawInputRegistrar&) = delete;
    ~CRawInputRegistrar();

    // False when the usage is already listed.
    bool AddUsage(uint16_t usage);
    // Refused (false, nothing changes) while registered, while a device array from a failed registration is
    // still held, for a null window or with no usage. The keyboard is registered without legacy messages, so no
    // WM_KEYDOWN/WM_CHAR reaches the program while it is registered.
    [[nodiscard]] bool Register(HWND hwnd);
    // Removes the registration (when a device array is held), empties the usage list and clears the state.
    void Unregister();
    // Unregister, but only when hwnd is the target of the registration in force (or of a failed one whose device
    // array is still held): a window that was refused must not cancel the holder's registration.
    void UnregisterIfHeldBy(HWND hwnd);

    bool IsRegistered() const { return m_registered; }

private:
    std::vector<uint16_t> m_usages;
    std::vector<RAWINPUTDEVICE> m_devices;  // empty unless Register built it
    bool m_registered = false;
};

extern CRawInputRegistrar g_rawInputRegistrar;
