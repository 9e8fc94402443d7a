// Processes, the shared registry key and launching: the configuration program, the foreground process for
// application-linked switching, and programs the mouse asks for. Process file names are the bare names the
// process snapshot reports, compared exactly (letter case included). Every failure is a false result.
#pragma once
#include "platform/CString.h"

#include <windows.h>

inline constexpr const wchar_t* kConfiguratorExe = L"VeskDravConfig.exe";

// HKLM "Software\Tovak\Vesk" (opened, or created empty when it is missing): the values "Language" and
// "InstallDir".
bool ReadLanguageName(CString& name);
bool ReadInstallDir(CString& folder);

// Starts "VeskDravConfig.exe" from the folder "InstallDir" names, in that folder; true when the shell accepted it.
bool LaunchConfigurator();
bool IsConfiguratorRunning();
bool GetProcessExeName(DWORD processId, CString& name);
// The file name of the process of the foreground window equals exeName.
bool IsForegroundProcess(const CString& exeName);

// Starts the program (or opens the document) at path with the verb "open", in its own folder, with no arguments.
// Only an absolute path of an existing file is accepted; anything that the shell could read as more than one file
// name (quotes, control characters) is refused.
bool LaunchApplication(const wchar_t* path);
bool IsLaunchablePath(const wchar_t* path);
