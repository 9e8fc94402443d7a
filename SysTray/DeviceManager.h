// CDeviceManager: the tray's client of the device service, made for one operation and deleted after it.
//
// Construction creates a fresh service instance on the calling thread (COM initialised there) and chooses one
// attached supported device: the wireless mouse before the charging dock before the wired mouse, and among devices
// of one model the lowest service index. Every operation works on that device and returns false, an empty result
// or null without one. Profile names are compared exactly (letter case included). Event connections made here
// hold their own references and outlive the client.
#pragma once
#include "SysTray/EventConnections.h"
#include "model/service/DeviceService.h"
#include "platform/CString.h"
#include "platform/ComPtr.h"

#include <memory>
#include <set>
#include <vector>

// One profile as the tray sees it. The flags are 0 when they could not be read.
struct _Profile_Setting_ {
    CString name;
    CString application;  // linked application (file name with extension), empty when none
    int appLinkEnabled = 0;
    int dpiOsd = 0;
    int profileOsd = 0;
};

// One light setting.
struct CLed {
    int id = 0;
    int on = 0;  // 1 on, else off
    COLORREF colour = 0;
    int brightness = 0;  // percent
    int effect = 0;      // ILedEffect mode
    int onTime = 0;      // ms
    int offTime = 0;     // ms
};

class CDeviceManager {
public:
    CDeviceManager();
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;
    virtual ~CDeviceManager() = default;

    bool IsPresent() const { return static_cast<bool>(m_device); }
    int GetProductId() const { return m_productId; }

    // Profiles, in device order; true when at least one entry / name.
    bool GetAllProfileSettings(std::vector<_Profile_Setting_>& settings);
    bool GetProfileNames(std::vector<CString>& names);
    // True only when both the application and the flags were read.
    bool GetProfileSetting(const CString& name, _Profile_Setting_& setting);
    bool GetActiveProfileName(CString& name);
    // The first profile of exactly this name becomes active.
    bool ActivateProfile(const CString& name);

    // Charging state read and not "no reading".
    bool IsBatteryLevelAvailable();
    bool GetBatteryLevel(int* level);

    // The light of the active profile / of the named profile whose id is led.id; true once the light was found.
    bool SetLed(const CLed& led);
    bool SetProfileLed(const CString& name, const CLed& led);
    bool SetMacroRecordingMode(int mode);
    bool EndMacroRecordingMode() { return SetMacroRecordingMode(kRecordingEnd); }
    // End the recording mode, and when that worked switch the recording light off.
    bool CancelRecordingIndicator();
    // Switch the recording light off.
    bool ClearRecordingIndicator();

    // On-the-fly recording. Begin the recording mode, and when that worked light the recording light steadily.
    bool StartRecordingIndicator();
    // The capture ended and the device waits for the key to put the macro on: the recording light blinks.
    bool ShowRecordingActiveIndicator();
    // "New Macro" and one more than the largest number that follows it in the device's macro names.
    CString GetNextMacroName();
    // A new device macro with that name and those events; false (id unset) when it was not made or its events
    // were refused.
    bool SaveMacro(const CString& name, const std::vector<DeviceMacroEvent>& events, GUID* id);
    // Puts the macro on key keyId of the active profile and activates that profile again, so that the device
    // takes it; false when any of that failed.
    bool AssignMacroToButton(const GUID* macroId, int notRead, int keyId);
    // Ends the recording mode, switches the light off, and saves the events under the next free name on key keyId.
    // The macro is kept even when the light could not be set (a model without the recording light).
    bool FinishRecording(const std::vector<DeviceMacroEvent>& events, int notRead, int keyId);

    // Scans every attached supported device; the connection factories below need it.
    void CollectAttachedDevices();
    bool IsAttached(int productId) const { return m_attached.count(productId) != 0; }
    // Connections on the attached device of that product (null when it is not attached or a step fails).
    std::unique_ptr<CDpiEventConnection> CreateDpiConnection(int productId, IDpiEventHandler* handler);
    std::unique_ptr<CProfileEventConnection> CreateProfileConnection(int productId, IProfileEventHandler* handler);
    std::unique_ptr<CLaunchAppEventConnection> CreateLaunchAppConnection(int productId,
                                                                         ILaunchAppEventHandler* handler);
    std::unique_ptr<CMacroEventConnection> CreateMacroConnection(int productId, IMacroEventHandler* handler);

private:
    // Every attached device of that product, in service order.
    std::vector<ComPtr<IDevice>> DevicesOf(int productId) const;
    ComPtr<IDevice> AttachedDevice(int productId) const;
    bool FindProfile(const CString& name, ComPtr<IDeviceProfile>& profile) const;
    bool FindMacro(const GUID& id, ComPtr<IDeviceMacro>& macro) const;

    int m_productId = 0;
    ComPtr<IDeviceService> m_service;
    ComPtr<IDevice> m_device;
    ComPtr<IProfileManager> m_profiles;
    std::set<int> m_attached;  // filled only by CollectAttachedDevices
};
