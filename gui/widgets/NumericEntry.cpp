/*
 * Decides which keys and digits a numeric edit field accepts, by building the text as it would
 * stand after the typing and checking its leading number against the limits.
 */
#include "gui/widgets/NumericEntry.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The leading digits as a number; none when it would pass 64 bits.
std::optional<uint64_t> LeadingNumber(std::wstring_view text)
{
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (!IsDigit(c))
            break;
        uint64_t digit = static_cast<uint64_t>(c - L'0');
        // Tested before the multiplication, so that value * 10 + digit cannot wrap round to a
        // small number that would pass.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace

bool IsNumericEditKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE: return true;
    default: return (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9);
    }
}

bool AdmitsDigit(std::wstring_view text, int selStart, int selEnd, wchar_t digit, uint32_t min, uint32_t max)
{
    if (!IsDigit(digit))
        return false;
    size_t size = text.size();
    // The selection may come reversed or out of range; both ends are ordered and cut to the text.
    // Typing 9 over 1 to 2 of "125" checks 195.
    size_t start = std::min(static_cast<size_t>(std::max(std::min(selStart, selEnd), 0)), size);
    size_t end = std::min(static_cast<size_t>(std::max(std::max(selStart, selEnd), 0)), size);
    std::wstring after(text.substr(0, start));
    after += digit;
    after += text.substr(end);
    std::optional<uint64_t> number = LeadingNumber(after);
    return number && *number >= min && *number <= max;
}
