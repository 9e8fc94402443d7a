#pragma once
// CEvent: a Win32 event, auto-reset unless manualReset; Lock waits for it to be signalled.
#include "platform/SyncObject.h"

class CEvent : public CSyncObject {
public:
    explicit CEvent(bool initiallySignalled = false, bool manualReset = false, const wchar_t* name = nullptr,
                    SECURITY_ATTRIBUTES* security = nullptr)
    {
        m_hObject = CreateEventW(security, manualReset, initiallySignalled, name);
    }

    bool SetEvent() { return ::SetEvent(m_hObject) != FALSE; }
    bool ResetEvent() { return ::ResetEvent(m_hObject) != FALSE; }
    // Events have nothing to give back.
    bool Unlock() override { return true; }
};
