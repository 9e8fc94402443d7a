#include "gui/widgets/VScrollBarMyMy.h"

#include <algorithm>

std::optional<int> CVScrollBarMyMy::TrackPosition(int range) const
{
    // A bar too short for its pictures has no travel: a drag then means no position at all.
    double span = m_travel + m_halfThumb;
    if (m_travel <= 0 || span <= 0)
        return std::nullopt;
    int steps = range >= 4 ? range : range + 1;
    int position = static_cast<int>(m_thumbTop / (span / steps));
    return std::min(position, range);
}
