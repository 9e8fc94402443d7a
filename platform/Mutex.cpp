#include "platform/Mutex.h"

CMutex::CMutex(bool initiallyOwn, const wchar_t* name, SECURITY_ATTRIBUTES* security)
{
    m_hObject = CreateMutexW(security, initiallyOwn, name);
    // Read at once, and leave the last error as CreateMutexW set it for callers that check it themselves.
    DWORD error = GetLastError();
    m_alreadyExisted = m_hObject && error == ERROR_ALREADY_EXISTS;
    SetLastError(error);
}
