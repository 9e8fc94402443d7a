/*
 * Turns callers' 1-based stage numbers into positions in one vector of stages, with Find for
 * access and Clamp for written values. Call Resize and SetRange first: later writes are checked
 * against the stages and range held at that moment, and stored values aren't adjusted afterwards.
 */
#include "model/DpiStageSet.h"

#include <algorithm>

void CDpiStageSet::Resize(uint32_t n)
{
    m_stages.assign(std::clamp<uint32_t>(n, 1, kMaxStages), DpiStage{});
}

void CDpiStageSet::SetEnabledCount(uint32_t n)
{
    m_enabledCount = std::min(n, GetCount());
}

void CDpiStageSet::SetCurrent(uint32_t n)
{
    // With five stages, 3 is stored as 2, 5 or 9 as 4, and 0 as -1.
    const uint32_t count = GetCount();
    if (count == 0)
        m_current = 0;
    else if (n >= count)
        m_current = static_cast<int32_t>(count - 1);
    else
        m_current = static_cast<int32_t>(n) - 1;
}

void CDpiStageSet::SetRange(uint32_t min, uint32_t max, uint32_t step)
{
    m_min = min;
    m_max = max;
    m_step = step;
}

void CDpiStageSet::GetRange(uint32_t& min, uint32_t& max, uint32_t& step) const
{
    min = m_min;
    max = m_max;
    step = m_step;
}

void CDpiStageSet::SetValue(uint32_t stage, uint32_t DpiStage::*field, uint32_t value)
{
    if (DpiStage* s = Find(stage))
        s->*field = Clamp(value);
}

uint32_t CDpiStageSet::GetValue(uint32_t stage, uint32_t DpiStage::*field) const
{
    const DpiStage* s = Find(stage);
    return s ? s->*field : 0;
}

void CDpiStageSet::SetSeparateXY(uint32_t stage, bool separate)
{
    if (DpiStage* s = Find(stage))
        s->separateXY = separate;
}

bool CDpiStageSet::GetSeparateXY(uint32_t stage) const
{
    const DpiStage* s = Find(stage);
    return s && s->separateXY;
}

DpiStage* CDpiStageSet::Find(uint32_t stage)
{
    return const_cast<DpiStage*>(static_cast<const CDpiStageSet*>(this)->Find(stage));
}

const DpiStage* CDpiStageSet::Find(uint32_t stage) const
{
    if (m_stages.empty())
        return nullptr;
    // With five stages, 7 gives index 4 and 2 gives index 1; testing 0 first keeps the unsigned
    // subtraction from wrapping.
    const uint32_t index = stage == 0 ? 0 : std::min(stage, GetCount()) - 1;
    return &m_stages[index];
}

uint32_t CDpiStageSet::Clamp(uint32_t value) const
{
    // While the range is still 0..0, every nonzero value becomes 0.
    if (value < m_min)
        return m_min;
    if (value > m_max)
        return m_max;
    return value;
}
