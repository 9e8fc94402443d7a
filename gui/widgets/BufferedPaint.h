// Painting without flicker: a WM_PAINT handler draws into a memory bitmap, which is then copied to the window.
#pragma once

#include <functional>

#include "platform/DC.h"
#include "platform/Geometry.h"

class CWnd;

// Answers the window's WM_PAINT: draw paints a bitmap of the given size (the client area's when empty), which
// goes to the window at the client origin. Nothing is drawn for an empty size; the update region is validated
// either way.
void PaintBuffered(CWnd& window, const std::function<void(CDC&)>& draw, CSize size = CSize());
