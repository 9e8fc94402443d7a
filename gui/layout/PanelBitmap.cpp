/*
 * Makes a picture part set to show the whole source picture.
 */
#include "gui/layout/PanelBitmap.h"

std::unique_ptr<CPanelBitmap> CPanelBitmap::Build(const CBitmap* source)
{
    auto bitmap = std::make_unique<CPanelBitmap>();
    bitmap->SetWhole(source);
    return bitmap;
}
