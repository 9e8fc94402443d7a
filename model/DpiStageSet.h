#pragma once
#include "model/ProfileRecords.h"

#include <cstdint>
#include <vector>

// A set of sensitivity stages with its DPI range, the number of stages in use and the current stage. Profiles
// keep one each, and the configuration keeps one device-wide copy; both resolve stage numbers the same way:
// numbers count from 1, a number above the count addresses the last stage and 0 the first. A set without stages
// ignores stage writes and reads stage values as 0.
class CDpiStageSet {
public:
    static constexpr uint32_t kMaxStages = 10;

    // Replaces the stages by n zeroed ones (n brought into 1..kMaxStages); the enabled count is kept.
    void Resize(uint32_t n);
    uint32_t GetCount() const { return static_cast<uint32_t>(m_stages.size()); }
    const DpiStage& At(uint32_t index) const { return m_stages[index]; }  // 0-based, index < GetCount()

    void SetEnabledCount(uint32_t n);
    uint32_t GetEnabledCount() const { return m_enabledCount; }

    // n at or above the count selects the last stage, 0 selects none (read back as 0).
    void SetCurrent(uint32_t n);
    uint32_t GetCurrent() const { return static_cast<uint32_t>(m_current + 1); }

    void SetRange(uint32_t min, uint32_t max, uint32_t step);
    void GetRange(uint32_t& min, uint32_t& max, uint32_t& step) const;

    // Stage values, clamped into [min, max] when written.
    void SetValue(uint32_t stage, uint32_t DpiStage::*field, uint32_t value);
    uint32_t GetValue(uint32_t stage, uint32_t DpiStage::*field) const;
    void SetSeparateXY(uint32_t stage, bool separate);
    bool GetSeparateXY(uint32_t stage) const;

private:
    DpiStage* Find(uint32_t stage);
    const DpiStage* Find(uint32_t stage) const;
    uint32_t Clamp(uint32_t value) const;

    uint32_t m_min = 0;
    uint32_t m_max = 0;
    uint32_t m_step = 0;
    std::vector<DpiStage> m_stages;
    uint32_t m_enabledCount = 0;
    int32_t m_current = 0;  // 0-based, -1 = none
};
