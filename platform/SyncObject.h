#pragma once
// CSyncObject: what every lock of ours offers, so a caller can hold "some lock" (CSingleLock takes any of them).
// Lock returns true once the object is held; a mutex abandoned by a dead thread counts as held.
#include <windows.h>

class CSyncObject {
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject();

    [[nodiscard]] virtual bool Lock(DWORD timeoutMs = INFINITE);
    virtual bool Unlock() = 0;

    // The kernel handle for WaitForSingleObject and friends; null for a critical section.
    HANDLE m_hObject = nullptr;
    operator HANDLE() const { return m_hObject; }
};
