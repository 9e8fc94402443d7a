#pragma once
// An event raised by a change of the simulated world, carried between processes through the shared event ring and
// delivered to the sinks advised on the matching source (SinkRegistry).
#include <cstdint>

namespace devsim {

enum class EventKind : uint32_t {
    DpiChanged = 1,            // a, b: x, y
    ActiveProfileChanged = 2,  // a: the new active index
    Application = 3,           // a: kind, path
    RecordingStarted = 4,
    RecordingStopped = 5,
    RecordingCompleted = 6,  // a: notRead, b: key id
    RecordingCancelled = 7,
};

inline constexpr uint32_t kEventPathChars = 260;

struct SimEvent {
    EventKind kind{};
    uint32_t modelMask = 0;  // the attached models of the mouse that raised it
    uint32_t a = 0;
    uint32_t b = 0;
    wchar_t path[kEventPathChars] = {};
};

}  // namespace devsim
