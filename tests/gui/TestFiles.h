// Test helpers: a private program folder under %TEMP% (set as g_szAppDir, the skin cache emptied around it) and
// the bytes of small BMP files.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gui/base/AppDir.h"
#include "gui/SkinResources.h"

class CTempProgramFolder {
public:
    CTempProgramFolder()
    {
        static int counter = 0;
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"vesk_gui_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                 std::to_wstring(++counter) + L"\\";
        ::CreateDirectoryW(m_root.c_str(), nullptr);
        for (const wchar_t* folder : {L"skins", L"lang", L"bin", L"fonts", L"xml"})
            ::CreateDirectoryW((m_root + folder).c_str(), nullptr);
        FreeSkinResources();
        SetAppDir(m_root);
    }
    CTempProgramFolder(const CTempProgramFolder&) = delete;
    CTempProgramFolder& operator=(const CTempProgramFolder&) = delete;
    ~CTempProgramFolder()
    {
        FreeSkinResources();
        for (const std::wstring& file : m_files)
            ::DeleteFileW(file.c_str());
        for (const wchar_t* folder : {L"skins", L"lang", L"bin", L"fonts", L"xml"})
            ::RemoveDirectoryW((m_root + folder).c_str());
        ::RemoveDirectoryW(m_root.c_str());
    }

    // Writes folder\name with the given bytes (replacing an earlier file).
    void Write(const std::wstring& relative, const std::vector<uint8_t>& bytes)
    {
        std::wstring path = m_root + relative;
        HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        if (!bytes.empty())
            ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(f);
        m_files.push_back(path);
    }
    void Remove(const std::wstring& relative) { ::DeleteFileW((m_root + relative).c_str()); }
    const std::wstring& Root() const { return m_root; }

private:
    std::wstring m_root;
    std::vector<std::wstring> m_files;
};

// A 24-bit BMP file, stored bottom-up as BMP files are; pixel(x, y) counts y from the top of the picture.
inline std::vector<uint8_t> BmpFile(int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    std::vector<uint8_t> out(file.bfSize, 0);
    memcpy(out.data(), &file, sizeof file);
    memcpy(out.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out.data() + file.bfOffBits + static_cast<size_t>(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixel(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return out;
}

// The same picture as BmpFile, in the other forms a skin picture may take: stored top-down, or with 8-bit colour
// indexes into a table of the picture's colours (at most 256 of them).
enum class BmpForm {
    BottomUp24,
    TopDown24,
    Indexed8
};
inline std::vector<uint8_t> BmpFile(BmpForm form, int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    if (form == BmpForm::BottomUp24)
        return BmpFile(width, height, pixel);
    const bool indexed = form == BmpForm::Indexed8;
    std::vector<RGBQUAD> table;
    const int stride = indexed ? (width + 3) & ~3 : (width * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)  // top row first: the file is top-down, or bottom-up with rows reversed below
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixel(x, y);
            uint8_t* out = pixels.data() + static_cast<size_t>(stride) * y;
            if (!indexed) {
                out[3 * x] = GetBValue(c);
                out[3 * x + 1] = GetGValue(c);
                out[3 * x + 2] = GetRValue(c);
                continue;
            }
            const RGBQUAD entry{GetBValue(c), GetGValue(c), GetRValue(c), 0};
            size_t index = 0;
            while (index < table.size() && memcmp(&table[index], &entry, sizeof entry) != 0)
                ++index;
            if (index == table.size())
                table.push_back(entry);
            out[x] = static_cast<uint8_t>(index);
        }
    if (indexed)  // stored bottom-up
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels.begin() + stride * y, pixels.begin() + stride * (y + 1),
                             pixels.begin() + stride * (height - 1 - y));
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{sizeof info, width, indexed ? height : -height, 1, static_cast<WORD>(indexed ? 8 : 24),
                          BI_RGB};
    info.biClrUsed = static_cast<DWORD>(table.size());
    file.bfType = 0x4D42;
    file.bfOffBits = static_cast<DWORD>(sizeof file + sizeof info + table.size() * sizeof(RGBQUAD));
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::vector<uint8_t> out(file.bfSize, 0);
    memcpy(out.data(), &file, sizeof file);
    memcpy(out.data() + sizeof file, &info, sizeof info);
    if (!table.empty())
        memcpy(out.data() + sizeof file + sizeof info, table.data(), table.size() * sizeof(RGBQUAD));
    memcpy(out.data() + file.bfOffBits, pixels.data(), pixels.size());
    return out;
}

// The colour of one pixel of a bitmap (read back through a memory DC).
inline COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    COLORREF c = ::GetPixel(dc, x, y);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return c;
}

// A 32-bit DIB section drawn pixel by pixel; owned by the caller.
inline HBITMAP MakeBitmap(int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            COLORREF c = pixel(x, y);
            p[y * width + x] = GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16;
        }
    return bitmap;
}
