/*
 * Turns the simulated state, single profiles and single macros into checksummed byte frames and
 * back. Encoding writes a body field by field and wraps it in a frame; decoding checks the frame
 * first, then parses the payload and accepts it only if the reader is still good and fully used
 * up. Each Write function has a Read partner that must take the same fields in the same order,
 * since nothing in the payload names a field. The state payload can also be handled without its
 * frame, for callers that keep it and apply changes to it.
 */
#include "devsim/SimCodec.h"
#include "devsim/ByteStream.h"

namespace devsim {
namespace {

// The byte table for the reflected CRC-32, built at compile time. Each entry is the checksum
// register after eight shifts of its index: 128 shifts down to 1 in seven steps, and the eighth
// gives 0xEDB88320.
struct CrcTable {
    uint32_t entries[256];
    constexpr CrcTable() : entries()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i;
            // 0u - (crc & 1u) is all ones for an odd value and zero otherwise, so the polynomial
            // is mixed in without a branch.
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            entries[i] = crc;
        }
    }
};
constexpr CrcTable kCrcTable;

// The state has a version of its own, so a new state layout does not make profile and macro files
// unreadable.
uint32_t VersionOf(FileKind kind)
{
    return kind == FileKind::State ? kStateVersion : kFileVersion;
}

// Adds 20 bytes to the payload: four header words of 4 bytes in front and the checksum behind. The
// checksum covers the payload alone, so Unframe compares the header fields itself.
std::vector<uint8_t> Frame(FileKind kind, const std::vector<uint8_t>& payload)
{
    CByteWriter w;
    w.U32(kFileMagic);
    w.U32(static_cast<uint32_t>(kind));
    w.U32(VersionOf(kind));
    w.U32(static_cast<uint32_t>(payload.size()));
    w.Raw(payload.data(), payload.size());
    w.U32(Crc32(payload.data(), payload.size()));
    return w.Take();
}

// The payload of a well-formed frame of the given kind, or nothing; version gets the frame's (a state may be of an
// older version, any other kind only of the current one).
std::optional<std::vector<uint8_t>> Unframe(FileKind kind, const std::vector<uint8_t>& bytes,
                                            uint32_t* frameVersion = nullptr)
{
    if (bytes.size() < 20 || bytes.size() > kMaxFileBytes)
        return std::nullopt;
    CByteReader r(bytes.data(), bytes.size());
    const uint32_t magic = r.U32(), fileKind = r.U32(), version = r.U32(), length = r.U32();
    const bool known = version == VersionOf(kind) || (kind == FileKind::State && version == 1);
    if (magic != kFileMagic || fileKind != static_cast<uint32_t>(kind) || !known)
        return std::nullopt;
    // Set before the length and checksum are checked, so a caller may use it only when a payload
    // comes back.
    if (frameVersion)
        *frameVersion = version;
    // Checked before the allocation, which keeps length within the bytes actually held: a length
    // of 100 needs exactly 120 bytes.
    if (static_cast<size_t>(length) + 20 != bytes.size())
        return std::nullopt;
    std::vector<uint8_t> payload(length);
    r.Raw(payload.data(), length);
    if (r.U32() != Crc32(payload.data(), payload.size()) || !r.Ok())
        return std::nullopt;
    return payload;
}

void WriteGuid(CByteWriter& w, const GUID& g)
{
    w.Raw(&g, sizeof g);
}
GUID ReadGuid(CByteReader& r)
{
    GUID g{};
    r.Raw(&g, sizeof g);
    // A null id is refused for profiles, macros and applications alike, so a lookup by the null id
    // cannot hit a decoded object.
    r.Require(!IsNullGuid(g));
    return g;
}

// Records are stored as their bytes in memory, so a change to the layout of DeviceAssignment
// changes the file format too. The same holds for DpiPair and DeviceMacroEvent.
void WriteAssignments(CByteWriter& w, const std::vector<DeviceAssignment>& records)
{
    w.U32(static_cast<uint32_t>(records.size()));
    for (const DeviceAssignment& a : records)
        w.Raw(&a, sizeof a);
}
std::vector<DeviceAssignment> ReadAssignments(CByteReader& r)
{
    std::vector<DeviceAssignment> records(r.Count(kMaxAssignments));
    for (DeviceAssignment& a : records) {
        r.Raw(&a, sizeof a);
        r.Require(IsValidAssignment(a));
    }
    return records;
}

