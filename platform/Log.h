#pragma once
// LogMessage: one line for the debugger's output (OutputDebugStringW), for failures that are returned, not shown.
void LogMessage(const wchar_t* format, ...);
