#pragma once
// The device side of the program's start, before its main window opens: whether a supported mouse is attached,
// the read of it, and how the device layer's model changes reach the main window.
#include <windows.h>

#include <functional>
#include <memory>

class CDockStartupRead;
class CMouse;
class CWnd;
class IGenDevice;
class IMouseConfig;

// The device object names a model: a supported mouse is attached.
bool HasMouse(IGenDevice& device);

// The device layer tells of every new mouse object on the thread that called it: the main window, when there is
// one, reads the new model on its own thread (a posted message).
void PostModelChange(CMouse* mouse, CWnd* mainWindow);

// The start-up read: a mouse's at once, on the calling thread (the main window reads its keys later); the charging
// dock's on threads of its own (CDockStartupRead) while the program shows its splash.
class CStartupRead {
public:
    // device and config must stay until Stop has answered true.
    CStartupRead(IGenDevice& device, IMouseConfig& config);
    ~CStartupRead();
    CStartupRead(const CStartupRead&) = delete;
    CStartupRead& operator=(const CStartupRead&) = delete;

    // The dock is read behind the splash.
    bool IsDock() const;
    // Starts the read; a mouse's has finished when this returns. closeSplash runs on the dock's read thread once
    // the dock is read and must return once the splash has gone. False when the read could not start.
    bool Start(std::function<void()> closeSplash);
    // The read has finished; false while the dock is still read or waited for.
    bool Finished() const;
    // Asks the dock's threads to end and waits at most timeoutMs; true when none runs any more. A thread still
    // inside the device layer after that keeps what it uses: the device and the configuration must stay.
    bool Stop(DWORD timeoutMs);

private:
    IGenDevice& m_device;
    IMouseConfig& m_config;
    std::unique_ptr<CDockStartupRead> m_dockRead;  // only for the charging dock
};
