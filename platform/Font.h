/*
 * Creates fonts from a LOGFONTW or from separate values and passes each new handle to Keep, which
 * deletes the font held before; a failed creation therefore leaves the object empty, not with its
 * old font.
 */
#pragma once
// CFont: an owned HFONT.
#include "platform/GdiObject.h"

class CFont : public CGdiObject {
public:
    CFont() = default;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    bool CreateFontIndirect(const LOGFONTW* font) { return Keep(::CreateFontIndirectW(font)); }
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const wchar_t* faceName)
    {
        return Keep(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                  outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // GetObject returns the number of bytes it wrote, so 0, as when no font is held, counts as
    // failure.
    bool GetLogFont(LOGFONTW* out) const { return GetObject(sizeof(LOGFONTW), out) == sizeof(LOGFONTW); }
};
