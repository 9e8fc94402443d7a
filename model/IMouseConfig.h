#pragma once
#include "model/IMouseProfile.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMacro;
class CTkApp;

// The whole mouse configuration as every other part of the program sees it: the profiles with the current one,
// the macros, the applications that launch assignments refer to, the APM stages, the special (adaptive-power)
// button records and the device-wide settings.
//
// Profile-level operations take an optional profile P; null means the current profile. Unless said otherwise
// they work on P or the current profile and, with neither, do nothing and return 0, false, an empty text or a
// record of function BF_NONE. Beside the profiles the configuration keeps one device-wide copy of the stage
// values, stage counts, current stage, DPI range and separate-X/Y flag: the stage setters change it after the
// profile, and the stage getters fall back to it when there is no profile (before the first read).
//
// Pointers handed out (profiles, macros, applications) stay valid until the object is deleted through this
// interface, its list is cleared, or the profile is replaced by RenameProfile.
//
// Threads: the configuration has no lock. Several getters insert a default entry for a missing key (assignment
// records, special records, polling rates), so they change the maps: no code on another thread may call any
// operation on the live configuration while the user-interface thread may use it. A worker takes a Clone.
class IMouseConfig {
public:
    // The device holds at most this many profiles; operations that would add one more return null.
    static constexpr uint32_t kMaxProfiles = 20;

    virtual ~IMouseConfig() = default;

    // A deep copy: same profiles (without lighting snapshots), macros, applications, stages and settings, with the
    // same profile current.
    virtual std::unique_ptr<IMouseConfig> Clone() const = 0;

    // Defaults. RestoreDefaults(P) gives P the built-in assignments, stages, lights and flags and then resets the
    // device-wide settings (RestoreDeviceDefaults); with a null P every profile's on-screen-display flag is set
    // instead. Both then unlink P (or the current profile) from its application.
    virtual void RestoreDefaults(IMouseProfile* p) = 0;
    // Polling rate index 1, acceleration off at level 5, reduced brightness 33 %, sleep after 180 s, low-battery
    // threshold 5 % (clamped into the battery range).
    virtual void RestoreDeviceDefaults() = 0;
    virtual void GetDefaultButtonAssignment(AssignmentRecord& out, int button) = 0;
    // Function BF_DEFAULT with the key's default code from the keyboard definition.
    virtual void GetDefaultKeyAssignment(AssignmentRecord& out, int key) = 0;

    // The profile list.
    virtual uint32_t GetProfileCount() const = 0;
    virtual IMouseProfile* GetProfile(uint32_t index) const = 0;  // null when out of range
    // Appends a profile with five stages, the profile-level defaults and the mice's factory lights; device-wide
    // settings are left alone. Names need not be unique: callers test them first.
    virtual IMouseProfile* AddProfile(const wchar_t* name) = 0;
    virtual IMouseProfile* AddProfileCopy(const IMouseProfile* p) = 0;  // same id; null for null
    virtual IMouseProfile* FindProfileById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const = 0;
    // The profile of exactly that name, else the first whose name differs from it only in letter case.
    virtual IMouseProfile* FindProfileByName(const wchar_t* name) const = 0;
    // The duplicate-name test before adding or renaming: letter case counts.
    virtual IMouseProfile* FindProfileByExactName(const wchar_t* name) const = 0;
    // Replaces P by a renamed copy at the same position (current stays current) and returns the copy; P is
    // deleted. Null, and nothing changes, for null P, P not in the list or a name equal to P's (letter case counts).
    virtual IMouseProfile* RenameProfile(IMouseProfile* p, const wchar_t* name) = 0;
    // Appends a copy of P with a zero id and the new name; null for null P or a name equal to P's (exactly).
    virtual IMouseProfile* DuplicateProfile(IMouseProfile* p, const wchar_t* name) = 0;
    virtual void DeleteProfile(IMouseProfile* p) = 0;
    virtual void DeleteAllProfiles() = 0;
    virtual IMouseProfile* GetCurrentProfile() const = 0;
    virtual void SetCurrentProfile(IMouseProfile* p) = 0;  // null: none
    // Which keys the thumb-keypad buttons send (KEYPAD_MODE_DIGIT_ROW or KEYPAD_MODE_KEYPAD): a view setting of the
    // assignment pages, never written to the device.
    virtual int GetKeypadMode() const = 0;
    virtual void SetKeypadMode(int mode) = 0;

