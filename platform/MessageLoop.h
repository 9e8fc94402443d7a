#pragma once
// RouteMessage: what every message loop of ours does with a message it retrieved: the calling thread's
// PreTranslateMessage (thread messages, then the walk up the target's parents), and unless handled,
// TranslateMessage and DispatchMessage. An exception from a PreTranslateMessage is logged, not passed on.
#include <windows.h>

void RouteMessage(MSG& msg) noexcept;
