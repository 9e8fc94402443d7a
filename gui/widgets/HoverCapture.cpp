/*
 * Turns mouse moves into hover changes for a widget, taking the mouse capture as the sign that the
 * cursor was last over it; the caller keeps the hover flag and gets its changes through setHover.
 */
#include "gui/widgets/HoverCapture.h"

#include "platform/Wnd.h"

namespace {

bool HoldsCapture(const CWnd& widget)
{
    // Without the null test, a widget that has no window would match GetCapture's null whenever
    // the thread has no capture window.
    return widget.m_hWnd != nullptr && ::GetCapture() == widget.m_hWnd;
}

bool IsOver(const CWnd* window, CPoint screen)
{
    if (window == nullptr || window->m_hWnd == nullptr || !::IsWindowVisible(window->m_hWnd))
        return false;
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.PtInRect(screen);
}

}  // namespace

void TrackHoverByCapture(CWnd& widget, UINT flags, CPoint point, bool hovered,
                         const std::function<void(bool)>& setHover, CWnd* handOver)
{
    bool leftHeld = (flags & MK_LBUTTON) != 0;
    if (leftHeld && !hovered)
        return;
    if (!HoldsCapture(widget)) {
        if (::GetActiveWindow() != nullptr && widget.GetOwner() != nullptr) {
            setHover(true);
            widget.BringWindowToTop();
            widget.SetCapture();
        }
        return;
    }
    CPoint screen = point;
    widget.ClientToScreen(&screen);
    HWND under = ::WindowFromPoint(screen);
    if (under == nullptr || under == widget.m_hWnd)
        return;
    if (hovered)
        setHover(false);
    if (leftHeld)
        return;
    // SetCapture moves the capture straight from the widget, so no release comes first.
    if (IsOver(handOver, screen))
        handOver->SetCapture();
    else
        ::ReleaseCapture();
}

void ReleaseCaptureIfHeld(CWnd& widget)
{
    if (HoldsCapture(widget))
        ::ReleaseCapture();
}
