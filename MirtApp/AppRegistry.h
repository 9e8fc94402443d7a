// What the configuration program reads from its registry key: the user-interface language and the folder the
// tray program is started from. Nothing is ever written there.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

inline constexpr const wchar_t* kAppRegistryKey = L"Software\\Tovak\\Vesk";
inline constexpr DWORD kRegistryValueChars = 260;  // longest value read, terminator included

struct AppRegistrySettings {
    bool keyAvailable = false;  // the key could be opened or created
    int languageId = 0;         // 0 (English) unless "Language" names a language; -1 for an unknown name
    std::wstring installDir;    // "InstallDir" without one trailing backslash; empty when missing
};

// A string value of at most kRegistryValueChars - 1 characters, terminated whatever the registry stored; nothing
// when it is missing, too long or not text.
std::optional<std::wstring> ReadRegistryString(HKEY key, const wchar_t* name);

// Opens root\subKey for reading, or creates it, and reads both values.
AppRegistrySettings ReadAppRegistry(HKEY root = HKEY_LOCAL_MACHINE, const wchar_t* subKey = kAppRegistryKey);

// One trailing backslash removed; an empty text stays empty.
std::wstring StripOneTrailingBackslash(std::wstring folder);
