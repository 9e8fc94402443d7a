#pragma once
// The whole simulated world as readable text, for devsimctl dump and test diagnostics. Names, paths and failure
// names are quoted with control characters and quotes escaped as in C ("\n", "\x1B", "\""), so one dump line is
// one line whatever a program stored; backslashes stay as they are, so paths read as paths.
#include "devsim/SimState.h"
#include <string>
#include <vector>

namespace devsim {

std::wstring DumpState(const SimState& state, const std::vector<std::wstring>& keptAside = {});

// text in double quotes, escaped as above.
std::wstring Quoted(const std::wstring& text);

}  // namespace devsim
