#pragma once
// The supported models: USB vendor id, the three product ids and the display names. One table for both programs
// and the stand-in service, so that model matching, device-interface names and simulated devices always agree.
#include <cstdint>

namespace DeviceTable {

inline constexpr uint32_t kVendorId = 0x3A52;

inline constexpr uint32_t kWirelessMouseProductId = 0x6A31;
inline constexpr uint32_t kChargingDockProductId = 0x6A32;
inline constexpr uint32_t kWiredMouseProductId = 0x6A30;

inline constexpr const wchar_t* kWirelessMouseName = L"Tovak Vesk Drav Wireless Mouse";
inline constexpr const wchar_t* kChargingDockName = L"Tovak Vesk Drav Charging Dock";
inline constexpr const wchar_t* kWiredMouseName = L"Tovak Vesk";

// The models in the order in which both programs prefer them when several are attached.
enum class Model : uint32_t {
    WirelessMouse = 0,
    ChargingDock = 1,
    WiredMouse = 2
};
inline constexpr uint32_t kModelCount = 3;

struct ModelIdentity {
    Model model;
    uint32_t productId;
    const wchar_t* name;
};

inline constexpr ModelIdentity kModels[kModelCount] = {
    {Model::WirelessMouse, kWirelessMouseProductId, kWirelessMouseName},
    {Model::ChargingDock, kChargingDockProductId, kChargingDockName},
    {Model::WiredMouse, kWiredMouseProductId, kWiredMouseName},
};

// The row of a product id, or nullptr for a product we do not support.
inline constexpr const ModelIdentity* FindModelByProductId(uint32_t productId)
{
    for (const ModelIdentity& row : kModels)
        if (row.productId == productId)
            return &row;
    return nullptr;
}

}  // namespace DeviceTable
