// CCritSec: a scoped lock over one critical section that belongs to the guarded object. Construction enters,
// destruction leaves, so the section is left on every path out of the scope. It owns nothing.
#pragma once

#include "platform/CriticalSection.h"

class CCritSec {
public:
    explicit CCritSec(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
    CCritSec(const CCritSec&) = delete;
    CCritSec& operator=(const CCritSec&) = delete;
    ~CCritSec() { m_section.Unlock(); }

private:
    CCriticalSection& m_section;
};
