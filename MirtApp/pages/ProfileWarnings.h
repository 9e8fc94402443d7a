#pragma once
// CProfileWarnings: the popups with which the profile page refuses or confirms an operation on a profile.
#include <windows.h>

#include "platform/CString.h"

class IPageHost;

class CProfileWarnings {
public:
    explicit CProfileWarnings(IPageHost& host) : m_host(host) {}

    // The warning popup of that layout whose heading is replaced by the text of that language key.
    INT_PTR ShowHeaded(const wchar_t* layoutFile, const wchar_t* headingKey);
    // The popup of that layout with ": <name>" after its heading; IDOK or IDCANCEL.
    INT_PTR ShowNamed(const wchar_t* layoutFile, const CString& name);
    // True when the configuration holds the most profiles; the limit warning with that heading was shown.
    bool RefusedAtLimit(const wchar_t* headingKey);
    // The warning of that layout with ": <name>" after its heading when a profile has exactly that name.
    bool RefusedAsDuplicate(const CString& name);

private:
    IPageHost& m_host;
};
