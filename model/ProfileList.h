#pragma once
#include "model/OwnedList.h"

#include <memory>

// The owned profiles in order of creation, and the current one (or none). A copy of the list copies every
// profile and keeps the same position current.
template <class TProfile>
class CProfileList {
public:
    CProfileList() = default;
    CProfileList(const CProfileList& other) : m_profiles(other.m_profiles)
    {
        const int current = other.m_profiles.IndexOf(other.m_current);
        m_current = current < 0 ? nullptr : m_profiles.GetAt(static_cast<uint32_t>(current));
    }
    CProfileList& operator=(const CProfileList&) = delete;

protected:
    COwnedList<TProfile> m_profiles;
    TProfile* m_current = nullptr;
};
