#pragma once
// The whole simulated world as readable text, for devsimctl dump and test diagnostics.
#include "devsim/SimState.h"
#include <string>

namespace devsim {

std::wstring DumpState(const SimState& state);

} // namespace devsim
