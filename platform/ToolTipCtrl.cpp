#include "platform/ToolTipCtrl.h"

#include <iterator>

#include "platform/CommonControls.h"

namespace {

// The version-5 size, which every comctl32 accepts (the full structure needs a version-6 manifest).
TTTOOLINFOW ToolInfo(CWnd* wnd, UINT_PTR id)
{
    // The zeroed uFlags make the id a plain number, not a window handle, so the rectangle counts.
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = HwndOf(wnd);
    info.uId = id;
    return info;
}

}  // namespace

bool CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    if (!EnsureCommonControls(ICC_BAR_CLASSES))
        return false;
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HwndOf(parent), nullptr);
}

bool CToolTipCtrl::AddTool(CWnd* wnd, const wchar_t* text, const RECT& rect, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, id);
    info.rect = rect;
    info.lpszText = const_cast<wchar_t*>(text);
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

bool CToolTipCtrl::AddTool(CWnd* parent, HWND child, const wchar_t* text)
{
    TTTOOLINFOW info = ToolInfo(parent, reinterpret_cast<UINT_PTR>(child));
    info.uFlags = TTF_IDISHWND;
    info.lpszText = const_cast<wchar_t*>(text);
    return SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void CToolTipCtrl::DelTool(CWnd* parent, HWND child)
{
    TTTOOLINFOW info = ToolInfo(parent, reinterpret_cast<UINT_PTR>(child));
    info.uFlags = TTF_IDISHWND;
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id)
{
    TTTOOLINFOW info = ToolInfo(wnd, id);
    info.lpszText = const_cast<wchar_t*>(text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

CString CToolTipCtrl::GetText(CWnd* wnd, UINT_PTR id) const
{
    // Stays empty when the control knows no such tool; longer text is cut to 1023 characters.
    wchar_t buffer[1024] = L"";
    TTTOOLINFOW info = ToolInfo(wnd, id);
    info.lpszText = buffer;
    SendMessage(TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&info));
    return buffer;
}
