/*
 * Runs a window's paint handler through a memory bitmap and copies the finished result to the
 * screen in one step.
 */
#include "gui/widgets/BufferedPaint.h"

#include "platform/PaintDC.h"
#include "platform/SelectGuard.h"
#include "platform/Wnd.h"

void PaintBuffered(CWnd& window, const std::function<void(CDC&)>& draw, CSize size)
{
    // Made before any return, because beginning the paint is what validates the update region;
    // without it WM_PAINT would keep coming.
    CPaintDC dc(&window);
    if (size.cx == 0 && size.cy == 0) {
        CRect client;
        window.GetClientRect(&client);
        size = client.Size();
    }
    CDC memory;
    CBitmap canvas;
    if (size.cx <= 0 || size.cy <= 0 || !memory.CreateCompatibleDC(&dc) ||
        !canvas.CreateCompatibleBitmap(&dc, size.cx, size.cy))
        return;
    CSelectGuard select(memory, canvas.GetSafeHandle());
    draw(memory);
    dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
}
