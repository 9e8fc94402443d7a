// Comparisons of names and keys without regard to letter case (ordinal, the same in every locale).
#pragma once

#include <string_view>

bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// True when text begins with prefix; an empty prefix begins every text.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