    // Profile identity and switching.
    virtual void SetAppPath(IMouseProfile* p, const wchar_t* path) = 0;
    virtual CString GetAppPath(IMouseProfile* p) const = 0;
    virtual void SetAutoSwitch(IMouseProfile* p, bool on) = 0;
    virtual bool GetAutoSwitch(IMouseProfile* p) const = 0;
    virtual void SetProfileOsdAll(bool on) = 0;
    virtual void SetProfileOsd(bool on, IMouseProfile* p) = 0;
    virtual bool GetProfileOsd(IMouseProfile* p) const = 0;
    virtual void SetDpiOsd(bool on, IMouseProfile* p) = 0;
    virtual bool GetDpiOsd(IMouseProfile* p) const = 0;

    // Sensitivity stages. SetStageCount with a null P sets the device-wide count (n above 10 becomes 10); n = 0
    // is refused with false.
    virtual bool SetStageCount(uint32_t n, IMouseProfile* p) = 0;
    virtual uint32_t GetStageCount(IMouseProfile* p) const = 0;
    virtual void SetEnabledStageCount(uint32_t n, IMouseProfile* p) = 0;
    virtual uint32_t GetEnabledStageCount(IMouseProfile* p) const = 0;
    virtual void SetCurrentStage(uint32_t stage, IMouseProfile* p) = 0;
    virtual uint32_t GetCurrentStage(IMouseProfile* p) const = 0;
    virtual void SetStageSeparateXY(uint32_t stage, bool separate, IMouseProfile* p) = 0;
    virtual bool GetStageSeparateXY(uint32_t stage, IMouseProfile* p) const = 0;
    virtual void SetStageDpi(uint32_t stage, uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetStageDpi(uint32_t stage, IMouseProfile* p) const = 0;
    virtual void SetStageDpiX(uint32_t stage, uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetStageDpiX(uint32_t stage, IMouseProfile* p) const = 0;
    virtual void SetStageDpiY(uint32_t stage, uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetStageDpiY(uint32_t stage, IMouseProfile* p) const = 0;
    virtual void SetDpiRange(uint32_t min, uint32_t max, uint32_t step, IMouseProfile* p) = 0;
    virtual bool GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step, IMouseProfile* p) const = 0;
    virtual void SetCurrentSeparateXY(bool separate, IMouseProfile* p) = 0;
    virtual bool GetCurrentSeparateXY(IMouseProfile* p) const = 0;
    virtual void SetCurrentDpi(uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetCurrentDpi(IMouseProfile* p) const = 0;
    virtual void SetCurrentDpiX(uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetCurrentDpiX(IMouseProfile* p) const = 0;
    virtual void SetCurrentDpiY(uint32_t dpi, IMouseProfile* p) = 0;
    virtual uint32_t GetCurrentDpiY(IMouseProfile* p) const = 0;

    // Assignments of P or the current profile.
    virtual bool SetButtonAssignment(int button, const AssignmentRecord& rec, IMouseProfile* p) = 0;
    virtual void GetButtonAssignment(AssignmentRecord& out, int button, IMouseProfile* p) = 0;
    virtual bool HasClickButton(IMouseProfile* p) const = 0;
    virtual bool SetKeyAssignment(int key, const AssignmentRecord& rec, IMouseProfile* p) = 0;
    virtual void GetKeyAssignment(AssignmentRecord& out, int key, IMouseProfile* p) = 0;
    virtual uint32_t GetKeyAssignmentCount(IMouseProfile* p) const = 0;
    virtual void SetKeysEnabled(bool on, IMouseProfile* p) = 0;
    virtual bool GetKeysEnabled(IMouseProfile* p) const = 0;

    // Lights of P or the current profile.
    virtual void SetLedOn(int light, bool on, IMouseProfile* p) = 0;
    virtual bool GetLedOn(int light, IMouseProfile* p) const = 0;
    virtual void SetLedColor(int light, COLORREF color, IMouseProfile* p) = 0;
    virtual COLORREF GetLedColor(int light, IMouseProfile* p) const = 0;
    virtual void SetLedEffect(int light, uint32_t effect, IMouseProfile* p) = 0;
    virtual uint32_t GetLedEffect(int light, IMouseProfile* p) const = 0;
    virtual void SetLedBrightness(int light, uint32_t percent, IMouseProfile* p) = 0;
    virtual uint32_t GetLedBrightness(int light, IMouseProfile* p) const = 0;

    // Special (adaptive-power) button records, kept by the configuration itself: only function BF_SPECIAL is
    // stored; a missing button reads (and keeps) a record of function BF_NONE.
    virtual uint32_t GetSpecialAssignmentCount() const = 0;
    virtual void SetSpecialAssignment(int button, const AssignmentRecord& rec) = 0;
    virtual void GetSpecialAssignment(AssignmentRecord& out, int button) = 0;
    virtual int GetSpecialAssignmentButton(uint32_t index) const = 0;  // ascending; 0 when out of range

    // Macros (names unique ignoring case).
    virtual uint32_t GetMacroCount() const = 0;
    virtual CMacro* AddMacro(const wchar_t* name) = 0;  // null when the name exists
    virtual void DeleteMacro(CMacro* macro) = 0;
    virtual CMacro* FindMacroById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const = 0;
    virtual CMacro* FindMacroByName(const wchar_t* name) const = 0;       // ignoring case
    virtual CMacro* FindMacroByExactName(const wchar_t* name) const = 0;  // letter case counts
    virtual CMacro* GetMacro(uint32_t index) const = 0;

    // Applications (names unique ignoring case).
    virtual uint32_t GetAppCount() const = 0;
    virtual CTkApp* AddApp(const wchar_t* name) = 0;  // null when the name exists
    virtual void RemoveApp(CTkApp* app) = 0;
    virtual CTkApp* FindAppById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const = 0;
    virtual CTkApp* FindAppByName(const wchar_t* name) const = 0;
    virtual CTkApp* GetApp(uint32_t index) const = 0;

    // Device-wide settings; where they take a profile, P is accepted and not used.
    // Polling rate: the rates are the supported report rates in Hz (at most five); the index says which is in use
    // (-1 until set).
    virtual void SetPollingRates(const std::vector<int>& rates) = 0;
    virtual uint32_t GetPollingRateCount() const = 0;
    virtual uint32_t GetPollingRateAt(int index) = 0;  // an index without an entry gets (and keeps) rate 0
    virtual void SetPollingRate(int32_t index, IMouseProfile* p) = 0;
    virtual int32_t GetPollingRate(IMouseProfile* p) const = 0;

    // Acceleration (the level is clamped into the range).
    virtual void SetAccelerationRange(uint32_t min, uint32_t max) = 0;
    virtual uint32_t GetAccelerationMin() const = 0;
    virtual uint32_t GetAccelerationMax() const = 0;
    virtual void SetAccelerationLevel(uint32_t level, IMouseProfile* p) = 0;
    virtual uint32_t GetAccelerationLevel(IMouseProfile* p) const = 0;
    virtual void SetAccelerationEnabled(bool on, IMouseProfile* p) = 0;
    virtual bool GetAccelerationEnabled(IMouseProfile* p) const = 0;

    // APM stages, by index in ascending upper bound.
    virtual uint32_t GetApmStageCount() const = 0;
    virtual bool AddApmStage(int32_t value, int32_t lower, uint32_t upper) = 0;  // false for a used upper bound
    virtual bool SetApmStageValue(uint32_t index, int32_t value) = 0;
    virtual bool GetApmStageValue(uint32_t index, int32_t& value) const = 0;
    virtual bool SetApmStageBounds(uint32_t index, int32_t lower, uint32_t upper) = 0;  // not re-sorted
    virtual bool GetApmStageBounds(uint32_t index, int32_t& lower, uint32_t& upper) const = 0;
    virtual void ClearApmStages() = 0;

    // Battery and power. Level and threshold are clamped into [percent min, percent max], which is
    // 0..1 until InitBatteryRange makes it 0..100.
    virtual void InitBatteryRange() = 0;
    virtual uint32_t GetPercentMin() const = 0;
    virtual uint32_t GetPercentMax() const = 0;
    virtual void SetChargingState(int32_t state) = 0;
    virtual int32_t GetChargingState() const = 0;  // -1 until set
    virtual void SetBatteryLevel(uint32_t percent) = 0;
    virtual uint32_t GetBatteryLevel() const = 0;
    virtual void SetLowBatteryThreshold(uint32_t percent) = 0;
    virtual uint32_t GetLowBatteryThreshold() const = 0;
    virtual void SetSleepTimeout(uint32_t seconds) = 0;
    virtual uint32_t GetSleepTimeout() const = 0;
    virtual void SetReducedBrightness(uint32_t percent) = 0;  // above 100 becomes 100
    virtual uint32_t GetReducedBrightness() const = 0;
};
