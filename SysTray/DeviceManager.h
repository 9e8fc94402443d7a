// CDeviceManager: the tray's client of the device service, made for one operation and deleted after it.
//
// Construction creates a fresh service instance on the calling thread (COM initialised there) and chooses one
// attached supported device: the wireless mouse before the charging dock before the wired mouse, or only a device of
// the product asked for; among devices of one model the lowest service index. Every operation works on that device
// and returns false, an empty result or null without one. Profile names are compared exactly (letter case
// included), except by AssignMacroToProfileButton. Event connections made here hold their own references and
// outlive the client.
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
    // productId 0: the first attached supported device in the order above; otherwise the first attached device of
    // that product (none when it is not attached).
    explicit CDeviceManager(int productId = 0);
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
    // Charging state read and "charging".
    bool IsCharging();
    bool GetBatteryLevel(int* level);

    // The light of the active profile / of the named profile whose id is led.id; true once the light was found.
    bool SetLed(const CLed& led);
    bool SetProfileLed(const CString& name, const CLed& led);
    bool SetMacroRecordingMode(int mode);
    bool BeginMacroRecordingMode() { return SetMacroRecordingMode(kRecordingBegin); }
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
    // A new device macro with that name and those events. False when it could not be made whole (its name or
    // events refused, say): then no macro is left behind.
    bool SaveMacro(const CString& name, const std::vector<DeviceMacroEvent>& events, GUID* id);
    // Puts the macro on key keyId of the active profile and activates that profile again, so that the device
    // takes it; false when any of that failed.
    bool AssignMacroToButton(const GUID* macroId, int notRead, int keyId);
    // The same on the profile of that name in any letter case (the first in device order), without activating it.
    bool AssignMacroToProfileButton(const CString& profileName, const GUID* macroId, int notRead, int keyId);
    // Ends the recording mode, switches the light off, and saves the events as a new macro under the next free
    // name on key keyId of the active profile, which is activated again; a model without the recording light keeps
    // its macro too. False when the recording was lost: a macro the device or the key refused is deleted again and
    // the key keeps what it had. No events save nothing and leave the key as it was, which is no failure.
    bool FinishRecording(const std::vector<DeviceMacroEvent>& events, int notRead, int keyId);

    // Writers of the named profile's link and display settings. The application is a file name of at most 127
    // characters (a longer one is refused and nothing is written); the flags are written one bit at a time, each
    // only when the one before was taken.
    bool SetProfileApplication(const CString& name, const CString& path);
    bool SetProfileAppLinkEnabled(const CString& name, int flag);
    bool SetProfileFlags(const CString& name, int appLink, int dpiOsd, int profileOsd);

    // Scans every attached supported device; the connection factories below need it.
    void CollectAttachedDevices();
    bool IsAttached(int productId) const { return m_attached.count(productId) != 0; }
    // Connections on the attached device of that product (null when it is not attached or a step fails).
    std::unique_ptr<CDpiEventConnection> CreateDpiConnection(int productId, IDpiEventHandler* handler);
    std::unique_ptr<CProfileEventConnection> CreateProfileConnection(int productId, IProfileEventHandler* handler);
    std::unique_ptr<CLaunchAppEventConnection> CreateLaunchAppConnection(int productId,
                                                                         ILaunchAppEventHandler* handler);
    std::unique_ptr<CMacroEventConnection> CreateMacroConnection(int productId, IMacroEventHandler* handler);
    // The same on the chosen device (no scan needed).
    std::unique_ptr<CDpiEventConnection> CreateDpiConnection(IDpiEventHandler* handler);
    std::unique_ptr<CProfileEventConnection> CreateProfileConnection(IProfileEventHandler* handler);
    std::unique_ptr<CLaunchAppEventConnection> CreateLaunchAppConnection(ILaunchAppEventHandler* handler);
    std::unique_ptr<CMacroEventConnection> CreateMacroConnection(IMacroEventHandler* handler);

private:
    enum class NameMatch {
        Exact,
        IgnoreCase
    };

    // Every attached device of that product, in service order.
    std::vector<ComPtr<IDevice>> DevicesOf(int productId) const;
    ComPtr<IDevice> AttachedDevice(int productId) const;
    bool FindProfile(const CString& name, ComPtr<IDeviceProfile>& profile, NameMatch match = NameMatch::Exact) const;
    bool GetActiveProfile(ComPtr<IDeviceProfile>& active) const;
    bool FindMacro(const GUID& id, ComPtr<IDeviceMacro>& macro) const;
    bool DeleteMacro(const GUID& id) const;
    // The macro on key keyId of the profile; false when the macro is not on the device or the key refused it.
    bool PutMacroOnKey(IDeviceProfile* profile, const GUID& macroId, int keyId) const;
    bool WriteFlag(const CString& name, WORD mask, int value);

    int m_productId = 0;
    ComPtr<IDeviceService> m_service;
    ComPtr<IDevice> m_device;
    ComPtr<IProfileManager> m_profiles;
    std::set<int> m_attached;  // filled only by CollectAttachedDevices
};
