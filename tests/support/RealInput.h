// Real input for the tests that drive windows as a person does: xdotool (a program of the X host, started through
// Wine) moves the real pointer and types real keys into the X display, so windows get what a person's input gives.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Runs xdotool with the arguments and waits for it; false when it could not be started.
bool RunXdotool(const std::wstring& arguments);
// The X window behind a window's top-level window; 0 when the display driver names none.
uintptr_t XWindowOf(HWND window);
// Gives the window's top-level window the keyboard focus (there is no window manager); false when it has no X
// window or xdotool could not run.
bool FocusWindow(HWND window);
// A left click at the middle of the window, with the real pointer.
bool ClickWindow(HWND window);
// The colour the screen shows at a point of the window's client area: what a person sees there.
COLORREF ScreenPixel(HWND window, int x, int y);
// Moves the real pointer to a point of the window (client coordinates).
bool MovePointerTo(HWND window, POINT client);
// The same, then a left click there: one xdotool command, so that the click cannot come before the move.
bool ClickAtPoint(HWND window, POINT client);
// A left-button drag with the real pointer from one point of the window to another (client coordinates), by way of
// the point halfway, as a person drags: press, moves, release, each given the time to be handled before the next
// (the press takes the capture before the pointer leaves what it pressed).
bool DragPointer(HWND window, POINT from, POINT to);
// Dispatches this thread's messages for that long.
void PumpMessagesFor(DWORD milliseconds);
// The same as the programs' own message loops do it: each message goes through the PreTranslateMessage walk of
// its window and the window's parents first (the widgets' tooltips are fed there).
void RouteMessagesFor(DWORD milliseconds);
// Dispatches every waiting message but timer messages, until none is left: what then shows, no timer tick showed.
void PumpAllButTimers();
// Polls every 20 ms for up to timeoutMs; true once the condition holds.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);
// The same for what this thread's windows do: their messages are dispatched (by pump) while it waits.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000,
               void (*pump)(DWORD milliseconds) = PumpMessagesFor);
// This thread's tooltip controls, and the texts of those on screen, in window order.
std::vector<HWND> ToolTipWindows();
std::vector<std::wstring> ShownToolTipTexts();