void WriteDpi(CByteWriter& w, const DpiState& d)
{
    w.U32(d.capacity);
    w.U32(static_cast<uint32_t>(d.stages.size()));
    for (const DpiPair& p : d.stages)
        w.Raw(&p, sizeof p);
    w.U32(d.currentStage);
    w.Raw(&d.current, sizeof d.current);
    w.U32(d.min);
    w.U32(d.max);
    w.U32(d.step);
}
DpiState ReadDpi(CByteReader& r)
{
    DpiState d;
    d.capacity = r.U32();
    d.stages.resize(r.Count(kMaxStages));
    for (DpiPair& p : d.stages)
        r.Raw(&p, sizeof p);
    d.currentStage = r.U32();
    r.Raw(&d.current, sizeof d.current);
    d.min = r.U32();
    d.max = r.U32();
    d.step = r.U32();
    // IsValidStages looks at the stage list only. The current value is checked here against min
    // and max, and it need not equal any stage.
    r.Require(IsValidStages(d) && d.current.x >= d.min && d.current.x <= d.max && d.current.y >= d.min &&
              d.current.y <= d.max);
    return d;
}

void WriteLeds(CByteWriter& w, const std::vector<LedState>& leds)
{
    w.U32(static_cast<uint32_t>(leds.size()));
    for (const LedState& l : leds) {
        for (uint32_t v : {l.id, l.on, l.color, l.brightness, l.effect, l.onMs, l.offMs})
            w.U32(v);
    }
}
std::vector<LedState> ReadLeds(CByteReader& r)
{
    std::vector<LedState> leds(r.Count(kMaxLeds));
    for (LedState& l : leds) {
        l.id = r.U32();
        l.on = r.U32();
        l.color = r.U32();
        l.brightness = r.U32();
        l.effect = r.U32();
        l.onMs = r.U32();
        l.offMs = r.U32();
        // kMaxLeds limits both the number of records and their ids, which run from 1 to 11. onMs
        // and offMs are taken as they are.
        r.Require(l.id >= 1 && l.id <= kMaxLeds && l.on <= 1 && l.color <= 0xFFFFFF && l.brightness <= 100 &&
                  l.effect <= kEffectSpectrum);
    }
    return leds;
}

void WriteProfileBody(CByteWriter& w, const ProfileState& p)
{
    WriteGuid(w, p.id);
    w.String(p.name);
    w.String(p.application);
    w.U32(p.flags);
    WriteDpi(w, p.dpi);
    WriteAssignments(w, p.buttons);
    WriteAssignments(w, p.keys);
    WriteLeds(w, p.leds);
}
ProfileState ReadProfileBody(CByteReader& r)
{
    ProfileState p;
    p.id = ReadGuid(r);
    p.name = r.String(kMaxNameChars);
    p.application = r.String(kProfileApplicationMaxChars);
    p.flags = r.U32();
    r.Require(p.flags <= (kFlagAppLink | kFlagDpiOsd | kFlagProfileOsd));
    p.dpi = ReadDpi(r);
    p.buttons = ReadAssignments(r);
    p.keys = ReadAssignments(r);
    p.leds = ReadLeds(r);
    return p;
}

void WriteMacroBody(CByteWriter& w, const MacroState& m)
{
    WriteGuid(w, m.id);
    w.String(m.name);
    w.U32(static_cast<uint32_t>(m.events.size()));
    for (const DeviceMacroEvent& e : m.events)
        w.Raw(&e, sizeof e);
}
MacroState ReadMacroBody(CByteReader& r)
{
    MacroState m;
    m.id = ReadGuid(r);
    m.name = r.String(kMaxNameChars);
    m.events.resize(r.Count(kMaxMacroEvents));
    for (DeviceMacroEvent& e : m.events) {
        r.Raw(&e, sizeof e);
        r.Require(IsValidMacroEvent(e));
    }
    return m;
}

void WriteMouse(CByteWriter& w, const MouseState& m)
{
    w.U32(static_cast<uint32_t>(m.profiles.size()));
    for (const ProfileState& p : m.profiles)
        WriteProfileBody(w, p);
    w.U32(m.activeProfile);
    w.U32(static_cast<uint32_t>(m.macros.size()));
    for (const MacroState& macro : m.macros)
        WriteMacroBody(w, macro);
    w.U32(static_cast<uint32_t>(m.applications.size()));
    for (const ApplicationState& a : m.applications) {
        WriteGuid(w, a.id);
        w.String(a.path);
    }
    // The order must match the list in ReadMouse; a setting added to just one of them would shift
    // everything after it. nextId is stored as well, so that ids made after a reload continue the
    // count instead of repeating.
    for (uint32_t v : {m.pollingRate, m.accelerationOn, m.accelerationLevel, m.lowBatteryThreshold, m.reducedBrightness,
                       m.sleepTimeout, m.batteryLevel, m.chargingState, m.recordingMode, m.nextId})
        w.U32(v);
}
MouseState ReadMouse(CByteReader& r)
{
    MouseState m;
    m.profiles.resize(r.Count(kMaxProfiles));
    for (ProfileState& p : m.profiles)
        p = ReadProfileBody(r);
    m.activeProfile = r.U32();
    // The index must point into the list, and without profiles only 0 is accepted. With five
    // profiles 0 to 4 pass and 5 fails.
    r.Require(m.profiles.empty() ? m.activeProfile == 0 : m.activeProfile < m.profiles.size());
    m.macros.resize(r.Count(kMaxMacros));
    for (MacroState& macro : m.macros)
        macro = ReadMacroBody(r);
    m.applications.resize(r.Count(kMaxApplications));
    for (ApplicationState& a : m.applications) {
        a.id = ReadGuid(r);
        a.path = r.String(kMaxPathChars);
    }
    for (uint32_t* v :
         {&m.pollingRate, &m.accelerationOn, &m.accelerationLevel, &m.lowBatteryThreshold, &m.reducedBrightness,
          &m.sleepTimeout, &m.batteryLevel, &m.chargingState, &m.recordingMode, &m.nextId})
        *v = r.U32();
    return m;
}

