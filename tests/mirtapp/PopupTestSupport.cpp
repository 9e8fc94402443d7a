/*
 * Runs a modal popup on the calling thread while a second thread acts on it, so that the blocking
 * DoModal can be driven from outside. A thread timer is the way out: its callback is dispatched by
 * a message loop on the calling thread and ends the popup held in a file-wide pointer. That
 * pointer is set before the timer starts and cleared after the run, so two runs must not overlap.
 */
#include "tests/mirtapp/PopupTestSupport.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/Dialog.h"

namespace {

constexpr UINT kForcedEndMs = 20000;

CDialog* g_runningPopup = nullptr;

void CALLBACK ForceEnd(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer set without a window repeats until it is killed by the id SetTimer returned, which
    // is the id passed here.
    KillTimer(nullptr, id);
    if (g_runningPopup != nullptr)
        g_runningPopup->EndDialog(static_cast<int>(kForcedEnd));
}

HWND WaitForWindow(const CDialog& popup)
{
    HWND window = nullptr;
    (void)WaitUntil(
        [&] {
            window = popup.GetSafeHwnd();
            return window != nullptr && IsWindowVisible(window);
        },
        10000);
    return window;
}

}  // namespace

INT_PTR RunPopupWithUser(CDialog& popup, const std::function<void(HWND)>& user)
{
    g_runningPopup = &popup;
    UINT_PTR guard = SetTimer(nullptr, 0, kForcedEndMs, &ForceEnd);
    std::thread person([&] {
        if (HWND window = WaitForWindow(popup))
            user(window);
    });
    INT_PTR result = popup.DoModal();
    // The lambda refers to this function's arguments, so the thread has to end before they go out
    // of scope.
    person.join();
    KillTimer(nullptr, guard);
    g_runningPopup = nullptr;
    return result;
}

bool FocusWithXdotool(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    return FocusWindow(top) && WaitUntil([top] { return GetForegroundWindow() == top; });
}

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

CRect WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return CRect(rect);
}

void ExpectCentredIn(const CRect& inner, const CRect& outer)
{
    EXPECT_NEAR(inner.left + inner.Width() / 2, outer.left + outer.Width() / 2, 1);
    EXPECT_NEAR(inner.top + inner.Height() / 2, outer.top + outer.Height() / 2, 1);
}
