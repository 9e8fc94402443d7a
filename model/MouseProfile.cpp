/*
 * Holds the profile methods that check or combine state.
 */
#include "model/MouseProfile.h"

#include <algorithm>

bool CMouseProfile::SetStageCount(uint32_t n)
{
    m_stages.Resize(n);
    // Each resize selects stage 1, so choose another stage afterwards.
    m_stages.SetCurrent(1);
    return true;
}

bool CMouseProfile::GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step) const
{
    m_stages.GetRange(min, max, step);
    return true;
}

bool CMouseProfile::SetButtonAssignment(int button, const AssignmentRecord& rec)
{
    // A refused function leaves the button's earlier record in place.
    if (!IsFunctionAllowed(static_cast<uint32_t>(rec.function), button))
        return false;
    m_buttonAssignments[button] = rec;
    return true;
}

bool CMouseProfile::HasClickButton() const
{
    const bool buttonClicks = std::any_of(m_buttonAssignments.begin(), m_buttonAssignments.end(),
                                          [](const auto& entry) { return entry.second.function == BF_CLICK; });
    // Keypad clicks count only while the keypad is enabled.
    return buttonClicks || (m_keysEnabled && AnyKeyHasFunction(BF_CLICK));
}
