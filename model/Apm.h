#pragma once
#include <cstdint>

// One adaptive-power (APM) stage: the value used while the battery level is within [lower, upper].
class CAPM {
public:
    CAPM(int32_t value, int32_t lower, uint32_t upper) : m_value(value), m_lower(lower), m_upper(upper) {}
    virtual ~CAPM() = default;

    int32_t m_value;
    int32_t m_lower;
    uint32_t m_upper;
};
