/*
 * Implements the configuration's lookups, APM stage edits and percentage limits on top of its
 * lists. The four id words are joined into one ObjectId before a search. The stage accessors
 * return false when the index yields no stage, and the getters then leave their output arguments
 * untouched.
 */
#include "model/BaseConfig.h"

#include <algorithm>
#include <iterator>

void CBaseConfig::SetSpecialAssignment(int button, const AssignmentRecord& rec)
{
    // A record with another function is dropped without a report to the caller.
    if (rec.function == BF_SPECIAL)
        m_special[button] = rec;
}

int CBaseConfig::GetSpecialAssignmentButton(uint32_t index) const
{
    if (index >= m_special.size())
        return 0;
    // The map is ordered by button id, so index 0 is the lowest id; the check above keeps the step
    // from passing the end.
    return std::next(m_special.begin(), index)->first;
}

CMacro* CBaseConfig::FindMacroById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const
{
    return m_macros.FindById(MakeObjectId(id0, id1, id2, id3));
}

CTkApp* CBaseConfig::FindAppById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const
{
    return m_apps.FindById(MakeObjectId(id0, id1, id2, id3));
}

bool CBaseConfig::AddApmStage(int32_t value, int32_t lower, uint32_t upper)
{
    return m_apmStages.Add(value, lower, upper);
}

bool CBaseConfig::SetApmStageValue(uint32_t index, int32_t value)
{
    CAPM* stage = m_apmStages.GetAt(index);
    if (stage)
        stage->m_value = value;
    return stage != nullptr;
}

bool CBaseConfig::GetApmStageValue(uint32_t index, int32_t& value) const
{
    const CAPM* stage = m_apmStages.GetAt(index);
    if (stage)
        value = stage->m_value;
    return stage != nullptr;
}

bool CBaseConfig::SetApmStageBounds(uint32_t index, int32_t lower, uint32_t upper)
{
    CAPM* stage = m_apmStages.GetAt(index);
    if (stage) {
        // The stage keeps its index whatever the new bounds are, so the caller has to pass bounds
        // that preserve the list's ascending order.
        stage->m_lower = lower;
        stage->m_upper = upper;
    }
    return stage != nullptr;
}

bool CBaseConfig::GetApmStageBounds(uint32_t index, int32_t& lower, uint32_t& upper) const
{
    const CAPM* stage = m_apmStages.GetAt(index);
    if (stage) {
        lower = stage->m_lower;
        upper = stage->m_upper;
    }
    return stage != nullptr;
}

void CBaseConfig::InitBatteryRange()
{
    m_percentMin = 0;
    m_percentMax = 100;
}

void CBaseConfig::SetReducedBrightness(uint32_t percent)
{
    // Capped at a fixed 100, independent of the battery range that ClampPercent uses.
    m_reducedBrightness = std::min<uint32_t>(percent, 100);
}

uint32_t CBaseConfig::ClampPercent(uint32_t percent) const
{
    if (percent < m_percentMin)
        return m_percentMin;
    return std::min(percent, m_percentMax);
}
