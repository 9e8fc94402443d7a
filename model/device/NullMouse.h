#pragma once
// CNullMouse: the device object when no supported mouse can be read. It fills the configuration with twenty
// default profiles, talks to no device and writes nothing; what it cannot do it reports as failure.
#include "gui/base/ProgressMessenger.h"
#include "model/device/IGenDevice.h"
#include "model/ObjectId.h"
#include "platform/CriticalSection.h"

#include <array>
#include <vector>

inline constexpr size_t kNullDeviceKeyCount = 108;
// The keyboard definition's names of the keys the null device gives default assignments.
extern const std::array<const wchar_t*, kNullDeviceKeyCount> g_nullDeviceKeyNames;

inline constexpr uint32_t kNullDeviceProfileCount = 20;

class CNullMouse : public IGenDevice, public CProgressMessenger {
public:
    bool ReadConfig(IMouseConfig* config) override { return BuildDefaults(config); }
    void Cleanup() override { m_keyIds.clear(); }
    bool IsBusy() override { return false; }
    bool ImportMacro(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportMacro(const wchar_t*, CMacro*) override { return false; }
    bool HasMacro(CMacro*) override { return true; }
    bool ImportProfile(const wchar_t*, IMouseConfig*) override { return false; }
    bool ExportProfile(const wchar_t*, IMouseProfile*) override { return false; }
    bool HasProfile(IMouseProfile*) override { return true; }
    // Reports 0 percent to the observers, and writes or reads nothing.
    bool Sync(IMouseConfig* config, int direction, SyncFlags flags) override;
    bool IsConnected() override { return true; }
    bool GetFirmwareVersion(CString& out) override;
    bool GetSecondVersion(CString& out) override { return GetFirmwareVersion(out); }
    bool IsReady() override { return true; }
    uint32_t GetProductId() override { return 0; }
    const wchar_t* GetModelName() override { return L"NullMouse"; }
    int GetDeviceProfileCount() override { return static_cast<int>(kNullDeviceProfileCount); }
    void AddObserver(HWND window) override { CProgressMessenger::AddObserver(window); }
    void RemoveObserver(HWND window) override { CProgressMessenger::RemoveObserver(window); }
    CProgressMessenger* GetMessenger() override { return this; }

    // Twenty profiles "PROFILE01".."PROFILE20" with fixed ids and the default stages, buttons and keys; the
    // device-wide defaults; acceleration on at level 5, polling 500 Hz of 125/500/1000.
    bool BuildDefaults(IMouseConfig* config);

    // The fixed id of null-device profile k (0..19).
    static ObjectId ProfileId(uint32_t k);

private:
    void HashKeyNames();

    std::vector<int32_t> m_keyIds;
    CCriticalSection m_sendLock;  // held while a progress message is sent
};
