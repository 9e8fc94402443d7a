/*
 * Formats the arguments, then adds a prefix and a line end for the debugger.
 */
#include "platform/Log.h"

#include "platform/CString.h"

void LogMessage(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CString line;
    line.FormatV(format, args);
    va_end(args);
    OutputDebugStringW((L"vesk: " + line + L"\n").GetString());
}
