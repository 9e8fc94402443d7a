#pragma once
// CSingleLock: holds one lock for a scope; whatever it still holds is released when it goes.
#include "platform/SyncObject.h"

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, bool initialLock = false) : m_object(object)
    {
        if (initialLock)
            (void)Lock();
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }

    // True when held (also when it was held already); false after the time-out.
    [[nodiscard]] bool Lock(DWORD timeoutMs = INFINITE)
    {
        if (!m_locked && m_object)
            m_locked = m_object->Lock(timeoutMs);
        return m_locked;
    }
    bool Unlock()
    {
        if (!m_locked)
            return false;
        m_locked = false;
        return m_object->Unlock();
    }
    bool IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;  // not owned
    bool m_locked = false;
};
