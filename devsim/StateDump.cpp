/*
 * Turns a simulated state into indented text by appending to one string from the top down.
 * DumpState writes the global lines and then hands each mouse to DumpMouse, which calls
 * DumpProfile for its profiles; small helpers turn GUIDs, model masks and button assignments into
 * words. Stored names and paths go through Quoted, so that they cannot break the line structure.
 * The state is only read, and it must hold still during the dump, since no lock is taken here.
 */
#include "devsim/StateDump.h"
#include <cwchar>

namespace devsim {
namespace {

// Meant for short pieces, as the buffer holds 511 characters and a terminator. Text of open
// length, such as names and paths, is joined on by the callers with + and not passed in as an
// argument.
std::wstring Format(const wchar_t* format, ...)
{
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    vswprintf(buffer, 512, format, args);
    va_end(args);
    return buffer;
}

std::wstring GuidText(const GUID& g)
{
    return Format(L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1), g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
}

// Bit i of the mask stands for names[i], so 0x3 gives "wireless, dock" and 0 gives "none". The
// array needs an entry for every model up to kModelCount.
std::wstring ModelsText(uint32_t mask)
{
    std::wstring text;
    const wchar_t* names[] = {L"wireless", L"dock", L"wired"};
    for (uint32_t i = 0; i < DeviceTable::kModelCount; ++i)
        if (mask & (1u << i))
            text += (text.empty() ? L"" : L", ") + std::wstring(names[i]);
    return text.empty() ? L"none" : text;
}

// Each type keeps its values at its own offsets, so a case must read the ones that belong to it: a
// stage number comes from 16, a basic value from 12. An unknown type still prints its id and type
// number.
std::wstring AssignmentText(const DeviceAssignment& a)
{
    switch (a.type) {
    case kAssignBasic: return Format(L"%lu=basic %lu", a.id, GetAssignmentDword(a, 12));
    case kAssignProfileSwitch:
        // The GUID is added only for a switch by id; for other switches the value at 16 is left
        // out.
        return Format(L"%lu=profile %lu", a.id, GetAssignmentDword(a, 12)) +
               (GetAssignmentDword(a, 12) == kProfileById ? L" " + GuidText(GetAssignmentId(a, 16)) : L"");
    case kAssignStage: return Format(L"%lu=stage %lu", a.id, GetAssignmentDword(a, 16));
    case kAssignKey:
        // Only the low 16 bits are shown as the key: 0x00020041 prints as 0x41.
        return Format(L"%lu=key 0x%02lX flags 0x%X", a.id, GetAssignmentDword(a, 12) & 0xFFFF,
                      GetAssignmentByte(a, 17));
    case kAssignMacro:
        return Format(L"%lu=macro ", a.id) + GuidText(GetAssignmentId(a, 12)) +
               Format(L" mode %u", GetAssignmentByte(a, 28));
    case kAssignLaunch: return Format(L"%lu=launch ", a.id) + GuidText(GetAssignmentId(a, 12));
    default: return Format(L"%lu=type %lu", a.id, a.type);
    }
}

void DumpProfile(std::wstring& out, const ProfileState& p, uint32_t index, bool active)
{
    out += Format(L"    %u%ls ", index, active ? L"*" : L"") + GuidText(p.id) + L" " + Quoted(p.name) +
           L" application " + Quoted(p.application) + Format(L" flags 0x%X\n", p.flags);
    const DpiState& d = p.dpi;
    out += Format(L"      sensitivity: stage %u of %u (capacity %u), current %lux%lu, range %u-%u step %u, stages",
                  d.currentStage, static_cast<unsigned>(d.stages.size()), d.capacity, d.current.x, d.current.y, d.min,
                  d.max, d.step);
    for (const DpiPair& s : d.stages)
        out += Format(L" %lux%lu", s.x, s.y);
    out += L"\n      lights:";
    for (const LedState& l : p.leds)
        out += Format(L" [id %u %ls colour 0x%06X brightness %u effect %u %u/%u ms]", l.id, l.on ? L"on" : L"off",
                      l.color, l.brightness, l.effect, l.onMs, l.offMs);
    out += L"\n      buttons:";
    for (const DeviceAssignment& a : p.buttons)
        out += L" " + AssignmentText(a);
    out += L"\n      keys:";
    for (const DeviceAssignment& a : p.keys)
        out += L" " + AssignmentText(a);
    out += L"\n";
}

void DumpMouse(std::wstring& out, const SimState& s, const MouseState& m, uint32_t mouse)
{
    // Mouse 0 owns model bits 0 and 1, the other mouse bit 2. With an attached mask of 0x6, mouse
    // 0 therefore shows "dock" and mouse 1 "wired".
    const uint32_t models = mouse == 0 ? 0x3 : 0x4;
    out += Format(L"mouse %u (%ls; attached: ", mouse, mouse == 0 ? L"wireless mouse and dock" : L"wired mouse") +
           ModelsText(s.attachedMask & models) + L")\n";
    // The empty case comes first because activeProfile is used as an index below; when there are
    // profiles it must be less than their number.
    if (m.profiles.empty())
        out += L"  active profile: none\n";
    else
        out += Format(L"  active profile: %u ", m.activeProfile) + Quoted(m.profiles[m.activeProfile].name) + L"\n";
    out += Format(L"  profiles (%u):\n", static_cast<unsigned>(m.profiles.size()));
    for (uint32_t i = 0; i < m.profiles.size(); ++i)
        DumpProfile(out, m.profiles[i], i, i == m.activeProfile);
    out += Format(L"  macros (%u):\n", static_cast<unsigned>(m.macros.size()));
    for (const MacroState& macro : m.macros)
        out += L"    " + GuidText(macro.id) + L" " + Quoted(macro.name) +
               Format(L" %u events\n", static_cast<unsigned>(macro.events.size()));
    out += Format(L"  applications (%u):\n", static_cast<unsigned>(m.applications.size()));
    for (const ApplicationState& a : m.applications)
        out += L"    " + GuidText(a.id) + L" " + Quoted(a.path) + L"\n";
    out += Format(L"  polling rate code %u, acceleration %ls level %u\n", m.pollingRate,
                  m.accelerationOn ? L"on" : L"off", m.accelerationLevel);
    out += Format(L"  battery %u%% charging state %u, low battery %u%%, reduced brightness %u%%, sleep %u s, "
                  L"recording mode %u\n",
                  m.batteryLevel, m.chargingState, m.lowBatteryThreshold, m.reducedBrightness, m.sleepTimeout,
                  m.recordingMode);
    if (!s.apmOffered)
        return;
    out += L"  adaptive-power stages:";
    if (m.apmStages.empty())
        out += L" none";
    for (const ApmStageState& a : m.apmStages)
        out += Format(L" [up to %u: %u]", a.threshold, a.value);
    out += L"\n  adaptive-power buttons:";
    for (uint32_t b = 0; b < kApmButtonCount; ++b) {
        // A button whose three values are all 0 is left out. Buttons count from 1 in the text, so
        // index 0 with 5, 0, 7 prints as 1=5/0/7.
        const uint32_t* v = m.apmButtons[b];
        if (v[0] || v[1] || v[2])
            out += Format(L" %u=%u/%u/%u", b + 1, v[0], v[1], v[2]);
    }
    out += L"\n";
}

}  // namespace

std::wstring Quoted(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        case L'"': out += L"\\\""; break;
        default:
            // Besides the ASCII controls this catches the range 0x80 to 0x9F and the Unicode line
            // and paragraph separators, which some viewers treat as line breaks. Two hex digits
            // are the minimum, not the limit: 0x2028 becomes \x2028.
            if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
                out += Format(L"\\x%02X", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    return out + L"\"";
}

std::wstring DumpState(const SimState& s, const std::vector<std::wstring>& keptAside)
{
    std::wstring out = L"attached: " + ModelsText(s.attachedMask) + L"\n";
    for (const std::wstring& path : keptAside)
        out += L"damaged state file kept aside: " + path + L"\n";
    out += Format(L"dock: ready %u, link delay %u ms\n", s.dockReady, s.linkDelayMs);
    if (s.apmOffered)
        out += L"adaptive power: offered (test configuration)\n";
    out += L"failures:";
    if (s.failures.empty())
        out += L" none";
    // A negative count prints as "always"; any other prints as the number itself, 0 included.
    for (const FailureRule& f : s.failures)
        out += L" " + Quoted(f.name) + (f.remaining < 0 ? L" always" : Format(L" %d", f.remaining));
    out += L"\n";
    for (uint32_t m = 0; m < kMouseCount; ++m)
        DumpMouse(out, s, s.mice[m], m);
    return out;
}

}  // namespace devsim
