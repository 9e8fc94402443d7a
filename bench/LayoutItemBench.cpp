// layout_item_bench: the loader's cost per item as a layout grows. Generated layouts of text items (each a child
// window with a font and a caption) are loaded under one parent; prints microseconds per item for two sizes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gui/base/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/SkinResources.h"
#include "platform/ComInitGuard.h"
#include "platform/Wnd.h"

namespace {

std::wstring TempFolder()
{
    wchar_t buffer[MAX_PATH];
    DWORD length = ::GetTempPathW(MAX_PATH, buffer);
    return std::wstring(buffer, length);
}

// A layout of count text items, all of one name (the loader makes one item per element).
std::wstring WriteLayout(size_t count)
{
    std::wstring path = TempFolder() + L"vesk_items_" + std::to_wstring(count) + L".xml";
    std::ofstream out(path.c_str(), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ITEMLIST>\n<FONTLIST>"
           "<FONT name=\"FONT_ARIAL12\" typeface=\"DejaVu Sans\" pitch=\"13\">DejaVuSans.ttf</FONT></FONTLIST>\n"
           "<TEXTLIST>\n";
    for (size_t i = 0; i < count; ++i)
        out << "<TEXTITEM name=\"TEXT_DRIVERVER\" textkey=\"$DriverVersion\" fontid=\"FONT_ARIAL12\" "
               "fontclr=\"WHITE\"><RECT left=\""
            << (i % 40) * 20 << "\" top=\"" << (i / 40) % 40 * 16 << "\" right=\"20\" bottom=\"16\"/></TEXTITEM>\n";
    out << "</TEXTLIST>\n</ITEMLIST>\n";
    return path;
}

// Microseconds per item of one load; the items are freed after the clock stops.
double MicrosecondsPerItem(const std::wstring& path, CWnd& parent, size_t count)
{
    CGUIItems items;
    LARGE_INTEGER frequency, start, stop;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    (void)LoadLayoutFile(path.c_str(), &parent, &items, false);
    ::QueryPerformanceCounter(&stop);
    if (items.GetCount() < count)
        std::fprintf(stderr, "layout_item_bench: %zu of %zu items loaded\n", items.GetCount(), count);
    double us = 1e6 * static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    items.DeleteAll();
    return us / static_cast<double>(count);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain()
{
    CComInitGuard com;
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    if (!SetAppDir(VESK_DIST_DIR)) {
        std::fprintf(stderr, "layout_item_bench: program folder path too long\n");
        return 1;
    }
    CWnd parent;
    if (!parent.CreateEx(0, nullptr, L"layout item bench", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr)) {
        std::fprintf(stderr, "layout_item_bench: no window\n");
        return 1;
    }
    for (size_t count : {size_t{100}, size_t{10000}}) {
        std::wstring path = WriteLayout(count);
        std::vector<double> rounds;
        for (int i = 0; i < (count > 1000 ? 3 : 15); ++i)
            rounds.push_back(MicrosecondsPerItem(path, parent, count));
        ::DeleteFileW(path.c_str());
        std::printf("layout_item_us_%zu: %.1f us\n", count, Median(rounds));
    }
    FreeSkinResources();
    return 0;
}
