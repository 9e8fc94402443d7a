#pragma once
#include "model/Apm.h"

#include <cstdint>
#include <memory>
#include <vector>

// The APM stages, owned, kept sorted by ascending upper bound with no two stages sharing an upper bound.
class CAPMList {
public:
    CAPMList() = default;
    CAPMList(const CAPMList& other);
    CAPMList& operator=(const CAPMList& other);
    ~CAPMList() { DeleteAll(); }

    // False when a stage with that upper bound exists; otherwise inserted before the first stage whose upper
    // bound is greater.
    bool Add(int32_t value, int32_t lower, uint32_t upper);
    CAPM* FindByUpper(uint32_t upper) const;
    CAPM* GetAt(uint32_t index) const;  // null when out of range
    uint32_t GetCount() const { return static_cast<uint32_t>(m_stages.size()); }
    void DeleteAll();  // last to first

private:
    std::vector<std::unique_ptr<CAPM>> m_stages;
};
