/*
 * Keeps the stages sorted as they are added: a duplicate upper bound is refused first, then the
 * new stage goes before the first greater one, so 50 added to 20 and 80 lands at index 1.
 */
#include "model/ApmList.h"

bool CAPMList::Add(int32_t value, int32_t lower, uint32_t upper)
{
    if (FindByUpper(upper))
        return false;
    uint32_t at = 0;
    while (at < GetCount() && GetAt(at)->m_upper <= upper)
        ++at;
    Insert(at, std::make_unique<CAPM>(value, lower, upper));
    return true;
}

CAPM* CAPMList::FindByUpper(uint32_t upper) const
{
    return FindIf([upper](const CAPM& stage) { return stage.m_upper == upper; });
}
