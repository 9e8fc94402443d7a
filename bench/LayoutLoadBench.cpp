// layout_bench: loading every layout file of the assembled program folder, with all its pictures and fonts, into
// item lists under a window, from a cold skin cache each time; and MainPage.xml alone beside a bare program doing
// what the load must do at least: creating as many child windows and loading the same pictures (each once, as the
// skin cache does) with the system loader. Prints medians of several rounds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gui/base/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/base/GuiVocabulary.h"
#include "gui/base/NoCase.h"
#include "gui/LanguageTables.h"
#include "gui/layout/LayoutLoader.h"
#include "gui/SkinResources.h"
#include "platform/ComInitGuard.h"
#include "platform/Wnd.h"

namespace {

std::vector<std::wstring> LayoutFiles()
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(AppPath(L"xml\\", L"*.xml").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do
        files.push_back(AppPath(L"xml\\", found.cFileName));
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return files;
}

// Milliseconds for one round; the lists are freed after the clock stops.
double LoadRound(const std::vector<std::wstring>& files, CWnd& parent, size_t& items)
{
    FreeSkinResources();
    std::vector<std::unique_ptr<CGUIItems>> lists;
    LARGE_INTEGER frequency, start, stop;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    for (const std::wstring& file : files) {
        lists.push_back(std::make_unique<CGUIItems>());
        (void)LoadLayoutFile(file.c_str(), &parent, lists.back().get(), false);
    }
    ::QueryPerformanceCounter(&stop);
    items = 0;
    for (const auto& list : lists)
        items += list->GetCount();
    return 1000.0 * static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER stop)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The picture files a layout names (every element text ending in ".bmp"), each once: the skin cache loads a picture
// the first time its name (in any letter case) is asked for, so the load reads each file once.
std::vector<std::wstring> PicturesOf(const std::wstring& layout)
{
    std::vector<std::wstring> pictures;
    pugi::xml_document doc;
    if (!doc.load_file(layout.c_str()))
        return pictures;
    std::vector<std::wstring> names;
    for (pugi::xpath_node node : doc.select_nodes("//*[text()]")) {
        std::wstring text = pugi::as_wide(node.node().text().get());
        if (text.size() <= 4 || text.compare(text.size() - 4, 4, L".bmp") != 0)
            continue;
        bool seen =
            std::any_of(names.begin(), names.end(), [&](const std::wstring& name) { return EqualNoCase(name, text); });
        if (!seen) {
            names.push_back(text);
            pictures.push_back(AppPath(L"skins\\", text.c_str()));
        }
    }
    return pictures;
}

size_t ChildWindowCount(HWND parent)
{
    size_t count = 0;
    ::EnumChildWindows(
        parent, [](HWND, LPARAM counter) { return ++*reinterpret_cast<size_t*>(counter), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// MainPage.xml loaded under its own top-level window, from a cold skin cache; the windows are counted.
double LoadMainPage(const std::wstring& layout, size_t& windows)
{
    FreeSkinResources();
    CWnd top;
    top.CreateEx(0, nullptr, L"main page bench", WS_POPUP, 0, 0, 960, 620, nullptr, nullptr);
    CGUIItems items;
    LARGE_INTEGER start, stop;
    ::QueryPerformanceCounter(&start);
    (void)LoadLayoutFile(layout.c_str(), &top, &items, false);
    ::QueryPerformanceCounter(&stop);
    windows = ChildWindowCount(top.GetSafeHwnd());
    items.DeleteAll();
    top.DestroyWindow();
    return Milliseconds(start, stop);
}

// The bare work: as many plain child windows and the same pictures through the system loader.
double BareMainPage(const std::vector<std::wstring>& pictures, size_t windows)
{
    HWND top = ::CreateWindowExW(0, L"STATIC", L"bare main page", WS_POPUP, 0, 0, 960, 620, nullptr, nullptr, nullptr,
                                 nullptr);
    std::vector<HANDLE> loaded;
    LARGE_INTEGER start, stop;
    ::QueryPerformanceCounter(&start);
    for (size_t i = 0; i < windows; ++i)
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, nullptr, nullptr, nullptr);
    for (const std::wstring& picture : pictures)
        loaded.push_back(
            ::LoadImageW(nullptr, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ::QueryPerformanceCounter(&stop);
    for (HANDLE picture : loaded)
        if (picture != nullptr)
            ::DeleteObject(picture);
    ::DestroyWindow(top);
    return Milliseconds(start, stop);
}

}  // namespace

int wmain()
{
    CComInitGuard com;
    BuildLanguageIdMap();
    BuildGuiVocabulary();
    if (!SetAppDir(VESK_DIST_DIR)) {
        std::fprintf(stderr, "layout_bench: program folder path too long\n");
        return 1;
    }
    std::vector<std::wstring> files = LayoutFiles();
    CWnd parent;
    if (files.empty() || !parent.CreateEx(0, nullptr, L"layout bench", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr)) {
        std::fprintf(stderr, "layout_bench: no layout files or no window\n");
        return 1;
    }
    constexpr int kRounds = 15;
    std::vector<double> rounds;
    size_t items = 0;
    for (int i = 0; i < kRounds; ++i)
        rounds.push_back(LoadRound(files, parent, items));
    std::printf("layout_load_ms: %.2f ms\n", Median(rounds));
    std::fprintf(stderr, "layout_bench: %zu files, %zu items per round\n", files.size(), items);

    std::wstring mainPage = AppPath(L"xml\\", L"MainPage.xml");
    std::vector<std::wstring> pictures = PicturesOf(mainPage);
    std::vector<double> ours, bare;
    size_t windows = 0;
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(LoadMainPage(mainPage, windows));
        bare.push_back(BareMainPage(pictures, windows));
    }
    std::printf("main_page_load_ms: %.2f ms\n", Median(ours));
    std::printf("layout_load_ratio: %.2f x\n", Median(ours) / Median(bare));
    std::fprintf(stderr, "layout_bench: MainPage.xml %zu windows, %zu distinct pictures; bare %.2f ms\n", windows,
                 pictures.size(), Median(bare));
    FreeSkinResources();
    return 0;
}
