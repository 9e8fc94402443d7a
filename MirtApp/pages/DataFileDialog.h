// The open and save dialogs of the profile and macro files. Both start in the user's documents folder, whatever
// folder another dialog of the program (an application linked to a profile) chose last; a save offers the file
// named after what is saved.
#pragma once

#include <optional>

#include "platform/CString.h"

class CWnd;

struct DataFileKind {
    const wchar_t* extension;   // without its dot
    const wchar_t* filterName;  // the filter reads "<extension> <filterName> Files (*.<extension>)"
};
inline constexpr DataFileKind kProfileFiles{L"tkp", L"Profile"};
inline constexpr DataFileKind kMacroFiles{L"tkm", L"Macro"};

// The file chosen to read; none when the dialog was cancelled.
std::optional<CString> ChooseFileToOpen(CWnd& owner, const DataFileKind& kind);
// The file chosen to write, offered as "<name>.<extension>"; none when the dialog was cancelled.
std::optional<CString> ChooseFileToSave(CWnd& owner, const DataFileKind& kind, const CString& name);
// A name as a file name: the characters a file name cannot hold become '_', and the dots and spaces that Windows
// drops at the end of a name go.
CString FileNameFor(const CString& name);
// The user's documents folder; empty when the system names none.
CString DocumentsFolder();
