/*
 * Carries out the text operations on a single std::wstring, m_text, so lengths and positions count
 * UTF-16 units. Int arguments go through Clamp, which turns negatives into 0, and are limited to
 * the text's length where std::wstring would otherwise throw. The editing methods change m_text in
 * place; Mid, Left and Right return new strings. GetBuffer and ReleaseBuffer work as a pair, and
 * the length is settled only after the second.
 */
#include "platform/CString.h"

#include "platform/WideFormat.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr const wchar_t* kWhiteSpace = L" \t\r\n\v\f";

int Sign(int cmp)
{
    // std::wstring::compare promises only a sign; this gives the same -1, 0 and 1 as
    // CompareNoCase.
    return cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
}

}  // namespace

CString CString::FromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    int length = static_cast<int>(utf8.size());
    // The first call only measures. With the length given, embedded NULs survive and no terminator
    // is counted: a four-byte emoji yields n = 2.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), n);
    return CString(std::move(wide));
}

std::string CString::ToUtf8() const
{
    if (m_text.empty())
        return {};
    int length = GetLength();
    int n = WideCharToMultiByte(CP_UTF8, 0, m_text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, m_text.data(), length, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    // A separate string keeps m_text intact while the arguments are read, so they may point into
    // this text.
    std::wstring text;
    FormatWide(text, format, args);
    m_text = std::move(text);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatWide(m_text, format, args);
    va_end(args);
}

bool CString::LoadString(UINT id, HINSTANCE module)
{
    const wchar_t* resource = nullptr;
    // With a zero buffer size LoadStringW hands out a pointer to the resource text itself (not NUL-terminated).
    int length = ::LoadStringW(module ? module : GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || !resource)
        return false;
    m_text.assign(resource, static_cast<size_t>(length));
    return true;
}

int CString::Compare(const wchar_t* other) const
{
    return Sign(m_text.compare(other ? other : L""));
}

int CString::CompareNoCase(const wchar_t* other) const
{
    int result = CompareStringOrdinal(m_text.c_str(), GetLength(), other ? other : L"", -1, TRUE);
    return result - CSTR_EQUAL;  // CSTR_LESS_THAN, CSTR_EQUAL, CSTR_GREATER_THAN are 1, 2, 3
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // substr throws on a start past the end but shortens a count itself: on "abcd", (2, 10) gives
    // "cd" and (9, 1) gives an empty string.
    size_t start = std::min(Clamp(first), m_text.size());
    return CString(m_text.substr(start, Clamp(count)));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, Clamp(count)));
}

CString CString::Right(int count) const
{
    // Without this limit the subtraction below would wrap around for a count above the length.
    size_t n = std::min(Clamp(count), m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

int CString::Find(wchar_t ch, int start) const
{
    size_t at = m_text.find(ch, Clamp(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // An empty sub matches at start, even at the end: in "abc", start 3 gives 3 and start 4 gives
    // -1.
    if (!sub || Clamp(start) > m_text.size())
        return -1;
    size_t at = m_text.find(sub, Clamp(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    std::wstring_view from(oldText ? oldText : L"");
    std::wstring_view to(newText ? newText : L"");
    if (from.empty())
        return 0;
    int count = 0;
    // The search resumes behind the inserted text, so new text is not replaced again: "a" to "aa"
    // turns "aba" into "aabaa" with count 2.
    for (size_t at = m_text.find(from); at != std::wstring::npos; at = m_text.find(from, at + to.size())) {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    for (wchar_t& c : m_text) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const wchar_t* text)
{
    m_text.insert(std::min(Clamp(index), m_text.size()), text ? text : L"");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    size_t start = Clamp(index);
    if (start < m_text.size())
        m_text.erase(start, Clamp(count));
    return GetLength();
}

CString& CString::MakeUpper()
{
    if (!m_text.empty())
        CharUpperBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_text.empty())
        CharLowerBuffW(m_text.data(), static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::Trim(const wchar_t* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft(const wchar_t* chars)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(chars ? chars : kWhiteSpace), m_text.size()));
    return *this;
}

CString& CString::TrimRight(const wchar_t* chars)
{
    size_t last = m_text.find_last_not_of(chars ? chars : kWhiteSpace);
    // With nothing to keep, npos leads to erasing from 0; "ab" plus two spaces has last = 1 and is
    // cut from 2.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

wchar_t* CString::GetBuffer(int minLength)
{
    // Grows but does not shrink, keeping the old text in front. The pointer holds until the string
    // is next changed.
    if (Clamp(minLength) > m_text.size())
        m_text.resize(Clamp(minLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // wcslen finds the terminator even if the whole buffer was filled; a given length can shorten
    // the text but not extend it.
    size_t length = newLength < 0 ? std::wcslen(m_text.c_str()) : std::min(Clamp(newLength), m_text.size());
    m_text.resize(length);
}
