/*
 * Closes the handle with the object and turns a wait into yes or no.
 */
#include "platform/SyncObject.h"

CSyncObject::~CSyncObject()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

bool CSyncObject::Lock(DWORD timeoutMs)
{
    DWORD result = WaitForSingleObject(m_hObject, timeoutMs);
    // A time-out and a failed wait both give false.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}
