// The start-up read of the charging-dock model, which runs while the splash shows: the read itself, then a wait
// until the dock reports ready or its firmware version becomes known (asked for by a second thread).
//
// Both threads end when asked (Stop): the user may close the splash before the dock is ready, and the program
// then ends without waiting for a device that never answers. Nothing is suspended or killed. What the threads use
// of this object is theirs while they run, so the object may go before they end; the device and the configuration
// they are given must stay until Stop has answered true.
#pragma once

#include "platform/Handle.h"

#include <functional>
#include <memory>

class IGenDevice;
class IMouseConfig;

class CDockStartupRead {
public:
    // How long the destructor waits for threads that are still running.
    static constexpr DWORD kStopWaitMs = 5000;

    // Waits until the dock's firmware version is known (true) or stop is signalled or the version cannot be
    // asked for (false). Runs on its own thread, with COM initialised.
    using FirmwareWait = std::function<bool(HANDLE stop)>;

    // closeSplash runs on the read thread once the read is done; it must return once the splash has gone. An empty
    // firmwareWait, like a firmware thread that cannot start, leaves the dock's readiness alone to end the wait.
    CDockStartupRead(IGenDevice* device, IMouseConfig* config, std::function<void()> closeSplash,
                     FirmwareWait firmwareWait);
    CDockStartupRead(const CDockStartupRead&) = delete;
    CDockStartupRead& operator=(const CDockStartupRead&) = delete;
    // Stop(kStopWaitMs); threads still running after that keep what they use of this object.
    ~CDockStartupRead();

    bool Start();
    // True once the read has finished and the thread has asked the splash to close; false while it still reads
    // or waits (the splash was closed by the user then).
    bool Finished() const;
    // Asks both threads to end and waits at most timeoutMs for them; true when none runs any more.
    bool Stop(DWORD timeoutMs);

private:
    struct State;
    static void ReadAndWait(const std::shared_ptr<State>& state);
    // False when stopped while the device layer was busy.
    static bool WaitWhileBusy(State& state);

    std::shared_ptr<State> m_state;  // shared with the threads
    CHandle m_readThread;
};

// The real firmware wait: polls the charging dock's IFirmwareVersion through the device service every 100 ms
// until the major or the minor part is not 0.
bool WaitForDockFirmware(HANDLE stop);
