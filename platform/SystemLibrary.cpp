/*
 * Loads the DLL in the constructor and looks up exports on request, logging what is missing.
 */
#include "platform/SystemLibrary.h"

#include "platform/Log.h"

CSystemLibrary::CSystemLibrary(const wchar_t* name)
    : m_name(name), m_module(::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
{
    if (m_module == nullptr)
        LogMessage(L"%ls: cannot be loaded (error %lu)", m_name, ::GetLastError());
}

FARPROC CSystemLibrary::FindAddress(const char* name) const
{
    // The constructor has already logged the missing DLL, so this stays silent.
    if (m_module == nullptr)
        return nullptr;
    FARPROC found = ::GetProcAddress(m_module, name);
    if (found == nullptr)
        LogMessage(L"%ls: no %hs", m_name, name);
    return found;
}
