/*
 * Finds a tag in a device-interface name and reads the hexadecimal number behind it. FindFolded
 * locates the tag with both sides folded to upper case, then HexDigit turns one character at a
 * time into a value until four are read, a non-digit appears or the text ends.
 */
#include "model/device/DeviceInterfaceName.h"

#include <string_view>

namespace {

// Device-interface names are ASCII; folding only ASCII letters keeps the search independent of the user's
// locale (a Turkish upper case of "vid_" would not contain "VID_").
wchar_t FoldAscii(wchar_t ch)
{
    return ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}

size_t FindFolded(std::wstring_view text, std::wstring_view tag)
{
    // An empty tag counts as not found instead of matching at position 0.
    if (tag.empty() || tag.size() > text.size())
        return std::wstring_view::npos;
    for (size_t at = 0; at + tag.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < tag.size() && FoldAscii(text[at + i]) == FoldAscii(tag[i]))
            ++i;
        if (i == tag.size())
            return at;
    }
    return std::wstring_view::npos;
}

int HexDigit(wchar_t ch)
{
    ch = FoldAscii(ch);
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'A' && ch <= L'F')
        return ch - L'A' + 10;
    return -1;
}

}  // namespace

int ParseHexAfterTag(const wchar_t* text, const wchar_t* tag)
{
    if (!text || !tag)
        return 0;
    const std::wstring_view name(text);
    const size_t at = FindFolded(name, tag);
    if (at == std::wstring_view::npos)
        return 0;
    constexpr size_t kDigits = 4;
    int value = 0;
    // Four digits keep the value within 0xFFFF. For "VID_3A52&PID" the steps give 3, 58, 933 and
    // 14930, which is 0x3A52.
    for (size_t i = at + std::wstring_view(tag).size(), end = i + kDigits; i < end && i < name.size(); ++i) {
        const int digit = HexDigit(name[i]);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}
