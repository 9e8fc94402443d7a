// The system's common dialogs (open, save, colour), reached through comdlg32.dll, which is loaded from the system
// folder when the first of them is shown and kept until the program ends. An import of the DLL would load it, and
// the printing support it brings along, into every start of the programs, though most runs never show a dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>

// Each returns what the system function returns; FALSE when the DLL or the function cannot be had (logged).
BOOL ShowOpenFileDialog(OPENFILENAMEW* ofn);
BOOL ShowSaveFileDialog(OPENFILENAMEW* ofn);
BOOL ShowColorDialog(CHOOSECOLORW* cc);
// The last dialog's error code (CommDlgExtendedError); 0 when there is none or the DLL is not there.
DWORD CommonDialogError();