// Version 2: the switch, then per mouse the stages (in strictly rising threshold order) and the button values.
void WriteApm(CByteWriter& w, const SimState& s)
{
    w.U32(s.apmOffered);
    for (const MouseState& m : s.mice) {
        w.U32(static_cast<uint32_t>(m.apmStages.size()));
        for (const ApmStageState& a : m.apmStages)
            for (uint32_t v : {a.id, a.threshold, a.value})
                w.U32(v);
        for (const auto& button : m.apmButtons)
            for (uint32_t v : button)
                w.U32(v);
    }
}
void ReadApm(CByteReader& r, SimState& s)
{
    s.apmOffered = r.U32();
    r.Require(s.apmOffered <= 1);
    for (MouseState& m : s.mice) {
        m.apmStages.resize(r.Count(kMaxApmStages));
        for (size_t i = 0; i < m.apmStages.size(); ++i) {
            ApmStageState& a = m.apmStages[i];
            a.id = r.U32();
            a.threshold = r.U32();
            a.value = r.U32();
            // Equal thresholds are refused as well as falling ones: 10, 20, 20 fails at the third
            // stage.
            r.Require(i == 0 || a.threshold > m.apmStages[i - 1].threshold);
        }
        // The button table has a fixed size and therefore no count in front: 16 rows of three
        // values per mouse.
        for (auto& button : m.apmButtons)
            for (uint32_t& v : button)
                v = r.U32();
    }
}

// Serves the profile and macro files, which must hold exactly one object. The body is read to its
// end even on bad input; Ok and AtEnd decide afterwards, so a half-read value never leaves this
// function. The state takes its own path because its parser needs the frame's version.
template <class T, class Read>
std::optional<T> DecodeWhole(FileKind kind, const std::vector<uint8_t>& bytes, Read read)
{
    const auto payload = Unframe(kind, bytes);
    if (!payload)
        return std::nullopt;
    CByteReader r(payload->data(), payload->size());
    T value = read(r);
    if (!r.Ok() || !r.AtEnd())
        return std::nullopt;
    return value;
}

}  // namespace

// The register starts as all ones and is inverted at the end, so empty input gives 0. Each byte
// picks its table entry through the low eight bits of the register.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = (crc >> 8) ^ kCrcTable.entries[(crc ^ data[i]) & 0xFF];
    return ~crc;
}

// Checks what depends on the record's type, not its id. The values are unsigned, so an upper bound
// is enough where 0 is allowed. The first five types pass without a look at their data. An unknown
// type fails, so a new one must be added here before the decoders accept it.
bool IsValidAssignment(const DeviceAssignment& a)
{
    switch (a.type) {
    case kAssignNone:
    case kAssignIdOnly:
    case kAssignAdvanced:
    case kAssignMacro:
    case kAssignLaunch: return true;
    case kAssignBasic: return GetAssignmentDword(a, 12) <= kBasicDoubleClick;
    case kAssignProfileSwitch: {
        const DWORD sub = GetAssignmentDword(a, 12);
        return sub >= kProfileDown && sub <= kProfileById;
    }
    case kAssignStage: return GetAssignmentDword(a, 12) == 3;
    case kAssignKey: return GetAssignmentDword(a, 12) <= 0xFFFF && GetAssignmentByte(a, 17) <= 0xF;
    default: return false;
    }
}

bool IsValidMacroEvent(const DeviceMacroEvent& e)
{
    return e.kind == kMacroButton || e.kind == kMacroKey || e.kind == kMacroDelay;
}

// An empty list is turned away first, so the 1-based currentStage has at least one valid value:
// with five stages 1 to 5 pass, 0 and 6 fail. Stage values must lie between min and max, ends
// included, but are not tested against step.
bool IsValidStages(const DpiState& d)
{
    if (d.capacity < 1 || d.capacity > kMaxStages || d.stages.empty() || d.stages.size() > d.capacity)
        return false;
    if (d.min == 0 || d.min >= d.max || d.step == 0)
        return false;
    if (d.currentStage < 1 || d.currentStage > d.stages.size())
        return false;
    for (const DpiPair& p : d.stages)
        if (p.x < d.min || p.x > d.max || p.y < d.min || p.y > d.max)
            return false;
    return true;
}

