#pragma once
// Little-endian writer and bounds-checked reader for the stand-in's files. The reader never reads past its end: a
// read that does not fit sets the failed state and returns zeros, so parsers check Ok() once at the end.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace devsim {

class CByteWriter {
public:
    void Reserve(size_t n) { m_bytes.reserve(n); }
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v) { Raw(&v, sizeof v); }
    void U32(uint32_t v) { Raw(&v, sizeof v); }
    void U64(uint64_t v) { Raw(&v, sizeof v); }
    void Raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void String(const std::wstring& s)
    {
        U32(static_cast<uint32_t>(s.size()));
        Raw(s.data(), s.size() * sizeof(wchar_t));
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

class CByteReader {
public:
    CByteReader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    uint8_t U8()
    {
        uint8_t v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    uint16_t U16()
    {
        uint16_t v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    uint32_t U32()
    {
        uint32_t v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    uint64_t U64()
    {
        uint64_t v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    void Raw(void* out, size_t n)
    {
        if (!m_ok || static_cast<size_t>(m_end - m_p) < n) {
            m_ok = false;
            std::memset(out, 0, n);
            return;
        }
        std::memcpy(out, m_p, n);
        m_p += n;
    }
    // A string of at most maxChars characters with no embedded NUL; longer fails the reader.
    std::wstring String(uint32_t maxChars)
    {
        const uint32_t n = U32();
        if (n > maxChars || static_cast<size_t>(m_end - m_p) / sizeof(wchar_t) < n) {
            m_ok = false;
            return {};
        }
        std::wstring s(n, L'\0');
        Raw(s.data(), n * sizeof(wchar_t));
        if (s.find(L'\0') != std::wstring::npos)
            m_ok = false;
        return s;
    }
    // A count checked against its limit before anything is allocated for it.
    uint32_t Count(uint32_t max)
    {
        const uint32_t n = U32();
        if (n > max)
            m_ok = false;
        return m_ok ? n : 0;
    }
    void Fail() { m_ok = false; }
    void Require(bool condition)
    {
        if (!condition)
            m_ok = false;
    }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_p == m_end; }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
    bool m_ok = true;
};

}  // namespace devsim
