#pragma once
// CFileDialog: the system open and save dialogs (GetOpenFileNameW / GetSaveFileNameW), run modally over the
// top-level window of the owner given, so that nothing of that window can change while the dialog is open.
// Filters are written as pairs separated by '|' and ended by "||" ("Profile Files (*.tkp)|*.tkp||"). The object
// owns every string the dialog reads or fills; it is neither copied nor moved, since m_ofn points into it.
#include <windows.h>

#include <commdlg.h>

#include <string>

#include "platform/CString.h"

class CWnd;

class CFileDialog {
public:
    // defaultExtension has no dot ("tkp"); fileName is the name the dialog opens with; flags are OFN_* bits
    // (OFN_EXPLORER and OFN_NOCHANGEDIR are always added). Any string may be null.
    CFileDialog(bool openFileDialog, const wchar_t* defaultExtension = nullptr, const wchar_t* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const wchar_t* filter = nullptr,
                CWnd* owner = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // The folder the dialog shows first; empty leaves the choice to the system.
    void SetInitialFolder(const CString& folder);

    // IDOK when the user chose a file, IDCANCEL when the user cancelled or the dialog could not be shown (logged).
    virtual INT_PTR DoModal();
    // The chosen file: the full path, the name with its extension, the extension without its dot.
    CString GetPathName() const { return CString(m_file.c_str()); }
    CString GetFileName() const;
    CString GetFileExt() const;

    OPENFILENAMEW m_ofn{};

private:
    bool m_open;
    std::wstring m_file;  // the dialog's file buffer, the initial name on the way in, the path on the way out
    std::wstring m_filter;
    std::wstring m_defaultExtension;
    std::wstring m_initialFolder;
};
