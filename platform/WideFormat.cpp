/*
 * Walks a format string once, copying plain characters and turning each % sequence into a
 * Conversion that is then printed with the next arguments. ParseConversion and the Append
 * functions share one va_list by reference, so each must take exactly the arguments its conversion
 * stands for, in format order, or later ones are misread. Numbers are rebuilt as a narrow format
 * for snprintf, while characters and strings are converted, cut and padded here. Output is
 * appended to the caller's string.
 */
#include "platform/WideFormat.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <string_view>

namespace {

// One conversion, as parsed from "%[flags][width][.precision][size]type".
struct Conversion {
    std::string flags;
    // -1 means not given, which differs from an explicit 0.
    int width = -1;
    int precision = -1;
    std::string_view size;  // "", "h", "hh", "l", "ll", "L", "z", "j", "t"
    wchar_t type = 0;
};

bool IsFlag(wchar_t c)
{
    return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0';
}

// Reads digits, or takes an int argument for "*", and moves p past what it read. With no digits
// the result is 0, so "%.f" means precision 0.
int ReadNumber(const wchar_t*& p, va_list& args)
{
    if (*p == L'*') {
        ++p;
        return va_arg(args, int);
    }
    int n = 0;
    while (*p >= L'0' && *p <= L'9')
        n = n * 10 + (*p++ - L'0');
    return n;
}

// Maps the size prefixes, including the I64/I32/I forms, to the C99 ones snprintf understands.
std::string_view ReadSize(const wchar_t*& p)
{
    // The first match wins, so a longer prefix must stand before its own beginning: with "l" ahead
    // of "ll", "%lld" would be read as size "l" and type "l".
    static constexpr std::pair<std::wstring_view, std::string_view> kSizes[] = {
        {L"I64", "ll"}, {L"I32", ""}, {L"hh", "hh"}, {L"ll", "ll"}, {L"h", "h"}, {L"l", "l"},
        {L"w", "l"},    {L"L", "L"},  {L"I", "z"},   {L"z", "z"},   {L"j", "j"}, {L"t", "t"}};
    for (auto [wide, c99] : kSizes) {
        if (std::wstring_view(p).starts_with(wide)) {
            p += wide.size();
            return c99;
        }
    }
    return {};
}

// Takes the parts in their fixed order, since a "*" width must be fetched before a "*" precision,
// and both before the value. False when the format ends before a type letter.
bool ParseConversion(const wchar_t*& p, va_list& args, Conversion& conv)
{
    while (IsFlag(*p))
        conv.flags += static_cast<char>(*p++);
    // Leading zeros have already gone to the flags: "%08x" gives flag "0" and width 8.
    if (*p == L'*' || (*p >= L'0' && *p <= L'9')) {
        conv.width = ReadNumber(p, args);
        // A negative "*" width means left-aligned: -8 becomes flag "-" and width 8.
        if (conv.width < 0) {
            conv.flags += '-';
            conv.width = -conv.width;
        }
    }
    if (*p == L'.') {
        ++p;
        // A negative "*" precision stays negative and so counts as not given.
        conv.precision = ReadNumber(p, args);
    }
    conv.size = ReadSize(p);
    conv.type = *p;
    // The terminator is not stepped over, so p never passes the end of the format.
    if (conv.type)
        ++p;
    return conv.type != 0;
}

std::wstring Widen(const char* text, int length)
{
    // MultiByteToWideChar fails on length 0 and takes -1 as "up to the terminator", so neither may
    // reach it.
    if (length <= 0)
        return {};
    // The first call only measures; the second fills a string of exactly that size.
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), n);
    return wide;
}

// Precision cuts first, then width pads: "abcdef" with width 6 and precision 3 becomes "abc" and
// three spaces, which go in front unless the "-" flag is set.
void AppendPadded(std::wstring& out, std::wstring_view text, const Conversion& conv)
{
    if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
        text = text.substr(0, conv.precision);
    size_t pad = conv.width > static_cast<int>(text.size()) ? conv.width - text.size() : 0;
    bool left = conv.flags.find('-') != std::string::npos;
    if (!left)
        out.append(pad, L' ');
    out += text;
    if (left)
        out.append(pad, L' ');
}

// Formats one number through snprintf with a rebuilt narrow format.
template <class T>
void AppendNumber(std::wstring& out, const Conversion& conv, std::string_view size, T value)
{
    // For example "%08I64X" is rebuilt as "%08llX". The size comes as its own parameter because it
    // must match the type of value, which may be wider than conv.size says.
    std::string f(1, '%');
    f += conv.flags;
    if (conv.width >= 0)
        f += std::to_string(conv.width);
    if (conv.precision >= 0) {
        f += '.';
        f += std::to_string(conv.precision);
    }
    f += size;
    f += static_cast<char>(conv.type);
    // Measures first, so a large width or precision needs no fixed buffer.
    int n = std::snprintf(nullptr, 0, f.c_str(), value);
    // Covers a failure and also empty output, such as 0 printed with "%.0d".
    if (n <= 0)
        return;
    // One extra byte for the terminator snprintf writes; it is not appended to the result.
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), f.c_str(), value);
    out.append(buffer.begin(), buffer.begin() + n);
}

