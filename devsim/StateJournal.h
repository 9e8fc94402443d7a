#pragma once
// The state file: a framed state (SimCodec.h) followed by a journal of changes to its payload. A change record is
//   u32 magic 'VDSJ', u32 new payload length, u32 bytes kept at the start, u32 length of the new middle,
//   the middle, u32 CRC-32 of all of the record before it;
// the bytes kept at the end are what is left of the new length. Appending a small record instead of rewriting the
// whole file keeps a change cheap; reading stops at the first record that is not whole (a writer killed in the middle
// of one), so the state before it counts, and a damaged record is overwritten by the next change.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace devsim {

struct StateFileContent {
    std::vector<uint8_t> payload;  // the state after every whole record
    uint32_t version = 0;          // of the payload (SimCodec.h kStateVersion)
    size_t end = 0;                // where the next record goes
    size_t records = 0;
};

// Nothing when the framed state at the start is damaged.
std::optional<StateFileContent> ReadStateFile(const std::vector<uint8_t>& file);

// The record that turns payload before into after.
std::vector<uint8_t> ChangeRecord(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);

}  // namespace devsim
