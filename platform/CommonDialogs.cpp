#include "platform/CommonDialogs.h"

#include "platform/Log.h"

namespace {

template <class Function>
Function Find(HMODULE module, const char* name)
{
    FARPROC found = module != nullptr ? ::GetProcAddress(module, name) : nullptr;
    if (found == nullptr)
        LogMessage(L"comdlg32.dll: no %hs", name);
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

// The functions of the DLL, found when first needed; null where one is missing.
struct CommonDialogFunctions {
    CommonDialogFunctions()
        : module(::LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
          openFile(Find<decltype(openFile)>(module, "GetOpenFileNameW")),
          saveFile(Find<decltype(saveFile)>(module, "GetSaveFileNameW")),
          chooseColor(Find<decltype(chooseColor)>(module, "ChooseColorW")),
          extendedError(Find<decltype(extendedError)>(module, "CommDlgExtendedError"))
    {
    }

    HMODULE module;  // never freed: a dialog may still be running on another thread at exit
    BOOL(WINAPI* openFile)(OPENFILENAMEW*);
    BOOL(WINAPI* saveFile)(OPENFILENAMEW*);
    BOOL(WINAPI* chooseColor)(CHOOSECOLORW*);
    DWORD(WINAPI* extendedError)();
};

const CommonDialogFunctions& Functions()
{
    static const CommonDialogFunctions functions;
    return functions;
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEW* ofn)
{
    return Functions().openFile != nullptr ? Functions().openFile(ofn) : FALSE;
}

BOOL ShowSaveFileDialog(OPENFILENAMEW* ofn)
{
    return Functions().saveFile != nullptr ? Functions().saveFile(ofn) : FALSE;
}

BOOL ShowColorDialog(CHOOSECOLORW* cc)
{
    return Functions().chooseColor != nullptr ? Functions().chooseColor(cc) : FALSE;
}

DWORD CommonDialogError()
{
    return Functions().extendedError != nullptr ? Functions().extendedError() : 0;
}