void AppendSigned(std::wstring& out, const Conversion& conv, va_list& args)
{
    std::string_view s = conv.size;
    if (s == "ll" || s == "j")
        AppendNumber(out, conv, "ll", va_arg(args, long long));
    else if (s == "z" || s == "t")
        AppendNumber(out, conv, "ll", static_cast<long long>(va_arg(args, ptrdiff_t)));
    else if (s == "l")
        AppendNumber(out, conv, "l", va_arg(args, long));
    else
        AppendNumber(out, conv, s, va_arg(args, int));
}

void AppendUnsigned(std::wstring& out, const Conversion& conv, va_list& args)
{
    std::string_view s = conv.size;
    if (s == "ll" || s == "j")
        AppendNumber(out, conv, "ll", va_arg(args, unsigned long long));
    else if (s == "z" || s == "t")
        AppendNumber(out, conv, "ll", static_cast<unsigned long long>(va_arg(args, size_t)));
    else if (s == "l")
        AppendNumber(out, conv, "l", va_arg(args, unsigned long));
    else
        AppendNumber(out, conv, s, va_arg(args, unsigned int));
}

void AppendChar(std::wstring& out, const Conversion& conv, va_list& args)
{
    // "%c" is wide and "%C" narrow; "h" forces narrow and "l" forces wide.
    bool narrow = conv.size == "h" || (conv.type == L'C' && conv.size != "l");
    // Both char and wchar_t are promoted to int when passed through "...".
    int value = va_arg(args, int);
    char c = static_cast<char>(value);
    std::wstring text = narrow ? Widen(&c, 1) : std::wstring(1, static_cast<wchar_t>(value));
    // Precision means nothing for a character; left in, "%.0c" would cut it away.
    Conversion noPrecision = conv;
    noPrecision.precision = -1;
    AppendPadded(out, text, noPrecision);
}

void AppendText(std::wstring& out, const Conversion& conv, va_list& args)
{
    bool narrow = conv.size == "h" || (conv.type == L'S' && conv.size != "l");
    if (narrow) {
        const char* text = va_arg(args, const char*);
        if (!text)
            text = "(null)";
        int length = static_cast<int>(std::strlen(text));
        if (conv.precision >= 0 && length > conv.precision)
            length = conv.precision;
        AppendPadded(out, Widen(text, length), conv);
        return;
    }
    const wchar_t* text = va_arg(args, const wchar_t*);
    AppendPadded(out, text ? text : L"(null)", conv);
}

// Pointers show the way Windows shows them: every hex digit, upper case.
void AppendPointer(std::wstring& out, va_list& args)
{
    // Zero-filled to two digits per byte, so 16 digits in a 64-bit build; the flags and width
    // written in the format are not used.
    Conversion hex{std::string(1, '0'), static_cast<int>(2 * sizeof(void*)), -1, {}, L'X'};
    AppendNumber(out, hex, "ll", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
}

void AppendConversion(std::wstring& out, const Conversion& conv, va_list& args)
{
    switch (conv.type) {
    case L'd':
    case L'i': AppendSigned(out, conv, args); break;
    case L'u':
    case L'o':
    case L'x':
    case L'X': AppendUnsigned(out, conv, args); break;
    case L'c':
    case L'C': AppendChar(out, conv, args); break;
    case L's':
    case L'S': AppendText(out, conv, args); break;
    case L'p': AppendPointer(out, args); break;
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        // A float arrives as double, so only "L" changes which type is read.
        if (conv.size == "L")
            AppendNumber(out, conv, "L", va_arg(args, long double));
        else
            AppendNumber(out, conv, "", va_arg(args, double));
        break;
    // The pointer is still taken, so that the conversions after it read their own arguments.
    case L'n': (void)va_arg(args, void*); break;
    default:
        out += L'%';
        out += conv.type;
        break;  // unknown: shown as written, consumes nothing
    }
}

}  // namespace

void FormatWide(std::wstring& out, const wchar_t* format, va_list args)
{
    va_list ap;
    // Works on a copy, so the caller's list keeps its place.
    va_copy(ap, args);
    for (const wchar_t* p = format ? format : L""; *p;) {
        if (*p != L'%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == L'%') {
            out += *p++;
            continue;
        }
        Conversion conv;
        // An unfinished conversion at the end prints nothing: "abc%5" gives "abc".
        if (!ParseConversion(p, ap, conv))
            break;
        AppendConversion(out, conv, ap);
    }
    va_end(ap);
}
