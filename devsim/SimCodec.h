#pragma once
// The stand-in's file format, shared by the state file and the profile ("tkp") and macro ("tkm") files:
//   u32 magic 'VDSF', u32 kind, u32 version, u32 payload length, payload, u32 CRC-32 of the payload.
// Readers accept only an exact frame (no trailing bytes), the current version and a matching checksum, and then
// validate every field of the payload (counts, sizes, ranges, names); anything else is refused whole.
#include "devsim/SimState.h"
#include <optional>
#include <vector>

namespace devsim {

enum class FileKind : uint32_t {
    State = 0x54415453,
    Profile = 0x464F5250,
    Macro = 0x5243414D
};                                                  // STAT PROF MACR
inline constexpr uint32_t kFileMagic = 0x46534456;  // "VDSF"
inline constexpr uint32_t kFileVersion = 1;
// The state's own version: 2 added the adaptive-power stages and the switch that offers them. A version 1 state
// is still read (without them).
inline constexpr uint32_t kStateVersion = 2;
inline constexpr uint32_t kMaxFileBytes = 8u << 20;

std::vector<uint8_t> EncodeState(const SimState& state);
std::optional<SimState> DecodeState(const std::vector<uint8_t>& bytes);

// The state's payload alone, and its frame: the state file holds a framed state followed by changes to the payload.
std::vector<uint8_t> EncodeStatePayload(const SimState& state, size_t expectedSize = 0);
std::optional<SimState> DecodeStatePayload(const std::vector<uint8_t>& payload, uint32_t version = kStateVersion);
std::vector<uint8_t> FrameStatePayload(const std::vector<uint8_t>& payload);
// The payload of the state frame at the start of bytes, where that frame ends and its version; nothing when it is
// not whole.
std::optional<std::vector<uint8_t>> UnframeLeadingState(const std::vector<uint8_t>& bytes, size_t& end,
                                                        uint32_t& version);

uint32_t Crc32(const uint8_t* data, size_t size);

std::vector<uint8_t> EncodeProfile(const ProfileState& profile);
std::optional<ProfileState> DecodeProfile(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> EncodeMacro(const MacroState& macro);
std::optional<MacroState> DecodeMacro(const std::vector<uint8_t>& bytes);

// Field checks shared by the decoders and the service's setters.
bool IsValidAssignment(const DeviceAssignment& record);
bool IsValidMacroEvent(const DeviceMacroEvent& event);
bool IsValidStages(const DpiState& dpi);

}  // namespace devsim
