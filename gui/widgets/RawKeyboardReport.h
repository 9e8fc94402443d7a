// Reading one raw-input report (WM_INPUT) when it is a keyboard report.
#pragma once

#include <windows.h>

#include <optional>

// The keyboard part of the report; none when the report cannot be read, has size 0 or is not from a keyboard.
std::optional<RAWKEYBOARD> ReadRawKeyboard(HRAWINPUT input);
