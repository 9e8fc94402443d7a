#pragma once
// FormatWide: printf-style formatting into a wide string, with the wide-character meaning of %s (wide) and %S
// (narrow) whatever mode the C runtime's own printf family is in. Numbers go through the C runtime's snprintf,
// text is handled here. %n is refused (nothing is written through it).
#include <cstdarg>
#include <string>

void FormatWide(std::wstring& out, const wchar_t* format, va_list args);
