// Shared by the main window's tests: script steps that answer the popups the window opens, from inside their modal
// loops, as a user does: a real click on the popup's own button (so that a disabled button fails the test), text
// typed or put into its field first.
#pragma once

#include <windows.h>

#include <string>

#include "gui/layout/GUIPanel.h"
#include "platform/CString.h"
#include "tests/support/StepScript.h"

// The options of a script that answers the popups the window opens: a step that returns false (the popup it acts
// on is not up yet, or has not gone yet) runs again at the next tick; a step waiting too long, or a popup still up
// too long after the last step, gives the script up, and every popup is closed.
CStepScript::Options PopupScriptOptions();

// A left click (or right, button 3) at a point of the window's client area, as the X server delivers it.
void ClickAt(HWND window, POINT client, int button = 1);
// The keyboard focus to the window, then the text typed and Return pressed.
void TypeInto(HWND window, const std::wstring& text, bool selectAllFirst = false);
// The newest popup this thread shows owned by the window; null when none.
HWND ShownPopup(HWND owner);
// The centre of an item's window in its parent's client area.
POINT CentreInParent(HWND item);
// The text of a text item of a panel's items; empty without one.
CString TextOf(const CGUIItems& items, int id);
// The object of one of our windows, as that type; null for another window or type.
template <class T>
T* ObjectOf(HWND window)
{
    return window != nullptr ? dynamic_cast<T*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

// Each step below acts once on the popup it answers and is done once that popup has gone: until the click (or
// key) has arrived, the next step would find the same popup again instead of the one that may follow it.

// A script step that types a name into the name popup the window shows and presses Return.
CStepScript::Step TypeName(HWND main, std::wstring name, bool replace = false);
// A script step that presses a button (BUTTON_POPUP_OK, BUTTON_POPUP_CANCEL) of the skin popup the window shows,
// with the real pointer; the popup's heading goes to heading when given.
CStepScript::Step Press(HWND main, int buttonId, CString* heading = nullptr);
// A script step that puts the name into the name popup the window shows, then presses its OK button.
CStepScript::Step EnterName(HWND main, std::wstring name);
// A script step that puts the path into the file dialog the window shows, then presses its OK button.
CStepScript::Step ChooseFile(HWND main, std::wstring path);
