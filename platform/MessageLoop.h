#pragma once
// RouteMessage: what every message loop of ours does with a message it retrieved: the calling thread's
// PreTranslateMessage (thread messages, then the walk up the target's parents), and unless handled,
// TranslateMessage and DispatchMessage. An exception from a PreTranslateMessage is logged, not passed on.
#include <windows.h>

void RouteMessage(MSG& msg) noexcept;

// Waits for a kernel object while this thread's windows keep working: messages sent or posted to the thread
// are routed as above meanwhile. True when the object was signalled (or abandoned) within the time; a WM_QUIT
// seen meanwhile is posted again for the loop outside and ends the wait with false.
[[nodiscard]] bool WaitWithMessageLoop(HANDLE object, DWORD timeoutMs);
