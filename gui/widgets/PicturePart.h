// CPicturePart: the rectangle of a skin picture that a widget shows for one of its states. The picture stays the
// skin cache's (gui/SkinResources.h): shared by every widget that shows a part of it, never drawn into, alive
// until the cache is freed at exit. A part only says where to read, so a widget costs no picture memory of its
// own and nothing to copy when it is made.
#pragma once

#include <windows.h>

#include "platform/Bitmap.h"
#include "platform/DC.h"
#include "platform/Geometry.h"

class CPicturePart {
public:
    CPicturePart() = default;

    // The part of picture under source, cut to the picture's own size. A missing picture, or a cut with nothing
    // left, makes the part empty.
    void Set(const CBitmap* picture, const CRect& source);
    // The whole picture.
    void SetWhole(const CBitmap* picture);
    void Reset();

    bool IsEmpty() const { return m_picture == nullptr; }
    // The shared picture (null when empty) and where in it the part lies.
    const CBitmap* Picture() const { return m_picture; }
    const CRect& Source() const { return m_source; }
    CSize Size() const { return m_source.Size(); }

    // Draws the part with its top-left corner at (x, y); nothing when empty.
    void Draw(CDC& target, int x, int y, DWORD rop = SRCCOPY) const;

private:
    const CBitmap* m_picture = nullptr;  // the cache's
    CRect m_source;
};
