// The rules of an edit field's numeric mode: which key-downs it lets through and which digits it admits.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

// Backspace, Left, Right, Delete, the digit row and the keypad digits; every other key-down is swallowed.
bool IsNumericEditKey(WPARAM virtualKey);
// Whether typing digit over the selection [selStart, selEnd) of text leaves a number within [min, max]. The
// number is read from the text as it will be after the typing (its leading digits), so the caret's place counts;
// a number too large for 64 bits counts as above max.
bool AdmitsDigit(std::wstring_view text, int selStart, int selEnd, wchar_t digit, uint32_t min, uint32_t max);
