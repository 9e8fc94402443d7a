#pragma once
// CString: a wide string with the members our windows and models use, over std::wstring.
//
// Positions and counts are int, as the Win32 text APIs take them; out-of-range positions are clamped, never fatal.
// A CString cannot be passed through "..." (it is not trivially copyable): pass GetString() or (LPCWSTR)str to Format.
#include <windows.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(const wchar_t* text, int length) : m_text(text ? std::wstring(text, Clamp(length)) : std::wstring()) {}
    CString(wchar_t ch, int repeat = 1) : m_text(Clamp(repeat), ch) {}
    CString(std::wstring text) : m_text(std::move(text)) {}
    CString(std::wstring_view text) : m_text(text) {}

    // UTF-8 in and out (layout files and logs are UTF-8); invalid sequences become U+FFFD.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    // printf formats: %d %i %u %x %X %o %c %s (wide) %S (narrow, ANSI code page) %f %e %g %p %%, with flags,
    // width, precision (also *) and the h l ll I64 z size prefixes. Wide-character semantics do not depend on
    // the C runtime's mode.
    void Format(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormat(const wchar_t* format, ...);

    // Loads a string-table entry from the module (the program by default); false when there is none.
    bool LoadString(UINT id, HINSTANCE module = nullptr);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    wchar_t GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, wchar_t ch) { m_text.at(static_cast<size_t>(index)) = ch; }
    wchar_t operator[](int index) const { return GetAt(index); }

    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }

    // Ordinal compare, and a compare that ignores letter case (also beyond ASCII); <0, 0 or >0.
    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Index of the first match at or after start, or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    // Replaces every occurrence; returns how many. An empty old text replaces nothing.
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Remove(wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    // Letter case by the user's locale rules (not only ASCII).
    CString& MakeUpper();
    CString& MakeLower();
    // Without an argument these remove white space.
    CString& Trim(const wchar_t* chars = nullptr);
    CString& TrimLeft(const wchar_t* chars = nullptr);
    CString& TrimRight(const wchar_t* chars = nullptr);

    // Direct writing for APIs that fill a buffer: GetBuffer gives room for minLength characters plus the NUL,
    // ReleaseBuffer ends the text at newLength, or at the first NUL when newLength is -1.
    wchar_t* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const wchar_t* other)
    {
        if (other)
            m_text += other;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }

    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const wchar_t* b) { return a += b; }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, wchar_t b) { return a += b; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    static size_t Clamp(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }

    std::wstring m_text;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.Str()); }
};
