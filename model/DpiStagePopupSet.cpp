/*
 * Fills the stages from stageCount onwards with the default sensitivities, leaving the earlier
 * entries and stageCount itself as they are.
 */
#include "model/DpiStagePopupSet.h"

#include "model/ConfigDefaults.h"

#include <algorithm>

void FillDefaultDpiStages(DpiStagePopupSet& set)
{
    const size_t end = std::min(set.entries.size(), kDefaultStageDpi.size());
    // With stageCount 2 and room for five entries, entries 2 to 4 get 1800, 4000 and 5600. A
    // negative count is raised to 0 first, since the cast would turn it into a huge index.
    for (size_t i = static_cast<size_t>(std::max(set.stageCount, 0)); i < end; ++i) {
        const int dpi = static_cast<int>(kDefaultStageDpi[i]);
        set.entries[i] = DpiStagePopupEntry{dpi, dpi, dpi, false, false, false};
    }
}
