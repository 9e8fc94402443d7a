/*
 * Holds the constant table of supported mice, in which each row joins a product id and a name to
 * the list of capabilities that decides which steps CMouse runs.
 */
#include "model/device/ModelTable.h"

#include "model/service/DeviceTable.h"

namespace {

// The wireless mouse and its dock are one physical mouse: the same capabilities.
constexpr DeviceCapability kWirelessCapabilities[] = {
    CAP_PROFILES,           CAP_BUTTONS, CAP_KEYS,         CAP_MACROS,       CAP_LIGHTS,  CAP_VERSION_INFO,
    CAP_PROFILE_PROPERTIES, CAP_DPI,     CAP_POLLING_RATE, CAP_ACCELERATION, CAP_BATTERY, CAP_FIRMWARE_VERSION,
    CAP_POWER_SETTINGS,
};
// Battery, firmware version and power settings are absent, so CMouse skips those reads for the
// wired mouse.
constexpr DeviceCapability kWiredCapabilities[] = {
    CAP_PROFILES,           CAP_BUTTONS, CAP_KEYS,         CAP_MACROS,       CAP_LIGHTS, CAP_VERSION_INFO,
    CAP_PROFILE_PROPERTIES, CAP_DPI,     CAP_POLLING_RATE, CAP_ACCELERATION,
};

// Taking the array by reference lets N be deduced, so the stored count follows the list when a
// capability is added or removed.
template <size_t N>
constexpr ModelDescriptor Row(uint32_t productId, const DeviceCapability (&caps)[N], const wchar_t* name)
{
    return ModelDescriptor{productId, caps, static_cast<uint32_t>(N), name};
}

}  // namespace

const std::array<ModelDescriptor, kModelTableRows> g_modelTable = {
    Row(DeviceTable::kWirelessMouseProductId, kWirelessCapabilities, DeviceTable::kWirelessMouseName),
    Row(DeviceTable::kChargingDockProductId, kWirelessCapabilities, DeviceTable::kChargingDockName),
    Row(DeviceTable::kWiredMouseProductId, kWiredCapabilities, DeviceTable::kWiredMouseName),
};
