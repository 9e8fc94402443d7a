#include "SysTray/DebugLog.h"

#include "platform/Handle.h"

#include <cstring>
#include <string>
#include <windows.h>

void WriteDebugLog(const char* line, const wchar_t* path)
{
    // OPEN_EXISTING: a missing file means no log. No sharing while the line is written.
    CHandle file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_END))
        return;
    const std::string text = std::string(line) + "\r\n";
    DWORD written = 0;
    WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
