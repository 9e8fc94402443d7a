/*
 * Fetches one raw-input report in two calls, the first for its size and the second for its data,
 * and returns the keyboard part by value.
 */
#include "gui/widgets/RawKeyboardReport.h"

#include <vector>

std::optional<RAWKEYBOARD> ReadRawKeyboard(HRAWINPUT input)
{
    // The header size is sizeof(RAWINPUTHEADER): 24 bytes on x64, not the 16 of 32-bit builds.
    UINT size = 0;
    if (::GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size == 0)
        return std::nullopt;
    std::vector<BYTE> buffer(size);
    if (::GetRawInputData(input, RID_INPUT, buffer.data(), &size, sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1))
        return std::nullopt;
    const auto* report = reinterpret_cast<const RAWINPUT*>(buffer.data());
    // A full RAWINPUT also has room for the larger mouse part, so only the header and the keyboard
    // part are required here.
    if (size < sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD) || report->header.dwType != RIM_TYPEKEYBOARD)
        return std::nullopt;
    return report->data.keyboard;
}
