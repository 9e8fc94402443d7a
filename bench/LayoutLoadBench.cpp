// layout_bench: loading every layout file of the assembled program folder, with all its pictures and fonts, into
// item lists under a window, from a cold skin cache each time. Prints the median of several rounds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gui/AppDir.h"
#include "gui/GUIItems.h"
#include "gui/GuiVocabulary.h"
#include "gui/LanguageTables.h"
#include "gui/LayoutLoader.h"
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
    std::sort(rounds.begin(), rounds.end());
    std::printf("layout_load_ms: %.2f ms\n", rounds[rounds.size() / 2]);
    std::fprintf(stderr, "layout_bench: %zu files, %zu items per round\n", files.size(), items);
    FreeSkinResources();
    return 0;
}
