// Shared by the popup tests: a popup run modally while a second thread acts on it as a person would, with real
// key strokes and clicks (xdotool into the X display), and screenshots of what it shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/Geometry.h"
#include "tests/support/RealInput.h"

class CDialog;
class CGUIItem;

// The popup's result. `user` runs on its own thread once the popup's window shows, and gets that window; it must
// only use calls that are safe across threads (Win32 calls, xdotool). A popup still open 20 s after the start is
// ended with kForcedEnd, so a test never hangs.
constexpr INT_PTR kForcedEnd = -2;
INT_PTR RunPopupWithUser(CDialog& popup, const std::function<void(HWND popupWindow)>& user);

// Gives the window the keyboard focus (there is no window manager) and waits until it has it; false otherwise.
bool FocusWithXdotool(HWND window);
// The text a window shows now (another thread's window too).
std::wstring WindowText(HWND window);

// The window's rectangle on the screen.
CRect WindowRect(HWND window);
// Expects the inner rectangle's centre on the outer one's, to a pixel (an odd difference in size halves unevenly).
void ExpectCentredIn(const CRect& inner, const CRect& outer);
