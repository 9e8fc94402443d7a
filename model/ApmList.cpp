#include "model/ApmList.h"

#include <algorithm>

CAPMList::CAPMList(const CAPMList& other)
{
    *this = other;
}

CAPMList& CAPMList::operator=(const CAPMList& other)
{
    if (this == &other)
        return *this;
    DeleteAll();
    for (const auto& stage : other.m_stages)
        m_stages.push_back(std::make_unique<CAPM>(*stage));
    return *this;
}

bool CAPMList::Add(int32_t value, int32_t lower, uint32_t upper)
{
    if (FindByUpper(upper))
        return false;
    auto at = std::find_if(m_stages.begin(), m_stages.end(), [upper](const auto& s) { return s->m_upper > upper; });
    m_stages.insert(at, std::make_unique<CAPM>(value, lower, upper));
    return true;
}

CAPM* CAPMList::FindByUpper(uint32_t upper) const
{
    for (const auto& stage : m_stages) {
        if (stage->m_upper == upper)
            return stage.get();
    }
    return nullptr;
}

CAPM* CAPMList::GetAt(uint32_t index) const
{
    return index < m_stages.size() ? m_stages[index].get() : nullptr;
}

void CAPMList::DeleteAll()
{
    while (!m_stages.empty())
        m_stages.pop_back();
}
