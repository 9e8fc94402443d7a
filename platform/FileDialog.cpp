#include "platform/FileDialog.h"

#include <algorithm>

#include "platform/CommonDialogs.h"
#include "platform/Log.h"
#include "platform/Wnd.h"

namespace {

// Room for the longest path Windows accepts, so that a deep folder never fails with FNERR_BUFFERTOOSMALL.
constexpr size_t FILE_BUFFER_LENGTH = 32768;

// "a|b||" becomes "a\0b\0\0", the form the dialog reads; a filter without the closing "||" is closed here.
std::wstring SystemFilter(const wchar_t* filter)
{
    std::wstring result = filter != nullptr ? filter : L"";
    if (result.empty())
        return result;
    std::replace(result.begin(), result.end(), L'|', L'\0');
    // For "a|b" this gives "a", null, "b", null, null. After a closing "||" the extra nulls do no
    // harm, as reading stops at the first empty string.
    result.append(2, L'\0');
    return result;
}

}  // namespace

CFileDialog::CFileDialog(bool openFileDialog, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* owner)
    : m_open(openFileDialog), m_filter(SystemFilter(filter)),
      m_defaultExtension(defaultExtension != nullptr ? defaultExtension : L"")
{
    m_file.assign(fileName != nullptr ? fileName : L"");
    m_file.resize(FILE_BUFFER_LENGTH, L'\0');
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = owner != nullptr ? ::GetAncestor(HwndOf(owner), GA_ROOT) : nullptr;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = m_filter.empty() ? 0 : 1;
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrDefExt = m_defaultExtension.empty() ? nullptr : m_defaultExtension.c_str();
    // The process's current folder is the program's own: choosing a file never moves it.
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_NOCHANGEDIR;
}

void CFileDialog::SetInitialFolder(const CString& folder)
{
    m_initialFolder = folder.Str();
    // The pointer is taken anew after each assignment, since the string may have moved.
    m_ofn.lpstrInitialDir = m_initialFolder.empty() ? nullptr : m_initialFolder.c_str();
}

INT_PTR CFileDialog::DoModal()
{
    BOOL chosen = m_open ? ShowOpenFileDialog(&m_ofn) : ShowSaveFileDialog(&m_ofn);
    if (chosen)
        return IDOK;
    if (DWORD error = CommonDialogError())
        LogMessage(L"%s failed: %lu", m_open ? L"GetOpenFileNameW" : L"GetSaveFileNameW", error);
    return IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // In C:\a\b.txt the last backslash is at 4, so the name starts at 5.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // The last dot counts: "a.tar.gz" gives "gz", without the dot.
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
