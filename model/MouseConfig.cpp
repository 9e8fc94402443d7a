/*
 * Stores device-wide limits and holds values to them.
 */
#include "model/MouseConfig.h"

#include <algorithm>

void CMouseConfig::SetPollingRates(const std::vector<int>& rates)
{
    // Seven rates give a count of 5; the rest are ignored.
    m_pollingRateCount = std::min<uint32_t>(static_cast<uint32_t>(rates.size()), kMaxPollingRates);
    for (uint32_t i = 0; i < m_pollingRateCount; ++i)
        m_pollingRates[static_cast<int>(i)] = rates[i];
}

void CMouseConfig::SetAccelerationRange(uint32_t min, uint32_t max)
{
    m_accelerationMin = min;
    m_accelerationMax = max;
}

// With a range of 1 to 10, 0 becomes 1 and 15 becomes 10.
void CMouseConfig::SetAccelerationLevel(uint32_t level, IMouseProfile*)
{
    if (level < m_accelerationMin)
        level = m_accelerationMin;
    else if (level > m_accelerationMax)
        level = m_accelerationMax;
    m_accelerationLevel = level;
}
