// The program folder, with a trailing backslash; every data path of the library starts with it. Each program
// sets it at start-up, before anything is loaded.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

extern wchar_t g_szAppDir[MAX_PATH];

// Sets the folder (a trailing backslash is added when missing); false, leaving it unchanged, when it does not
// fit in MAX_PATH characters.
bool SetAppDir(std::wstring_view folder);
// The drive and folder of the running program file.
bool SetAppDirFromModule();
// g_szAppDir + folder + name.
std::wstring AppPath(std::wstring_view folder, std::wstring_view name);
