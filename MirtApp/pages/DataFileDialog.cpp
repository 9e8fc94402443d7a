/*
 * Runs the open and save dialogs for profile and macro files through one shared routine, which
 * sets the filter and start folder and reports a cancelled dialog and an empty path alike as no
 * choice.
 */
#include "MirtApp/pages/DataFileDialog.h"

#include <windows.h>

#include <shlobj.h>

#include <cwchar>

#include "platform/FileDialog.h"

namespace {

constexpr DWORD kDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;

std::optional<CString> RunDialog(CWnd& owner, bool open, const DataFileKind& kind, const CString& fileName)
{
    CString filter;
    // For kProfileFiles this gives "tkp Profile Files (*.tkp)|*.tkp||": a bar parts caption from
    // pattern, and the double bar ends the list.
    filter.Format(L"%s %s Files (*.%s)|*.%s||", kind.extension, kind.filterName, kind.extension, kind.extension);
    CFileDialog dialog(open, kind.extension, fileName.GetString(), kDialogFlags, filter.GetString(), &owner);
    dialog.SetInitialFolder(DocumentsFolder());
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    const CString path = dialog.GetPathName();
    if (path.IsEmpty())
        return std::nullopt;
    return path;
}

}  // namespace

std::optional<CString> ChooseFileToOpen(CWnd& owner, const DataFileKind& kind)
{
    return RunDialog(owner, true, kind, CString());
}

std::optional<CString> ChooseFileToSave(CWnd& owner, const DataFileKind& kind, const CString& name)
{
    CString fileName = FileNameFor(name);
    // A name with nothing left, such as "...", leaves the field blank instead of offering a bare
    // ".tkm".
    if (!fileName.IsEmpty()) {
        fileName += L".";
        fileName += kind.extension;
    }
    return RunDialog(owner, false, kind, fileName);
}

CString FileNameFor(const CString& name)
{
    std::wstring text = name.Str();
    for (wchar_t& c : text)
        if (c < L' ' || std::wcschr(L"\\/:*?\"<>|", c) != nullptr)
            c = L'_';
    // Runs after the replacement: "a/b. " becomes "a_b. " and then "a_b".
    while (!text.empty() && (text.back() == L'.' || text.back() == L' '))
        text.pop_back();
    return CString(text.c_str());
}

CString DocumentsFolder()
{
    PWSTR path = nullptr;
    CString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path)))
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}
