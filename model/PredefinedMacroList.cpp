#include "model/PredefinedMacroList.h"

#include "gui/base/GuiVocabulary.h"

#include <array>
#include <cstdint>

namespace {

constexpr uint8_t kKeyDown = 0xFF;
constexpr uint8_t kKeyUp = 0x01;
constexpr uint8_t kExtended = 0x01;

struct KeyRow {
    uint16_t virtualKey;
    uint16_t scanCode;
    uint8_t flags;
};

// The keys the built-in macros press. Each key gives two rows of the key-event table: row 2k-1 goes down,
// row 2k goes up.
constexpr std::array<KeyRow, 20> kKeys = {{
    {0xA2, 0x1D, 0},          // 1, 2: left Ctrl
    {0xA4, 0x38, 0},          // 3, 4: left Alt
    {0x5B, 0x5B, kExtended},  // 5, 6: left Windows key
    {0x09, 0x0F, 0},          // 7, 8: Tab
    {0x73, 0x3E, 0},          // 9, 10: F4
    {0xBB, 0x0D, 0},          // 11, 12: = +
    {0xBD, 0x0C, 0},          // 13, 14: - _
    {0x41, 0x1E, 0},          // 15, 16: A
    {0x43, 0x2E, 0},          // 17, 18: C
    {0x44, 0x20, 0},          // 19, 20: D
    {0x45, 0x12, 0},          // 21, 22: E
    {0x46, 0x21, 0},          // 23, 24: F
    {0x4C, 0x26, 0},          // 25, 26: L
    {0x4E, 0x31, 0},          // 27, 28: N
    {0x50, 0x19, 0},          // 29, 30: P
    {0x52, 0x13, 0},          // 31, 32: R
    {0x53, 0x1F, 0},          // 33, 34: S
    {0x56, 0x2F, 0},          // 35, 36: V
    {0x58, 0x2D, 0},          // 37, 38: X
    {0x5A, 0x2C, 0},          // 39, 40: Z
}};

// Key event of table row 1..40.
MacroEvent RowEvent(int row)
{
    const KeyRow& key = kKeys[static_cast<size_t>((row - 1) / 2)];
    const uint8_t state = row % 2 ? kKeyDown : kKeyUp;
    return MacroEvent{MACROEVENT_KEY, static_cast<int32_t>(key.virtualKey) << 16 | key.scanCode,
                      state | key.flags << 8};
}

struct MacroRows {
    int actionId;
    std::array<int, 4> rows;  // modifier down, key down, key up, modifier up
};

constexpr int kLastSet1Action = 9;

constexpr std::array<MacroRows, 17> kMacros = {{
    {1, {1, 37, 38, 2}},   // cut: Ctrl+X
    {2, {1, 17, 18, 2}},   // copy: Ctrl+C
    {3, {1, 35, 36, 2}},   // paste: Ctrl+V
    {4, {1, 39, 40, 2}},   // undo: Ctrl+Z
    {5, {1, 15, 16, 2}},   // select all: Ctrl+A
    {6, {1, 23, 24, 2}},   // find: Ctrl+F
    {7, {1, 27, 28, 2}},   // new: Ctrl+N
    {8, {1, 29, 30, 2}},   // print: Ctrl+P
    {9, {1, 33, 34, 2}},   // save: Ctrl+S
    {10, {3, 7, 8, 4}},    // switch windows: Alt+Tab
    {11, {3, 9, 10, 4}},   // close window: Alt+F4
    {12, {5, 25, 26, 6}},  // lock the computer: Windows+L
    {13, {5, 21, 22, 6}},  // file explorer: Windows+E
    {14, {5, 31, 32, 6}},  // run: Windows+R
    {15, {5, 19, 20, 6}},  // show desktop: Windows+D
    {16, {1, 11, 12, 2}},  // zoom in: Ctrl+=
    {17, {1, 13, 14, 2}},  // zoom out: Ctrl+-
}};

}  // namespace

const CPredefinedMacroList g_predefinedMacros;

CPredefinedMacroList::CPredefinedMacroList()
{
    for (const MacroRows& macro : kMacros) {
        MacroEventList events;
        for (int row : macro.rows)
            events.push_back(RowEvent(row));
        (macro.actionId <= kLastSet1Action ? m_set1 : m_set2)[macro.actionId] = events;
    }
}

int CPredefinedMacroList::GetEvents(const wchar_t* name, MacroEventList& out) const
{
    const int actionId = GetWindowsActionId(name ? name : L"");
    for (const MacroSet* set : {&m_set1, &m_set2}) {
        const auto it = set->find(actionId);
        if (it != set->end())
            out = it->second;
    }
    return 1;
}

void CPredefinedMacroList::GetNames(const MacroSet& set, std::vector<CString>& names)
{
    names.clear();
    for (const auto& entry : set) {
        const auto key = g_windowsActionNames.find(entry.first);
        if (key != g_windowsActionNames.end())
            names.emplace_back(key->second);
    }
}
