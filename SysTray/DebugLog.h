// The tray's debug log: lines are appended to "C:\VeskDravSystray.log" only when that file already exists (it is
// never created); every failure is silent.
#pragma once

inline constexpr const wchar_t* kDebugLogPath = L"C:\\VeskDravSystray.log";

// Appends the 8-bit text and "\r\n".
void WriteDebugLog(const char* line, const wchar_t* path = kDebugLogPath);
