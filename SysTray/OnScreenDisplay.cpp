/*
 * Shows short texts and DPI bars in two borderless windows that float above everything and let
 * clicks through. A caller stores the content and posts UM_OSD_SHOW; the window then shows itself,
 * repaints and starts a timer that hides it again. COsdWindow runs this cycle, while the two
 * derived windows supply the place, the fonts and the drawing. Whatever is left in the key colour
 * is transparent, so only the drawn text and bars are seen.
 */
#include "SysTray/OnScreenDisplay.h"

#include "SysTray/TrayMessages.h"
#include "platform/Brush.h"
#include "platform/Log.h"
#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"

#include <algorithm>
#include <cwchar>

namespace {

// The window takes no focus and has no taskbar button; layered and transparent together let mouse
// clicks reach what lies beneath.
constexpr DWORD kOsdExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;

// The class's background brush lives as long as the class, that is the process.
bool RegisterOsdClass(const wchar_t* name, HINSTANCE instance)
{
    static HBRUSH background = ::CreateSolidBrush(Osd::kKeyColour);
    WNDCLASSEXW wc{sizeof wc};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;  // the object bound at creation handles every message
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // A class left from an earlier creation in this process is as good as a new one, so displays
    // can be made again.
    return ::RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

RECT PrimaryMonitor()
{
    MONITORINFO info{sizeof info};
    HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    // Point (0, 0) lies on the primary monitor. If its data cannot be read, the screen metrics
    // give the same monitor's size.
    if (!::GetMonitorInfoW(monitor, &info))
        return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    return info.rcMonitor;
}

float PrimaryDpiFactor()
{
    HDC screen = ::GetDC(nullptr);
    // 96 is the DPI of unscaled Windows, used when there is no screen DC.
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return Osd::DpiFactor(dpi);
}

bool MakeFont(CFont& font, int height, const wchar_t* face)
{
    return font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, face);
}

void CopyBounded(wchar_t* out, size_t capacity, const wchar_t* text)
{
    // wcsncpy writes no terminator when the text fills the space, hence the explicit one below: a
    // capacity of 10 keeps 9 characters. A null text becomes an empty one.
    wcsncpy(out, text ? text : L"", capacity - 1);
    out[capacity - 1] = L'\0';
}

}  // namespace

// ---- COsdWindow

bool COsdWindow::Create(const wchar_t* className, HINSTANCE instance, float factor, HWND owner)
{
    // Must be set before CreateEx, because OnCreate runs inside that call and sizes the fonts from
    // it.
    m_factor = factor;
    if (!RegisterOsdClass(className, instance)) {
        LogMessage(L"on-screen display class %ls not registered: %lu", className, GetLastError());
        return false;
    }
    // Created with no size; OnCreate calls Place for the real one. An OnCreate that returns -1
    // makes this call fail.
    if (!CreateEx(kOsdExStyle, className, L"", WS_POPUP, 0, 0, 0, 0, owner, nullptr))
        return false;
    ShowWindow(SW_HIDE);
    return true;
}

void COsdWindow::Place()
{
    const RECT r = Placement(PrimaryMonitor());
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, false);
}

bool COsdWindow::OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result)
{
    if (msg != UM_OSD_SHOW)
        return CWnd::OnUserMessage(msg, wp, lp, result);
    ShowWindow(SW_SHOWNOACTIVATE);
    // A window that is already visible would otherwise keep its old content.
    Invalidate();
    SetTimer(TIMER_OSD_HIDE, kOsdShowMs);  // a new show restarts the time
    result = 0;
    return true;
}

bool COsdWindow::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // Only the place is worked out again; fonts and metrics keep the factor from creation.
    if (msg == WM_DISPLAYCHANGE)
        Place();  // then the default handling
    return CWnd::OnWndMsg(msg, wp, lp, result);
}

void COsdWindow::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // Erases the previous content, as OnEraseBkgnd draws nothing.
    CBrush key(Osd::kKeyColour);
    ::FillRect(dc, &client, key);
    Paint(dc);
}

BOOL COsdWindow::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint fills everything
}

void COsdWindow::OnTimer(UINT_PTR id)
{
    if (id != TIMER_OSD_HIDE)
        return CWnd::OnTimer(id);
    // OnHidden and the immediate repaint come before hiding, since a hidden window gets no paint
    // message and would come back with its old picture.
    OnHidden();
    Invalidate();
    UpdateWindow();
    ShowWindow(SW_HIDE);
    // The timer repeats until it is stopped.
    KillTimer(TIMER_OSD_HIDE);
}

// ---- CTextOsdWindow

void CTextOsdWindow::SetText(const wchar_t* text)
{
    CopyBounded(m_text, std::size(m_text), text);
}

