#pragma once
// CServiceThreadContext: what the main window shares with its three service threads, and the threads themselves.
// - The lighting thread sends the current profile's lights to the device at once (the lighting page's preview).
// - The write-all thread waits until the device layer is idle and then hands the write back to the window (a posted
//   message): the write's preparation stores new ids into the configuration, which only the window's thread may
//   touch, so the window's thread calls the device layer's write.
// - The status thread reads the battery state and the firmware version of the wireless mouse or the dock.
// All three hold the device mutex for their work with the device service, so they run one after another; the
// main window takes the same mutex around its own keys read. Each thread initialises COM for itself and makes its
// own service objects; nothing COM crosses between threads.
//
// Threads: the constructor, the Start members, WaitForThreads, StoreBatteryReading and the destructor are called
// on one thread, the window's. The other members may be called from any thread.
//
// Lifetime: the context keeps every thread it started. Its owner ends it with Release, which waits a limited time
// and, when a thread still runs (a service call that never returns), leaves the context to the process exit
// instead of freeing it under the thread; config and device must then stay too (AnyLeftRunning).
#include "model/device/LightPreview.h"
#include "platform/CString.h"
#include "platform/CriticalSection.h"
#include "platform/Mutex.h"
#include "platform/WinThread.h"

#include <atomic>
#include <memory>
#include <vector>

class IGenDevice;
class IMouseConfig;

// The main window's model bit, from the device's product id.
enum ModelBit : int {
    MODEL_BIT_NONE = 0,
    MODEL_BIT_WIRELESS = 1,
    MODEL_BIT_DOCK = 2,
    MODEL_BIT_WIRED = 4
};

// A battery reading as the configuration stores it: charging state 0 on battery, 1 charging, 2 anything else.
struct BatteryReading {
    uint32_t level = 0;
    int32_t chargingState = 0;
};

class CServiceThreadContext {
public:
    // Lighting and write-all threads that may wait for or hold the device mutex at one time.
    static constexpr int kMaxQueuedThreads = 3;
    // How long the destructor waits for threads that Release has not seen end.
    static constexpr DWORD kThreadEndWaitMs = 2000;

    // config and device: not owned.
    CServiceThreadContext(IMouseConfig* config, IGenDevice* device) : m_config(config), m_device(device) {}
    CServiceThreadContext(const CServiceThreadContext&) = delete;
    CServiceThreadContext& operator=(const CServiceThreadContext&) = delete;
    ~CServiceThreadContext();

    void SetModelBit(int bit) { m_modelBit = bit; }
    int GetModelBit() const { return m_modelBit; }
    CMutex& GetDeviceMutex() { return m_deviceMutex; }

    // The lights the next lighting thread sends are the current profile's, read now: a thread that waits behind
    // others sends the newest lights asked for, also those of a start that was refused. Started at the highest
    // priority. False when kMaxQueuedThreads lighting and write-all threads already wait or run, or no thread
    // could be made.
    bool StartLightingApply();
    // The window that the write-all thread tells, by posting message, that the device layer is idle.
    void SetWriteAllTarget(HWND window, UINT message);
    // Waits (at most kWriteAllWaitMs) until the device layer is idle, then posts the write-all message. False
    // as for the lighting thread, and while a write-all thread still runs: one write at a time. A thread that
    // could not post is reported by TakeWriteAllFailure.
    bool StartWriteAll();
    bool IsWriteAllRunning() const;
    static constexpr DWORD kWriteAllWaitMs = 30000;
    // The window that a status run tells, by posting message, that it delivered a battery reading or the firmware
    // version, so that the window shows them at once instead of at its next status tick.
    void SetStatusTarget(HWND window, UINT message);
    // False for a model without a battery (wired mouse, none) and while the last status thread still runs.
    bool StartStatusPoll();
    bool IsStatusPollRunning() const;

    // Lighting and write-all threads that wait or run.
    int GetThreadCount() const { return m_threadCount; }
    // True once, after a write-all thread could not hand its write back (the device layer stayed busy, or the
    // window was gone).
    bool TakeWriteAllFailure() { return m_writeAllFailed.exchange(false); }

    // Set once the status thread has delivered a battery reading; the flag is never cleared.
    bool BatteryReceived() const { return m_batteryReceived; }
    // Stores the newest battery reading in the configuration; false (nothing stored) while there is none. The
    // status thread never touches the configuration, which the window's thread edits without a lock.
    bool StoreBatteryReading();
    // Set once the firmware version was read as other than 0.0; until then every status run asks again.
    bool FirmwareReceived() const { return m_firmwareReceived; }
    // The firmware version "%d.%02d"; false while not received.
    bool GetFirmwareText(CString& out) const;

    // Waits up to timeoutMs for every thread started so far; true when all have ended.
    bool WaitForThreads(DWORD timeoutMs);
    // Deletes the context once its threads have ended, waiting at most timeoutMs; a context whose threads still
    // run is left to the process exit (false).
    static bool Release(std::unique_ptr<CServiceThreadContext> context, DWORD timeoutMs);
    // A context was left to the process exit: the configuration and the device it uses must not be freed.
    static bool AnyLeftRunning() { return s_leftRunning; }

private:
    using ThreadList = std::vector<std::unique_ptr<CWinThread>>;

    // The thread procedures; param is the context.
    static UINT LightingApplyThread(void* param);
    static UINT WriteAllThread(void* param);
    static UINT StatusPollThread(void* param);

    // A lighting or write-all thread: a slot of the thread count is claimed first and given back by the thread.
    bool StartCounted(AFX_THREADPROC proc, int priority);
    bool ClaimThreadSlot();
    void ReleaseThreadSlot() { --m_threadCount; }
    // Starts proc on this context and keeps the thread; false when none could be made.
    bool Start(AFX_THREADPROC proc, int priority, ThreadList& list);
    void DropEnded(ThreadList& list);

    void PollStatus();
    void PublishBattery(const BatteryReading& reading);
    void PublishFirmware(const CString& text);
    LightSettings RequestedLights() const;

    IMouseConfig* const m_config;
    IGenDevice* const m_device;
    std::atomic<int> m_modelBit{MODEL_BIT_NONE};
    CMutex m_deviceMutex;
    std::atomic<int> m_threadCount{0};
    std::atomic<bool> m_writeAllFailed{false};
    std::atomic<bool> m_batteryReceived{false};
    std::atomic<bool> m_firmwareReceived{false};

    mutable CCriticalSection m_lock;  // guards the three values below
    LightSettings m_requestedLights;
    BatteryReading m_battery;
    CString m_firmwareText;

    std::atomic<HWND> m_writeAllWindow{nullptr};
    std::atomic<UINT> m_writeAllMessage{0};
    std::atomic<HWND> m_statusWindow{nullptr};
    std::atomic<UINT> m_statusMessage{0};

    ThreadList m_deviceThreads;            // lighting and write-all threads
    CWinThread* m_lastWriteAll = nullptr;  // the newest write-all thread, in m_deviceThreads; null once dropped
    ThreadList m_statusThreads;

    static std::atomic<bool> s_leftRunning;
};