std::vector<uint8_t> EncodeStatePayload(const SimState& s, size_t expectedSize)
{
    CByteWriter w;
    w.Reserve(expectedSize);
    w.U32(s.attachedMask);
    w.U32(s.dockReady);
    w.U32(s.linkDelayMs);
    w.U64(s.dockAttachedAt);
    for (const MouseState& m : s.mice)
        WriteMouse(w, m);
    w.U32(static_cast<uint32_t>(s.failures.size()));
    for (const FailureRule& f : s.failures) {
        w.String(f.name);
        // The signed count travels as its bit pattern: -1, which means always, is written as
        // 0xFFFFFFFF and cast back on reading.
        w.U32(static_cast<uint32_t>(f.remaining));
    }
    // This part must stay behind the fields of version 1: an older payload is then the same layout
    // without this tail, and one reader serves both versions.
    WriteApm(w, s);
    return w.Take();
}

std::vector<uint8_t> FrameStatePayload(const std::vector<uint8_t>& payload)
{
    return Frame(FileKind::State, payload);
}

// The payload length sits at offset 12, behind three 4-byte words, and gives the end of the frame:
// length 100 means end 120. Only those bytes go to Unframe, which refuses anything that follows a
// frame. end is set before the frame is checked, so it counts only when a payload is returned.
std::optional<std::vector<uint8_t>> UnframeLeadingState(const std::vector<uint8_t>& bytes, size_t& end,
                                                        uint32_t& version)
{
    if (bytes.size() < 20)
        return std::nullopt;
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, sizeof length);
    if (static_cast<size_t>(length) + 20 > bytes.size())
        return std::nullopt;
    end = static_cast<size_t>(length) + 20;
    return Unframe(FileKind::State, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(end)),
                   &version);
}

std::vector<uint8_t> EncodeState(const SimState& s)
{
    return FrameStatePayload(EncodeStatePayload(s));
}

std::optional<SimState> DecodeState(const std::vector<uint8_t>& bytes)
{
    uint32_t version = 0;
    const auto payload = Unframe(FileKind::State, bytes, &version);
    return payload ? DecodeStatePayload(*payload, version) : std::nullopt;
}

// version must be the one taken from the frame. With 1 the adaptive-power part is not read and
// keeps its defaults; with 2 it must be present. A wrong version leaves bytes over or runs out of
// them, and the payload is refused.
std::optional<SimState> DecodeStatePayload(const std::vector<uint8_t>& payload, uint32_t version)
{
    CByteReader r(payload.data(), payload.size());
    SimState state = [version](CByteReader& r) {
        SimState s;
        s.attachedMask = r.U32();
        s.dockReady = r.U32();
        s.linkDelayMs = r.U32();
        s.dockAttachedAt = r.U64();
        // Each model has one bit, so a mask at or above 1 shifted by the model count names a model
        // that does not exist.
        r.Require(s.attachedMask < (1u << DeviceTable::kModelCount) && s.dockReady <= 1);
        for (MouseState& m : s.mice)
            m = ReadMouse(r);
        s.failures.resize(r.Count(kMaxFailures));
        for (FailureRule& f : s.failures) {
            f.name = r.String(kMaxNameChars);
            f.remaining = static_cast<int32_t>(r.U32());
        }
        if (version >= 2)
            ReadApm(r, s);
        return s;
    }(r);
    if (!r.Ok() || !r.AtEnd())
        return std::nullopt;
    return state;
}

// The body is the same as for a profile inside the state, id included. A change to
// WriteProfileBody therefore alters both formats, although their versions are separate.
std::vector<uint8_t> EncodeProfile(const ProfileState& profile)
{
    CByteWriter w;
    WriteProfileBody(w, profile);
    return Frame(FileKind::Profile, w.Bytes());
}

std::optional<ProfileState> DecodeProfile(const std::vector<uint8_t>& bytes)
{
    return DecodeWhole<ProfileState>(FileKind::Profile, bytes, ReadProfileBody);
}

std::vector<uint8_t> EncodeMacro(const MacroState& macro)
{
    CByteWriter w;
    WriteMacroBody(w, macro);
    return Frame(FileKind::Macro, w.Bytes());
}

// A frame of another kind is refused, so a profile file yields nothing here even when its checksum
// is right.
std::optional<MacroState> DecodeMacro(const std::vector<uint8_t>& bytes)
{
    return DecodeWhole<MacroState>(FileKind::Macro, bytes, ReadMacroBody);
}

}  // namespace devsim
