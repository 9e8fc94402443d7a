#pragma once
// CMutex: a Win32 mutex (recursive for its owning thread). A named mutex is shared between processes;
// AlreadyExisted() tells whether another process made it first (the single-instance check).
#include "platform/SyncObject.h"

class CMutex : public CSyncObject {
public:
    explicit CMutex(bool initiallyOwn = false, const wchar_t* name = nullptr, SECURITY_ATTRIBUTES* security = nullptr);

    bool Unlock() override { return ReleaseMutex(m_hObject) != FALSE; }
    bool AlreadyExisted() const { return m_alreadyExisted; }

private:
    bool m_alreadyExisted = false;
};