int CTextOsdWindow::OnCreate(CREATESTRUCTW* cs)
{
    ::SetLayeredWindowAttributes(m_hWnd, Osd::kKeyColour, 0, LWA_COLORKEY);
    // A negative height asks for the character height, a positive one for the whole cell.
    if (!MakeFont(m_font, -Osd::TextFontHeight(m_factor), L"Arial"))
        return -1;
    Place();
    return COsdWindow::OnCreate(cs);
}

RECT CTextOsdWindow::Placement(const RECT& monitor) const
{
    return Osd::PlaceText(monitor, m_factor);
}

void CTextOsdWindow::Paint(HDC dc)
{
    // With no text the window holds only the key colour and stays invisible.
    if (!m_text[0])
        return;
    RECT client;
    GetClientRect(&client);
    CSelectGuard select(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, Osd::kTextColour);
    ::DrawTextW(dc, m_text, -1, &client, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
}

// ---- CBarOsdWindow

void CBarOsdWindow::SetBar(Bar& bar, unsigned level, const wchar_t* text) const
{
    // Too high a level is cut, not refused: 25 on a bar of 20 segments fills all 20.
    bar.level = std::min(level, static_cast<unsigned>(m_segments));
    CopyBounded(bar.text, std::size(bar.text), text);
}

void CBarOsdWindow::SetOne(unsigned level, const wchar_t* text)
{
    SetBar(m_right, level, text);
    m_mode = Mode::One;
}

void CBarOsdWindow::SetTwo(unsigned levelX, const wchar_t* textX, unsigned levelY, const wchar_t* textY)
{
    // X goes to the left bar and Y to the right one, which is also the bar that SetOne uses.
    SetBar(m_right, levelY, textY);
    SetBar(m_left, levelX, textX);
    m_mode = Mode::Two;
}

int CBarOsdWindow::OnCreate(CREATESTRUCTW* cs)
{
    ::SetLayeredWindowAttributes(m_hWnd, Osd::kKeyColour, Osd::kBarAlpha, LWA_ALPHA | LWA_COLORKEY);
    // The font heights and Placement below both read these metrics, so they come first.
    m_metrics = Osd::MakeBarMetrics(m_factor, m_segments);
    if (!MakeFont(m_numbersFont, -m_metrics.numbersHeight, L"Courier New") ||
        !MakeFont(m_labelFont, m_metrics.labelHeight, L"Tahoma"))
        return -1;
    Place();
    return COsdWindow::OnCreate(cs);
}

RECT CBarOsdWindow::Placement(const RECT& monitor) const
{
    return Osd::PlaceBars(monitor, m_factor, m_metrics);
}

void CBarOsdWindow::Paint(HDC dc)
{
    // Nothing is drawn until SetOne or SetTwo has supplied a level.
    if (m_mode == Mode::None)
        return;
    Osd::DrawBar(dc, m_metrics, m_metrics.right, m_right.level, m_right.text, m_numbersFont);
    if (m_mode != Mode::Two)
        return;
    Osd::DrawBar(dc, m_metrics, m_metrics.left, m_left.level, m_left.text, m_numbersFont);
    CSelectGuard select(dc, m_labelFont);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, Osd::kLabelColour);
    // Copies, because DrawTextW takes a rectangle it may write to.
    RECT left = m_metrics.left, right = m_metrics.right;
    ::DrawTextW(dc, L"X", -1, &left, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
    ::DrawTextW(dc, L"Y", -1, &right, DT_SINGLELINE | DT_BOTTOM | DT_CENTER);
}

// ---- COnScreenDisplay

HRESULT COnScreenDisplay::CreateOsdWindows(HINSTANCE instance, int segments, HWND owner)
{
    // The factor first: both windows size themselves from it as they are created.
    const float factor = PrimaryDpiFactor();
    // Set before Create, since the bar metrics are worked out from the count during creation.
    m_bars.SetSegments(segments);
    // Both windows are tried even if the first fails; one failure is enough for E_FAIL.
    const bool text = m_text.Create(L"mvs_osd", instance, factor, owner);
    const bool bars = m_bars.Create(L"mvs_osdslider", instance, factor, owner);
    return text && bars ? S_OK : E_FAIL;
}

void COnScreenDisplay::ShowText(const wchar_t* text)
{
    // The text is stored before the message is posted, so the later paint finds it; of several
    // quick calls the last text is shown.
    m_text.SetText(text);
    m_text.PostMessage(UM_OSD_SHOW);
}

void COnScreenDisplay::ShowDpiOsd(unsigned level, const wchar_t* text)
{
    m_bars.SetOne(level, text);
    m_bars.PostMessage(UM_OSD_SHOW);
}

void COnScreenDisplay::ShowDpiOsdXY(unsigned levelX, const wchar_t* textX, unsigned levelY, const wchar_t* textY)
{
    // A missing or overlong X text drops the whole request, and what is on screen stays as it is.
    if (!textX || wcslen(textX) > Osd::kMaxBarTextChars)
        return;
    m_bars.SetTwo(levelX, textX, levelY, textY);
    m_bars.PostMessage(UM_OSD_SHOW);
}
