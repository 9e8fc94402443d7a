#pragma once
#include "model/BaseConfig.h"
#include "model/DpiStageSet.h"

#include <map>

// The device-wide mouse settings: polling rate, acceleration, and the device-wide copy of the sensitivity stages
// that the profile-level stage operations keep beside the profiles.
class CMouseConfig : public CBaseConfig {
public:
    void SetPollingRates(const std::vector<int>& rates) override;
    uint32_t GetPollingRateCount() const override { return m_pollingRateCount; }
    uint32_t GetPollingRateAt(int index) override { return static_cast<uint32_t>(m_pollingRates[index]); }
    void SetPollingRate(int32_t index, IMouseProfile*) override { m_pollingRateIndex = index; }
    int32_t GetPollingRate(IMouseProfile*) const override { return m_pollingRateIndex; }

    void SetAccelerationRange(uint32_t min, uint32_t max) override;
    uint32_t GetAccelerationMin() const override { return m_accelerationMin; }
    uint32_t GetAccelerationMax() const override { return m_accelerationMax; }
    void SetAccelerationLevel(uint32_t level, IMouseProfile*) override;
    uint32_t GetAccelerationLevel(IMouseProfile*) const override { return m_accelerationLevel; }
    void SetAccelerationEnabled(bool on, IMouseProfile*) override { m_accelerationEnabled = on; }
    bool GetAccelerationEnabled(IMouseProfile*) const override { return m_accelerationEnabled; }

protected:
    static constexpr uint32_t kMaxPollingRates = 5;

    CMouseConfig() = default;
    CMouseConfig(const CMouseConfig&) = default;

    CDpiStageSet m_levelStages;      // device-wide stage values; no stages until the device-wide SetStageCount
    bool m_levelSeparateXY = false;  // one flag for all device-wide stages

private:
    std::map<int, int> m_pollingRates;  // index 0..4 -> report rate in Hz
    uint32_t m_pollingRateCount = 0;
    int32_t m_pollingRateIndex = -1;  // which rate is in use; -1 = not set
    uint32_t m_accelerationMin = 0;
    uint32_t m_accelerationMax = 0;
    uint32_t m_accelerationLevel = 0;
    bool m_accelerationEnabled = false;
};
