#pragma once
// CSystemLibrary: a DLL of the system folder that the programs load only when one of its functions is first needed,
// instead of importing it, so that starts which never need it do not pay for loading it. Only the system folder is
// searched (never the program's folder or the current one). The DLL is never freed: a caller may still be inside one
// of its functions, on another thread, while the process ends.
//
// A missing DLL or function is logged once, where it is found missing; the caller gets a null function and returns
// its failure value. One object per DLL, made on first use (a function-local static), so it is made once, also when
// several threads ask at the same time.
#include <windows.h>

class CSystemLibrary {
public:
    explicit CSystemLibrary(const wchar_t* name);
    CSystemLibrary(const CSystemLibrary&) = delete;
    CSystemLibrary& operator=(const CSystemLibrary&) = delete;

    // The exported function name as a pointer of type Function; null when the DLL or the function is missing.
    template <class Function>
    Function Find(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(FindAddress(name)));
    }

private:
    FARPROC FindAddress(const char* name) const;

    const wchar_t* m_name;  // a literal
    HMODULE m_module;       // never freed (see above)
};
