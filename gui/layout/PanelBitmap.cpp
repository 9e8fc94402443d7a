#include "gui/layout/PanelBitmap.h"

#include "gui/widgets/WidgetPictures.h"
#include "platform/Wnd.h"

std::unique_ptr<CPanelBitmap> CPanelBitmap::Build(const CBitmap* source, CWnd* parent)
{
    auto bitmap = std::make_unique<CPanelBitmap>();
    if (source != nullptr) {
        CSize size = BitmapSize(*source);
        CopyPicturePart(*bitmap, HwndOf(parent), source, size.cx, size.cy);
    }
    return bitmap;
}
