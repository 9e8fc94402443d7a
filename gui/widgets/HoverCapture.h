// Hover by capture: a widget takes the mouse capture when the cursor comes over it and gives it up when the
// cursor is over another window, so that it learns of the leaving without mouse tracking.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/Geometry.h"

class CWnd;

// The shared WM_MOUSEMOVE step (after the default handling). A drag that enters the widget (left button held,
// not hovered) does nothing; a widget without capture takes it, and is hovered, when a window of ours is active
// and it has an owner; a widget with capture is left when the cursor is over another window: the hover is
// cleared and, unless the left button is held, the capture released, or handed to handOver (a window that
// serves the widget, e.g. its scroll bar) when the cursor is over that one, so that it sees the cursor leave too.
void TrackHoverByCapture(CWnd& widget, UINT flags, CPoint point, bool hovered,
                         const std::function<void(bool)>& setHover, CWnd* handOver = nullptr);
// WM_CAPTURECHANGED: arrives after the capture went elsewhere, so the capture is released only when this widget
// still holds it (releasing it otherwise would take it from its new holder).
void ReleaseCaptureIfHeld(CWnd& widget);
