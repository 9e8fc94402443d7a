#include "MirtApp/popups/EditFirstLine.h"

#include <algorithm>
#include <vector>

CString ReadEditFirstLine(HWND edit)
{
    if (!edit)
        return CString();
    LRESULT length = SendMessageW(edit, EM_LINELENGTH, 0, 0);
    if (length <= 0)
        return CString();
    // EM_GETLINE takes the buffer's size in its first WORD and does not terminate the line.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    buffer[0] = static_cast<wchar_t>(std::min<LRESULT>(length, 0xFFFF));
    LRESULT copied = SendMessageW(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer.data()));
    buffer[static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length))] = L'\0';
    return CString(buffer.data());
}
