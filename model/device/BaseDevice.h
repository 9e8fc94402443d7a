#pragma once
// CBaseDevice: the connection to the device service for one model. Every operation connects (a fresh service
// instance, the attached device of this model), works and disconnects; a held connection refuses every other
// operation, which is what makes the device layer run one operation at a time. Writes run on a worker thread
// that uses the connection the calling thread opened (the service is in-process and free-threaded).
//
// States: idle (nothing held); a synchronous operation (held on the calling thread); a worker running (held, busy,
// from RunOnWorker until 500 ms after the write ended). The write's outcome is kept from its end until taken.
//
// Destruction: the worker uses this object until its completion step. Whoever deletes a device object asks
// WaitForWorker first; an object whose worker does not end in time is left to the process exit, never deleted
// under its worker.
#include "gui/base/ProgressMessenger.h"
#include "model/device/DeviceCodes.h"
#include "model/device/IGenDevice.h"
#include "model/service/DeviceService.h"
#include "platform/CString.h"
#include "platform/ComPtr.h"
#include "platform/CriticalSection.h"
#include "platform/Handle.h"

#include <atomic>
#include <functional>
#include <vector>

class IMouseConfig;
class IMouseProfile;
class CMacro;

class CBaseDevice : public CProgressMessenger {
public:
    // What the worker runs; it owns whatever it needs (the configuration copy it writes).
    using WorkerOperation = std::function<bool()>;

    // How long the device stays held after the worker's write, so that the device settles before the next
    // operation.
    static constexpr DWORD kWorkerSettleMs = 500;
    // How long destruction waits for a running worker.
    static constexpr DWORD kWorkerEndWaitMs = 7500;

    explicit CBaseDevice(const ModelDescriptor* model) : m_pModel(model) {}
    CBaseDevice(const CBaseDevice&) = delete;
    CBaseDevice& operator=(const CBaseDevice&) = delete;
    virtual ~CBaseDevice();

    const ModelDescriptor* GetModel() const { return m_pModel; }
    // Waits up to timeoutMs for a running worker; true when none runs (any more).
    bool WaitForWorker(DWORD timeoutMs);

protected:
    // The short operations: each connects, works and disconnects; false (0) when the connection is refused.
    bool IsReady();
    int GetDeviceProfileCount();
    bool HasProfile(IMouseProfile* profile);
    bool ExportProfile(const wchar_t* path, IMouseProfile* profile);
    bool HasMacro(CMacro* macro);
    bool ExportMacro(const wchar_t* path, CMacro* macro);
    bool ImportMacro(const wchar_t* path, IMouseConfig* config);

    bool IsBusy() const { return m_busy; }
    bool IsConnected() const { return m_connected; }

    // False at once when a connection is held (by any thread); the held one stays untouched.
    [[nodiscard]] bool Connect();
    void Disconnect();

    // Connect and Disconnect around one scope.
    class CConnectionScope {
    public:
        explicit CConnectionScope(CBaseDevice& device) : m_device(device), m_connected(device.Connect()) {}
        CConnectionScope(const CConnectionScope&) = delete;
        CConnectionScope& operator=(const CConnectionScope&) = delete;
        ~CConnectionScope()
        {
            if (m_connected)
                m_device.Disconnect();
        }
        explicit operator bool() const { return m_connected; }

    private:
        CBaseDevice& m_device;
        bool m_connected;
    };

    bool RunNow(const std::function<bool()>& operation);
    // Connects, runs prepare on the calling thread with the device held, and starts the worker on the operation
    // prepare returns. False when a worker runs, the connection is refused, prepare fails (returns no operation)
    // or no thread can be made.
    bool RunOnWorker(const std::function<WorkerOperation()>& prepare);
    WriteOutcome TakeWriteOutcome() { return m_writeOutcome.exchange(WriteOutcome::None); }

    bool ReadVersions();
    void SetVersionText(const CString& text);
    // false while the text is unknown
    bool GetVersionText(CString& out, bool second) const;
    bool ReadKeyIds(IDeviceProfile* profile);

    bool HasCapability(DeviceCapability cap) const { return m_pModel->HasCapability(cap); }

    ComPtr<IDeviceService> m_pService;  // held only while an operation runs
    ComPtr<IDevice> m_pDevice;          // the device of this model, held only while an operation runs
    const ModelDescriptor* m_pModel;    // not owned; a row of the model table
    std::atomic<bool> m_connected{false};
    // The version texts are written by the reading thread and read by any: under m_versionLock. Empty while
    // unknown (never a made-up "0.00").
    mutable CCriticalSection m_versionLock;
    CString m_versionText;
    CString m_secondVersionText;
    std::vector<DWORD> m_keyIds;  // device key ids of the active profile

private:
    struct WorkerJob;
    static DWORD WINAPI WorkerThreadProc(void* param);
    void OnWorkerDone();
    bool FindModelDevice();
    // The configuration's macro for a macro the service has imported; false (nothing added) on any failure.
    static bool AddImportedMacro(IDeviceMacro* imported, const wchar_t* path, IMouseConfig& config);

    std::atomic<bool> m_held{false};  // claimed by Connect, released by Disconnect
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_workerRunning{false};
    std::atomic<WriteOutcome> m_writeOutcome{WriteOutcome::None};
    CHandle m_hWorker;  // the last worker's thread, closed by the next start or on destruction
};
