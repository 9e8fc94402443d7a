/*
 * Compares strings through the Windows ordinal comparison; the prefix test reuses the equality
 * test.
 */
#include "gui/base/NoCase.h"

#include <windows.h>

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    // An empty view may hold a null pointer, which CompareStringOrdinal rejects.
    if (a.empty())
        return true;
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}
