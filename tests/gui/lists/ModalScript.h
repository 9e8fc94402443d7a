// Drives a popup list from inside its own modal loop: the steps of a script (tests/support/StepScript.h) run while
// the list that the call under test opened is up. The popup list holds the mouse capture, which is how a step
// finds it.
#pragma once

#include <windows.h>

#include "tests/support/StepScript.h"

// A script's options for steps that act on the open popup list: none runs until a list is up.
CStepScript::Options InPopupList(UINT interval = 60);
// The window holding the capture: the open popup list.
HWND PopupList();
// Mouse messages to a list at the middle of a row (18 pixels high).
void HoverRow(HWND list, int row);
void PressRow(HWND list, int row);
