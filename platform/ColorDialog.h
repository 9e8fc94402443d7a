#pragma once
// CColorDialog: the system colour dialog (ChooseColorW), run modally over its owner. The custom colours the user
// sets are kept for the program's run and offered again by the next dialog (user-interface thread only).
#include <windows.h>

#include <commdlg.h>

class CWnd;

class CColorDialog {
public:
    // flags are CC_* bits; CC_RGBINIT is added, so the dialog opens on the initial colour.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* owner = nullptr);
    virtual ~CColorDialog() = default;

    // IDOK when a colour was chosen, IDCANCEL when the user cancelled or the dialog could not be shown.
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLORW m_cc{};
};
