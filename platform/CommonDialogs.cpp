/*
 * Forwards the dialog calls to function pointers looked up in comdlg32.dll on first use and kept
 * in one shared table. CommonDialogError must be asked right after a dialog returned FALSE, before
 * another dialog replaces the code.
 */
#include "platform/CommonDialogs.h"

#include "platform/SystemLibrary.h"

namespace {

// The functions of the DLL, found when first needed; null where one is missing.
struct CommonDialogFunctions {
    // Declared first because the pointers below are initialised through it, in declaration order.
    CSystemLibrary library{L"comdlg32.dll"};
    decltype(&::GetOpenFileNameW) openFile = library.Find<decltype(openFile)>("GetOpenFileNameW");
    decltype(&::GetSaveFileNameW) saveFile = library.Find<decltype(saveFile)>("GetSaveFileNameW");
    decltype(&::ChooseColorW) chooseColor = library.Find<decltype(chooseColor)>("ChooseColorW");
    decltype(&::CommDlgExtendedError) extendedError = library.Find<decltype(extendedError)>("CommDlgExtendedError");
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
    // With no error function, callers see 0, just as after a cancel.
    return Functions().extendedError != nullptr ? Functions().extendedError() : 0;
}
