#pragma once
// CComInitGuard: initialises COM for the current thread and uninitialises it on scope exit, but only when the
// initialisation succeeded (S_FALSE counts: it must be balanced too).
#include <objbase.h>

class CComInitGuard {
public:
    explicit CComInitGuard(DWORD model = COINIT_APARTMENTTHREADED) : m_hr(CoInitializeEx(nullptr, model)) {}
    CComInitGuard(const CComInitGuard&) = delete;
    CComInitGuard& operator=(const CComInitGuard&) = delete;
    ~CComInitGuard()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }

    bool Succeeded() const { return SUCCEEDED(m_hr); }
    HRESULT Result() const { return m_hr; }

private:
    HRESULT m_hr;
};
