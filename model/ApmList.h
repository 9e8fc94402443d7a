#pragma once
#include "model/Apm.h"
#include "model/OwnedList.h"

#include <cstdint>

// The APM stages, owned, kept sorted by ascending upper bound with no two stages sharing an upper bound.
class CAPMList : public COwnedList<CAPM> {
public:
    // False when a stage with that upper bound exists; otherwise inserted before the first stage whose upper
    // bound is greater.
    bool Add(int32_t value, int32_t lower, uint32_t upper);
    CAPM* FindByUpper(uint32_t upper) const;
};
