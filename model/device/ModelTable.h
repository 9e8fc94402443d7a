#pragma once
// The supported models, in the order the model picker prefers them when several are attached.
#include "model/device/DeviceCodes.h"

#include <array>

inline constexpr size_t kModelTableRows = 3;
extern const std::array<ModelDescriptor, kModelTableRows> g_modelTable;
