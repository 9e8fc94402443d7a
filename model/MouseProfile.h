/*
 * Keeps a profile's button records in a map and its stages in a CDpiStageSet, with the current
 * sensitivity in separate members. The stage methods pass straight through to that set, so its
 * rules decide what happens to a stage number or value. Button records are checked by
 * IsFunctionAllowed, which a derived class such as CMirtProfile supplies.
 */
#pragma once
#include "model/BaseProfile.h"
#include "model/DpiStageSet.h"

// A mouse profile: adds the button assignments, the sensitivity stages and the current sensitivity to the base.
class CMouseProfile : public CBaseProfile {
public:
    bool SetStageCount(uint32_t n) override;
    uint32_t GetStageCount() const override { return m_stages.GetCount(); }
    uint32_t GetEnabledStageCount() const override { return m_stages.GetEnabledCount(); }
    void SetEnabledStageCount(uint32_t n) override { m_stages.SetEnabledCount(n); }
    void SetStageSeparateXY(uint32_t stage, bool separate) override { m_stages.SetSeparateXY(stage, separate); }
    bool GetStageSeparateXY(uint32_t stage) const override { return m_stages.GetSeparateXY(stage); }
    void SetCurrentStage(uint32_t stage) override { m_stages.SetCurrent(stage); }
    uint32_t GetCurrentStage() const override { return m_stages.GetCurrent(); }
    void SetStageDpi(uint32_t stage, uint32_t dpi) override { m_stages.SetValue(stage, &DpiStage::dpi, dpi); }
    uint32_t GetStageDpi(uint32_t stage) const override { return m_stages.GetValue(stage, &DpiStage::dpi); }
    void SetStageDpiX(uint32_t stage, uint32_t dpi) override { m_stages.SetValue(stage, &DpiStage::dpiX, dpi); }
    uint32_t GetStageDpiX(uint32_t stage) const override { return m_stages.GetValue(stage, &DpiStage::dpiX); }
    void SetStageDpiY(uint32_t stage, uint32_t dpi) override { m_stages.SetValue(stage, &DpiStage::dpiY, dpi); }
    uint32_t GetStageDpiY(uint32_t stage) const override { return m_stages.GetValue(stage, &DpiStage::dpiY); }
    // Plain storage: the value is not held to the DPI range, and neither SetCurrentStage nor
    // SetStageDpi updates it.
    void SetCurrentDpi(uint32_t dpi) override { m_currentDpi = dpi; }
    uint32_t GetCurrentDpi() const override { return m_currentDpi; }
    void SetCurrentDpiX(uint32_t dpi) override { m_currentDpiX = dpi; }
    uint32_t GetCurrentDpiX() const override { return m_currentDpiX; }
    void SetCurrentDpiY(uint32_t dpi) override { m_currentDpiY = dpi; }
    uint32_t GetCurrentDpiY() const override { return m_currentDpiY; }
    void SetCurrentSeparateXY(bool separate) override { m_currentSeparateXY = separate; }
    bool GetCurrentSeparateXY() const override { return m_currentSeparateXY; }
    void SetDpiRange(uint32_t min, uint32_t max, uint32_t step) override { m_stages.SetRange(min, max, step); }
    bool GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step) const override;

    void SetDpiOsd(bool on) override { m_dpiOsd = on; }
    bool GetDpiOsd() const override { return m_dpiOsd; }

    bool SetButtonAssignment(int button, const AssignmentRecord& rec) override;
    // operator[] adds a default record for a button that has none, so this read can grow the map
    // and cannot be const.
    void GetButtonAssignment(AssignmentRecord& out, int button) override { out = m_buttonAssignments[button]; }
    bool HasClickButton() const override;
    void SetKeysEnabled(bool on) override { m_keysEnabled = on; }
    bool GetKeysEnabled() const override { return m_keysEnabled; }

protected:
    CMouseProfile() = default;
    explicit CMouseProfile(const wchar_t* name) : CBaseProfile(name) {}
    // Copies the assignments, stages and current values, so a copied profile can be changed
    // without touching the original's.
    CMouseProfile(const CMouseProfile&) = default;

private:
    // Button id -> record. A button without an entry has not been assigned or read yet.
    std::map<int, AssignmentRecord> m_buttonAssignments;
    bool m_dpiOsd = false;
    // Also decides whether HasClickButton looks at the keys.
    bool m_keysEnabled = true;  // whether the thumb-keypad assignments are in force
    CDpiStageSet m_stages;
    // In use now, whatever the stages hold; 0 until set.
    uint32_t m_currentDpi = 0;
    uint32_t m_currentDpiX = 0;
    uint32_t m_currentDpiY = 0;
    bool m_currentSeparateXY = false;
};
