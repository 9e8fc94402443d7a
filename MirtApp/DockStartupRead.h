// The start-up read of the charging-dock model, which runs while the splash shows: the read itself, then a wait
// until the dock reports ready or its firmware version becomes known (asked for by a second thread).
//
// Both threads end when asked (Stop): the user may close the splash before the dock is ready, and the program
// then ends without waiting for a device that never answers. Nothing is suspended or killed.
#pragma once

#include "platform/Event.h"
#include "platform/WinThread.h"

#include <atomic>
#include <functional>
#include <memory>

class IGenDevice;
class IMouseConfig;

class CDockStartupRead {
public:
    // Waits until the dock's firmware version is known (true) or stop is signalled or the version cannot be
    // asked for (false). Runs on its own thread, with COM initialised.
    using FirmwareWait = std::function<bool(HANDLE stop)>;

    // closeSplash runs on the read thread once the read is done; it must return once the splash has gone.
    CDockStartupRead(IGenDevice* device, IMouseConfig* config, std::function<void()> closeSplash,
                     FirmwareWait firmwareWait);
    CDockStartupRead(const CDockStartupRead&) = delete;
    CDockStartupRead& operator=(const CDockStartupRead&) = delete;
    // Stops and waits for both threads (see Stop); call Stop first when a bounded wait matters.
    ~CDockStartupRead();

    bool Start();
    // True once the read has finished and the thread has asked the splash to close; false while it still reads
    // or waits (the splash was closed by the user then).
    bool Finished() const { return m_finished; }
    // Asks both threads to end and waits at most timeoutMs for them; true when none runs any more.
    bool Stop(DWORD timeoutMs);

private:
    static UINT StartupReadThread(void* self);
    static UINT FirmwarePollThread(void* self);
    void ReadAndWait();
    // False when stopped while the device layer was busy.
    bool WaitWhileBusy();
    bool StartThread(std::unique_ptr<CWinThread>& slot, AFX_THREADPROC proc);

    IGenDevice* m_device;
    IMouseConfig* m_config;
    std::function<void()> m_closeSplash;
    FirmwareWait m_firmwareWait;
    CEvent m_firmwareKnown;      // auto-reset, set by the poll thread
    CEvent m_stop{false, true};  // manual reset: both threads end
    std::unique_ptr<CWinThread> m_readThread;
    std::unique_ptr<CWinThread> m_pollThread;  // started by the read thread
    std::atomic<bool> m_finished{false};
};

// The real firmware wait: polls the charging dock's IFirmwareVersion through the device service every 100 ms
// until the major or the minor part is not 0.
bool WaitForDockFirmware(HANDLE stop);
