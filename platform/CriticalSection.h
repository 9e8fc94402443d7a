#pragma once
// CCriticalSection: a process-local lock for one thread at a time (recursive for its owner). It never times out,
// so Lock(timeout) waits regardless of the time given.
#include "platform/SyncObject.h"

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() { InitializeCriticalSection(&m_section); }
    ~CCriticalSection() override { DeleteCriticalSection(&m_section); }

    bool Lock()
    {
        EnterCriticalSection(&m_section);
        return true;
    }
    [[nodiscard]] bool Lock(DWORD) override { return Lock(); }
    bool Unlock() override
    {
        LeaveCriticalSection(&m_section);
        return true;
    }

    operator CRITICAL_SECTION*() { return &m_section; }

private:
    CRITICAL_SECTION m_section;
};
