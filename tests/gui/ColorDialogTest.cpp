// The system colour dialog, run for real and closed by a timer the way a user would close it.
#include <gtest/gtest.h>

#include <array>

#include "platform/ColorDialog.h"

namespace {

UINT g_closeCommand = IDOK;

BOOL CALLBACK CloseDialog(HWND wnd, LPARAM)
{
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    if (::lstrcmpW(name, L"#32770") != 0)
        return TRUE;
    ::PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(g_closeCommand, BN_CLICKED), 0);
    return FALSE;
}

void CALLBACK OnCloseTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseDialog, 0);
    ::KillTimer(nullptr, id);
}

// A modal dialog takes the activation of the display.
TEST(ColorDialogDesktop, OpensOnTheInitialColourAndTellsOkFromCancel)
{
    struct Row {
        const char* name;
        UINT command;
        INT_PTR result;
    };
    constexpr std::array rows{Row{"OK", IDOK, IDOK}, Row{"Cancel", IDCANCEL, IDCANCEL}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_closeCommand = row.command;
        CColorDialog dialog(RGB(10, 120, 230), CC_FULLOPEN | CC_ANYCOLOR);
        UINT_PTR timer = ::SetTimer(nullptr, 0, 200, &OnCloseTimer);
        EXPECT_EQ(dialog.DoModal(), row.result);
        ::KillTimer(nullptr, timer);
        if (row.result == IDOK) {
            EXPECT_EQ(dialog.GetColor(), RGB(10, 120, 230));
        }
        EXPECT_TRUE(dialog.m_cc.Flags & CC_RGBINIT);
    }
}

}  // namespace
