/*
 * Keeps the configuration's state in memory and passes most calls straight on to the list that
 * holds the data; the profile list is inherited, the others are members. The battery level and the
 * low-battery threshold are limited when they are written, using the range in force at that
 * moment. InitBatteryRange therefore has to run before either is set, because the initial range
 * ends at 1. The remaining device values are stored and returned, with only the reduced brightness
 * capped.
 */
#pragma once
#include "model/ApmList.h"
#include "model/IMouseConfig.h"
#include "model/MacroList.h"
#include "model/MirtProfile.h"
#include "model/ProfileList.h"
#include "model/TkAppList.h"

#include <map>

// The device-independent part of the configuration: the profile list, the macros, the applications, the special
// button records, the APM stages and the battery and power values.
class CBaseConfig : public IMouseConfig, public CProfileList<CMirtProfile> {
public:
    uint32_t GetSpecialAssignmentCount() const override { return static_cast<uint32_t>(m_special.size()); }
    void SetSpecialAssignment(int button, const AssignmentRecord& rec) override;
    // Asking for a button without an entry inserts a default record (BF_NONE), which is why this
    // getter isn't const. The new entry then counts in GetSpecialAssignmentCount and takes an
    // index in GetSpecialAssignmentButton.
    void GetSpecialAssignment(AssignmentRecord& out, int button) override { out = m_special[button]; }
    int GetSpecialAssignmentButton(uint32_t index) const override;

    uint32_t GetMacroCount() const override { return m_macros.GetCount(); }
    // A new macro starts with an empty event list.
    CMacro* AddMacro(const wchar_t* name) override { return m_macros.Add(name, MacroEventList()); }
    void DeleteMacro(CMacro* macro) override { m_macros.Delete(macro); }
    CMacro* FindMacroById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const override;
    CMacro* FindMacroByName(const wchar_t* name) const override { return m_macros.FindByName(name); }
    CMacro* FindMacroByExactName(const wchar_t* name) const override { return m_macros.FindByExactName(name); }
    CMacro* GetMacro(uint32_t index) const override { return m_macros.GetAt(index); }

    uint32_t GetAppCount() const override { return m_apps.GetCount(); }
    CTkApp* AddApp(const wchar_t* name) override { return m_apps.Add(name); }
    void RemoveApp(CTkApp* app) override { m_apps.Remove(app); }
    CTkApp* FindAppById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const override;
    CTkApp* FindAppByName(const wchar_t* name) const override { return m_apps.FindByName(name); }
    CTkApp* GetApp(uint32_t index) const override { return m_apps.GetAt(index); }

    uint32_t GetApmStageCount() const override { return m_apmStages.GetCount(); }
    bool AddApmStage(int32_t value, int32_t lower, uint32_t upper) override;
    bool SetApmStageValue(uint32_t index, int32_t value) override;
    bool GetApmStageValue(uint32_t index, int32_t& value) const override;
    bool SetApmStageBounds(uint32_t index, int32_t lower, uint32_t upper) override;
    bool GetApmStageBounds(uint32_t index, int32_t& lower, uint32_t& upper) const override;
    void ClearApmStages() override { m_apmStages.DeleteAll(); }

    void InitBatteryRange() override;
    uint32_t GetPercentMin() const override { return m_percentMin; }
    uint32_t GetPercentMax() const override { return m_percentMax; }
    void SetChargingState(int32_t state) override { m_chargingState = state; }
    int32_t GetChargingState() const override { return m_chargingState; }
    // Limited on writing only: a later change of the range doesn't adjust a level already stored.
    void SetBatteryLevel(uint32_t percent) override { m_batteryLevel = ClampPercent(percent); }
    uint32_t GetBatteryLevel() const override { return m_batteryLevel; }
    // Uses the same range as the battery level, so the two values can be compared directly.
    void SetLowBatteryThreshold(uint32_t percent) override { m_lowBatteryThreshold = ClampPercent(percent); }
    uint32_t GetLowBatteryThreshold() const override { return m_lowBatteryThreshold; }
    void SetSleepTimeout(uint32_t seconds) override { m_sleepTimeout = seconds; }
    uint32_t GetSleepTimeout() const override { return m_sleepTimeout; }
    void SetReducedBrightness(uint32_t percent) override;
    uint32_t GetReducedBrightness() const override { return m_reducedBrightness; }

protected:
    // Both constructors are protected, so a configuration is created or copied only as part of a
    // derived class.
    CBaseConfig() = default;
    CBaseConfig(const CBaseConfig&) = default;

private:
    // Expects m_percentMin to be no greater than m_percentMax. With 0..100, 130 becomes 100 and 80
    // stays 80.
    uint32_t ClampPercent(uint32_t percent) const;

    CMacroList m_macros;
    CTkAppList m_apps;
    // Index access follows the ascending button ids, so inserting a lower id shifts the indices of
    // the entries after it.
    std::map<int, AssignmentRecord> m_special;  // button id -> BF_SPECIAL record, filled by the device layer
    CAPMList m_apmStages;
    int32_t m_chargingState = -1;  // the device layer's values; -1 = not set yet
    uint32_t m_percentMin = 0;     // bounds of the battery level and the low-battery threshold
    // Stays 1 until InitBatteryRange sets 100; a level of 80 written before that is stored as 1.
    uint32_t m_percentMax = 1;
    uint32_t m_batteryLevel = 0;
    uint32_t m_lowBatteryThreshold = 0;
    uint32_t m_reducedBrightness = 100;  // light level while brightness is reduced
    uint32_t m_sleepTimeout = 1;         // seconds
};
