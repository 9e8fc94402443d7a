// Reads files of the assembled program folder (build/dist) that the build generated.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::vector<uint8_t> ReadDistFile(const std::wstring& relative)
{
    std::vector<uint8_t> bytes;
    FILE* f = _wfopen((std::wstring(VESK_DIST_DIR) + L"\\" + relative).c_str(), L"rb");
    if (f == nullptr)
        return bytes;
    uint8_t buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}
