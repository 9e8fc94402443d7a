#include "gui/LangTable.h"

#include <cstring>

#include "gui/base/NoCase.h"

namespace {

constexpr size_t kMaxKeyChars = 59;
constexpr std::wstring_view kEndOfFile = L"END OF FILE";

// A line as a terminated string would hold it: up to its first NUL.
std::wstring_view UpToNul(std::wstring_view line)
{
    // Without a NUL, find gives npos and the minimum is the whole line.
    return line.substr(0, std::min(line.size(), line.find(L'\0')));
}

// Splits the text into its counted lines (empty lines do not count).
class LineReader {
public:
    explicit LineReader(std::wstring_view text) : m_text(text) {}

    bool Next(std::wstring_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        size_t end = m_text.find(L'\r', m_pos);
        if (end == std::wstring_view::npos)
            end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        // Skipping the whole run makes "a", CR, LF, CR, LF, "b" two lines, and a final line break
        // adds none.
        while (m_pos < m_text.size() && (m_text[m_pos] == L'\r' || m_text[m_pos] == L'\n'))
            ++m_pos;
        return true;
    }

private:
    std::wstring_view m_text;
    size_t m_pos = 0;
};

}  // namespace

std::wstring NormalizeLangKey(std::wstring_view keyLine)
{
    std::wstring key;
    for (wchar_t c : keyLine) {
        // The limit counts kept characters only; spaces do not use it up.
        if (c == L'\0' || c == L'\r' || c == L'\n' || key.size() == kMaxKeyChars)
            break;
        if (c != L' ')
            key.push_back(c);
    }
    return key;
}

CLangTable::CLangTable()
{
    m_nItemType = GUITYPE_LANG;
    m_hItemWnd = nullptr;
}

bool CLangTable::ParseText(const void* text, size_t size)
{
    if (text == nullptr)
        return false;
    // An odd last byte is dropped: 7 bytes give 3 characters.
    std::wstring units(size / 2, L'\0');
    std::memcpy(units.data(), text, units.size() * sizeof(wchar_t));
    LineReader lines(units);
    // Both are views into units, which has to outlive the loop; key carries over from its line to
    // the value line after it.
    std::wstring_view line, key;
    for (int number = 1; lines.Next(line); ++number) {
        if (number == 1) {
            m_displayName = CString(UpToNul(line));
        } else if (number >= 3) {
            // Tested before pairing, so the marker also ends the reading where a value is due, and
            // the waiting key is dropped.
            if (EqualNoCase(line, kEndOfFile))
                break;
            if (number % 2 == 1)
                key = line;
            else
                AddPair(key, line);
        }
    }
    return m_pairCount > 0;
}

void CLangTable::AddPair(std::wstring_view keyLine, std::wstring_view valueLine)
{
    // Equal keys are each stored and counted, though an exact search reaches only the first.
    m_entries.push_back({NormalizeLangKey(keyLine), CString(UpToNul(valueLine))});
    ++m_pairCount;
}

bool CLangTable::Translate(std::wstring_view text, CString& out) const
{
    text = UpToNul(text);
    // A lone "$" or "#" is ordinary text; an empty prefix would otherwise match the first entry.
    if (text.size() > 1 && (text[0] == L'$' || text[0] == L'#')) {
        // Compared as given, while stored keys have lost their spaces: "$MainMenu" finds the
        // file's key "Main Menu".
        std::wstring_view wanted = text.substr(1);
        bool exact = text[0] == L'$';
        for (const Entry& entry : m_entries) {
            if (exact ? EqualNoCase(entry.normalizedKey, wanted) : StartsWithNoCase(entry.normalizedKey, wanted)) {
                out = entry.value;
                return true;
            }
        }
    }
    out = CString(text);
    return false;
}

CString TranslateOr(const CLangTable* table, const wchar_t* key, const wchar_t* fallback)
{
    CString text;
    if (table != nullptr && key != nullptr && table->Translate(key, text))
        return text;
    return fallback;
}

int CLangTable::GetFontRemap(int fontId) const
{
    auto it = m_fontRemap.find(fontId);
    return it == m_fontRemap.end() ? 0 : it->second;
}

void CLangTable::AddOverride(int itemId, std::wstring_view name, std::wstring_view text)
{
    auto entry = std::make_unique<LangOverride>();
    entry->itemId = itemId;
    entry->name = name;
    entry->text = text;
    // Each record has its own allocation, so pointers returned by the lookups survive the vector's
    // growth.
    m_overrides.push_back(std::move(entry));
}

void CLangTable::AddColumnOverride(int columnId, std::wstring_view name, std::wstring_view text)
{
    auto entry = std::make_unique<LangOverride>();
    entry->columnId = columnId;
    entry->name = name;
    entry->text = text;
    m_overrides.push_back(std::move(entry));
}

void CLangTable::AddRectOverride(int itemId, const LangRect& rect)
{
    auto entry = std::make_unique<LangOverride>();
    entry->itemId = itemId;
    entry->name = L"RECT";
    entry->isRect = true;
    entry->rect = rect;
    m_overrides.push_back(std::move(entry));
}

const wchar_t* CLangTable::FindOverride(int itemId, std::wstring_view name) const
{
    // The column test keeps out column records, whose item id is also -1.
    for (const auto& entry : m_overrides)
        if (!entry->isRect && entry->columnId == -1 && entry->itemId == itemId && EqualNoCase(entry->name, name))
            return entry->text.c_str();
    return nullptr;
}

const LangRect* CLangTable::FindRectOverride(int itemId) const
{
    for (const auto& entry : m_overrides)
        if (entry->isRect && entry->itemId == itemId)
            return &entry->rect;
    return nullptr;
}

const wchar_t* CLangTable::FindColumnWidth(int columnId) const
{
    for (const auto& entry : m_overrides)
        if (!entry->isRect && entry->itemId == -1 && entry->columnId == columnId && EqualNoCase(entry->name, L"width"))
            return entry->text.c_str();
    return nullptr;
}
