#pragma once
// CMousePicker: finds out which supported model is attached, keeps one CMouse for it and forwards every operation
// to it. When another model turns up (or one where none was), the configuration is read completely from the new
// model before anything else is done, so that a later write cannot delete the new device's profiles.
//
// A model that is not found for a while (an enumeration that failed, or the mouse unplugged and plugged in again)
// is no change when it shows again: its CMouse goes on as long as the configuration holds that model's profiles,
// so that the edits not written yet are written by the next write.
//
// Threads: the user-interface thread and the main window's service threads use the picker at once, and a scan on
// one of them may replace the current CMouse. A CMouse that is replaced is therefore kept (answering false, as its
// model is gone) until the picker goes, so that a call still inside it on another thread never meets a deleted
// object; the current entry is guarded by a lock.
//
// A model change seen by Sync is not read there (Sync may run on any thread, and the full read rebuilds the
// profile list that the window holds pointers to): the callback is told, every Sync is refused until then, and the
// owner of the configuration calls ReadConfig on its own thread.
#include "model/device/IGenDevice.h"
#include "model/device/Mouse.h"
#include "platform/CriticalSection.h"

#include <memory>
#include <vector>

// Told of every new CMouse (null when no supported model remains attached).
using ModelChangeCallback = void (*)(CMouse* mouse, void* context);

class CMousePicker : public IGenDevice {
public:
    // models: rows in order of preference; not owned, they outlive the picker.
    CMousePicker(const ModelDescriptor* models, size_t modelCount, ModelChangeCallback callback, void* context);

    // Enumerates the attached devices; false, with the current model unchanged, when the service cannot be created.
    bool Scan();

    bool ReadConfig(IMouseConfig* config) override;
    void Cleanup() override {}
    bool Sync(IMouseConfig* config, int direction, SyncFlags flags) override;

    bool IsBusy() override { return Mouse() && Mouse()->IsBusy(); }
    bool ImportMacro(const wchar_t* path, IMouseConfig* config) override;
    bool ExportMacro(const wchar_t* path, CMacro* macro) override;
    bool HasMacro(CMacro* macro) override { return Mouse() && Mouse()->HasMacro(macro); }
    bool ImportProfile(const wchar_t* path, IMouseConfig* config) override;
    bool ExportProfile(const wchar_t* path, IMouseProfile* profile) override;
    bool HasProfile(IMouseProfile* profile) override { return Mouse() && Mouse()->HasProfile(profile); }
    bool IsConnected() override { return Mouse() && Mouse()->IsConnected(); }
    bool GetFirmwareVersion(CString& out) override { return Mouse() && Mouse()->GetFirmwareVersion(out); }
    bool GetSecondVersion(CString& out) override { return Mouse() && Mouse()->GetSecondVersion(out); }
    bool IsReady() override { return Mouse() && Mouse()->IsReady(); }
    uint32_t GetProductId() override { return Mouse() ? Mouse()->GetProductId() : 0; }
    const wchar_t* GetModelName() override { return Mouse() ? Mouse()->GetModelName() : nullptr; }
    int GetDeviceProfileCount() override { return Mouse() ? Mouse()->GetDeviceProfileCount() : 0; }
    void AddObserver(HWND window) override
    {
        if (Mouse())
            Mouse()->AddObserver(window);
    }
    void RemoveObserver(HWND window) override
    {
        if (Mouse())
            Mouse()->RemoveObserver(window);
    }
    CProgressMessenger* GetMessenger() override { return Mouse() ? Mouse()->GetMessenger() : nullptr; }
    WriteOutcome TakeWriteOutcome() override { return Mouse() ? Mouse()->TakeWriteOutcome() : WriteOutcome::None; }

    // Waits up to timeoutMs for the writes of every CMouse made; true when none runs any more.
    bool WaitForWrites(DWORD timeoutMs);
    // A CMouse whose write still runs is left to the process exit; the others go.
    ~CMousePicker() override;

private:
    struct Entry {
        const ModelDescriptor* model;
        CMouse* mouse;  // one of m_mice; none until the model is read
    };

    CMouse* Mouse() const;
    Entry* Current() const;
    // Scan: the entry current when the scan ended (entries live as long as the picker), null when the service
    // could not be created or no supported model is attached.
    Entry* ScanForCurrent();
    // A new CMouse for the current model, not read yet; the model's read is pending.
    CMouse* NewMouseForCurrent();
    // Reads the configuration from the current model: completely when it holds another model's profiles.
    bool ReadCurrentModel(IMouseConfig* config, CMouse* mouse);

    mutable CCriticalSection m_lock;              // guards m_current and the entries' mice
    std::vector<std::unique_ptr<CMouse>> m_mice;  // every CMouse made, current or replaced; owned
    std::vector<Entry> m_entries;                 // one per model row, in row order
    Entry* m_current = nullptr;
    const ModelDescriptor* m_readModel = nullptr;  // the model whose profiles the configuration holds; m_lock
    bool m_readPending = false;  // the current model changed and has not been read yet; guarded by m_lock
    ModelChangeCallback m_callback;
    void* m_context;
};
