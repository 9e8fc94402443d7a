#pragma once
#include <cstdint>
#include <vector>

// Which functions a button or key accepts. The wheel buttons have their own list, every other button and every
// key takes the ordinary one. The by-name functions are allowed wherever their by-id form is.
bool IsFunctionAllowedForButton(uint32_t function, int button);

// The button's list in its fixed order (the order the assignment drop-downs show).
std::vector<int> AllowedFunctionsForButton(int button);
