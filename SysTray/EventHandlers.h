// The tray's own (non-COM) callbacks of the device service's events. The event sinks call them on the thread that
// made the connection, the user-interface thread.
#pragma once
#include <windows.h>

class IDpiEventHandler {
public:
    // x and y: the new sensitivity; dpiMax: the maximum of the device that raised the event (0 when its range could
    // not be read), so that each device's display is scaled by its own range.
    virtual void OnDpiChanged(DWORD x, DWORD y, DWORD dpiMax) = 0;

protected:
    ~IDpiEventHandler() = default;
};

class IProfileEventHandler {
public:
    virtual void OnProfileChanged(DWORD value) = 0;

protected:
    ~IProfileEventHandler() = default;
};

// Note the order: cancelled comes before completed here, after it in the service's event interface. productId: the
// model whose recording it is (the connection's device), so that every step acts on the mouse that raised it.
class IMacroEventHandler {
public:
    virtual void OnRecordingStarted(int productId) = 0;
    virtual void OnRecordingStopped(int productId) = 0;
    virtual void OnRecordingCancelled(int productId) = 0;
    virtual void OnRecordingCompleted(int productId, DWORD notRead, DWORD keyId) = 0;

protected:
    ~IMacroEventHandler() = default;
};

class ILaunchAppEventHandler {
public:
    virtual void OnLaunchApp(DWORD kind, const wchar_t* path) = 0;

protected:
    ~ILaunchAppEventHandler() = default;
};
