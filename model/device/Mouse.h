#pragma once
// CMouse: the IGenDevice of one attached supported model. It copies the configuration from the device service
// and back, every step gated by the model's capabilities and, in Sync, by the SyncFlags.
//
// Writes: the calling thread prepares (device profiles the configuration lacks deleted, missing ones created,
// by-name targets resolved and created, new macros created; the new ids go into the live configuration), then a
// copy of the configuration goes to the worker, which runs the write steps (WriteSteps.h) on it. The worker never
// touches the caller's configuration and creates nothing whose id the configuration would need. A preparation
// that cannot create a profile or macro refuses the write.
#include "model/device/BaseDevice.h"
#include "model/device/IGenDevice.h"

class CMouse : public IGenDevice, public CBaseDevice {
public:
    explicit CMouse(const ModelDescriptor* model) : CBaseDevice(model) {}
    ~CMouse() override;

    bool ReadConfig(IMouseConfig* config) override;
    void Cleanup() override {}
    bool IsBusy() override { return CBaseDevice::IsBusy(); }
    bool ImportMacro(const wchar_t* path, IMouseConfig* config) override
    {
        return CBaseDevice::ImportMacro(path, config);
    }
    bool ExportMacro(const wchar_t* path, CMacro* macro) override { return CBaseDevice::ExportMacro(path, macro); }
    bool HasMacro(CMacro* macro) override { return CBaseDevice::HasMacro(macro); }
    bool ImportProfile(const wchar_t* path, IMouseConfig* config) override;
    bool ExportProfile(const wchar_t* path, IMouseProfile* p) override { return CBaseDevice::ExportProfile(path, p); }
    bool HasProfile(IMouseProfile* profile) override { return CBaseDevice::HasProfile(profile); }
    bool Sync(IMouseConfig* config, int direction, SyncFlags flags) override;
    bool IsConnected() override { return CBaseDevice::IsConnected(); }
    // False while the version is unknown (not read, or its read failed).
    bool GetFirmwareVersion(CString& out) override { return GetVersionText(out, false); }
    bool GetSecondVersion(CString& out) override { return GetVersionText(out, true); }
    bool IsReady() override { return CBaseDevice::IsReady(); }
    uint32_t GetProductId() override { return m_pModel->productId; }
    const wchar_t* GetModelName() override { return m_pModel->name; }
    int GetDeviceProfileCount() override { return CBaseDevice::GetDeviceProfileCount(); }
    void AddObserver(HWND window) override { CProgressMessenger::AddObserver(window); }
    void RemoveObserver(HWND window) override { CProgressMessenger::RemoveObserver(window); }
    CProgressMessenger* GetMessenger() override { return this; }
    WriteOutcome TakeWriteOutcome() override { return CBaseDevice::TakeWriteOutcome(); }

    // The full read: the profile list is rebuilt from the device. The first ReadConfig of the program does it;
    // the model picker also does it for a newly attached model.
    bool ReadAll(IMouseConfig* config);

private:
    bool ReadQuick(IMouseConfig* config);
    bool ReadConfigParts(IMouseConfig* config, SyncFlags flags);
    struct WriteJob;
    WorkerOperation PrepareWrite(IMouseConfig* config, SyncFlags flags);
    bool PrepareProfiles(IMouseConfig& config, SyncFlags flags);
    bool WriteConfig(WriteJob& job);
    // The configuration's profile for a profile the service has imported, read from the device; false on any
    // failure (profile is what was added to the configuration, if anything).
    bool AddImportedProfile(IDeviceProfile* device, IMouseConfig& config, IMouseProfile*& profile);
    // Takes back what a failed import added: the configuration's profile and the device's.
    void UndoImport(IProfileManager* manager, IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);
    bool ReadActiveProfileIds();
    bool ReadButtonIds(IDeviceProfile* profile);
    bool Runs(DeviceCapability cap, SyncFlags flags, SyncFlags bit) const
    {
        return (flags & bit) != 0 && HasCapability(cap);
    }

    std::vector<DWORD> m_buttonIds;  // button bits of the device's active profile, ascending
};
