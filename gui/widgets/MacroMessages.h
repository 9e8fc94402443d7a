// Notifications of the macro event editor, sent to its owner (else its parent): wParam 0, lParam the item id.
#pragma once

#include <windows.h>

// The events were edited through the display (a pause inserted or edited, an event deleted or replaced).
constexpr UINT UM_MACRO_CHANGED = WM_USER + 700;
// "$Edit" was chosen on a key row; the owner edits the key and calls ReplaceEvent.
constexpr UINT UM_MACRO_EDIT_EVENT = WM_USER + 701;
// A preview reached the end of its events.
constexpr UINT UM_MACRO_PREVIEW_DONE = WM_USER + 702;
