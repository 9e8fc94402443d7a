// Text helpers the widgets share: texts stay language keys inside a widget and are translated when shown.
#pragma once

#include "platform/CString.h"

// Letter case of a caption.
enum CapsMode {
    CAPS_NONE = 0,
    CAPS_UPPER = 1,
    CAPS_LOWER = 2
};

// The current language's text for a "$" key (or "#" prefix); the text unchanged when there is no current
// table or it has no such key.
CString TranslateText(const wchar_t* text);
// Every two-character escape backslash-n becomes one space; returns how many were replaced.
int ReplaceNewlineEscapes(CString& text);
// Only the first backslash-n becomes CR LF (a caption breaks once; later escapes are shown as written).
void BreakAtFirstNewlineEscape(CString& text);
// Upper or lower case by the user's locale; CAPS_NONE leaves the text.
void ApplyCaps(CString& text, int capsMode);
// A caption as shown: the first backslash-n becomes CR LF, then the caps mode is applied. The break comes first:
// in upper case the escape would read backslash-N, be missed and be drawn as text.
void BreakAndApplyCaps(CString& text, int capsMode);
