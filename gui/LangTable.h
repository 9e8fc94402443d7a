// CLangTable: one language's texts and layout overrides. Every text that begins with "$" is a language key that
// Translate turns into the language's text; a text without a hit is shown unchanged.
//
// Language text file (read whole from "lang\"): UTF-16LE, no terminator; a byte-order mark is kept as the first
// character of the display name. Lines end at CR; the CRs and LFs after a line are skipped, so empty lines do not
// count (a lone LF belongs to its line). Line 1 is the display name, line 2 is skipped; from line 3 on key lines
// and value lines alternate. A line "END OF FILE" (any letter case) ends the reading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/base/GUIItem.h"
#include "platform/CString.h"

// A stored key without its spaces, cut at the line's end (NUL, CR or LF) and at 59 characters.
std::wstring NormalizeLangKey(std::wstring_view keyLine);

// {left, top, width, height} exactly as a RECT element gives them.
using LangRect = std::array<int32_t, 4>;

// One override of the language: an item's (or a list column's) attribute or child element replaced by a text,
// or an item's rectangle. Rectangle records are kept apart, so a text is never read as a rectangle.
struct LangOverride {
    int itemId = -1;    // -1 for a column override
    int columnId = -1;  // LCITEM_* column id; -1 for an item override
    std::wstring name;  // "RECT", "SBMN", "caps", "width", ...; compared without regard to letter case
    bool isRect = false;
    std::wstring text;
    LangRect rect{};
};

class CLangTable : public CGUIItem {
public:
    CLangTable();
    ~CLangTable() override = default;

    // Reads a language text file; true when at least one pair was read. The table is kept either way. Odd byte
    // counts and missing line ends are taken in stride; nothing is read past size.
    bool ParseText(const void* text, size_t size);

    // "$key": the value of the first entry whose stored key (normalised) equals key without regard to case.
    // "#prefix": the value of the first entry whose normalised key begins with prefix. Otherwise, or without a
    // hit, out is the text as given and the result false.
    bool Translate(std::wstring_view text, CString& out) const;

    const CString& GetDisplayName() const { return m_displayName; }
    int GetPairCount() const { return m_pairCount; }

    // LANGFONT: font item search -> replace; a later entry for the same id replaces the earlier.
    void SetFontRemap(int searchId, int replaceId) { m_fontRemap[searchId] = replaceId; }
    // The replacement of a font item id, or 0 when there is none.
    int GetFontRemap(int fontId) const;

    void AddOverride(int itemId, std::wstring_view name, std::wstring_view text);
    void AddColumnOverride(int columnId, std::wstring_view name, std::wstring_view text);
    void AddRectOverride(int itemId, const LangRect& rect);
    // The text of the first item override (in reading order) with that id and name; null when none.
    const wchar_t* FindOverride(int itemId, std::wstring_view name) const;
    // The first rectangle override of the item; null when none.
    const LangRect* FindRectOverride(int itemId) const;
    // The text of the first column override of the column named "width"; null when none.
    const wchar_t* FindColumnWidth(int columnId) const;

private:
    struct Entry {
        std::wstring normalizedKey;
        CString value;
    };

    void AddPair(std::wstring_view keyLine, std::wstring_view valueLine);

    std::vector<Entry> m_entries;  // in file order: the first of equal keys is found
    CString m_displayName;
    int m_pairCount = 0;
    std::map<int, int> m_fontRemap;
    std::vector<std::unique_ptr<LangOverride>> m_overrides;  // in reading order
};

// The table's text for a "$" key (or "#" prefix); fallback when there is no table, no key or no such entry.
CString TranslateOr(const CLangTable* table, const wchar_t* key, const wchar_t* fallback);
