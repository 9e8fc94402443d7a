#pragma once
// The two codes every device step tests: what a model supports (DeviceCapability, listed per model in the model
// table) and which setting groups one read or write covers (SyncFlags). A step runs only when its capability is
// listed and, inside IGenDevice::Sync, its bit is set.
#include <cstdint>

enum DeviceCapability : uint32_t {
    CAP_PROFILES = 1,  // the profile list, the per-profile steps, the active profile
    CAP_BUTTONS = 2,
    CAP_KEYS = 3,
    CAP_MACROS = 4,
    CAP_LIGHTS = 5,
    CAP_VERSION_INFO = 6,        // the two version texts of DeviceInfo
    CAP_PROFILE_PROPERTIES = 7,  // name, linked application, on-screen-display flags
    CAP_APM = 9,                 // listed by no model
    CAP_DPI = 10,
    CAP_POLLING_RATE = 11,
    CAP_ACCELERATION = 12,
    CAP_BATTERY = 14,  // read only
    CAP_POWER_SETTINGS = 15,
    CAP_FIRMWARE_VERSION = 16,  // read only
};

using SyncFlags = uint16_t;

inline constexpr SyncFlags SYNC_BUTTONS = 0x1;
inline constexpr SyncFlags SYNC_KEYS = 0x2;
inline constexpr SyncFlags SYNC_LIGHTS = 0x4;
inline constexpr SyncFlags SYNC_DPI = 0x8;
inline constexpr SyncFlags SYNC_MACROS = 0x10;
inline constexpr SyncFlags SYNC_POLLING_RATE = 0x20;
inline constexpr SyncFlags SYNC_ACCELERATION = 0x40;
inline constexpr SyncFlags SYNC_APM = 0x80;
inline constexpr SyncFlags SYNC_PROFILE_PROPERTIES = 0x100;
inline constexpr SyncFlags SYNC_PROFILE_LIST = 0x200;
inline constexpr SyncFlags SYNC_BATTERY = 0x400;  // read only
inline constexpr SyncFlags SYNC_POWER_SETTINGS = 0x800;
inline constexpr SyncFlags SYNC_FIRMWARE_VERSION = 0x1000;  // read only

// A read walks the device's profiles, and a write activates the current profile, only when one of these is set.
inline constexpr SyncFlags SYNC_PROFILE_PARTS = 0x30F;
// The masks the callers pass.
inline constexpr SyncFlags SYNC_STARTUP_READ = 0x1B7D;
inline constexpr SyncFlags SYNC_STARTUP_READ_DOCK = 0xB7D;  // the dock's firmware version is polled instead
inline constexpr SyncFlags SYNC_WRITE_ALL = 0xFFF;

// IGenDevice::Sync directions.
enum SyncDirection : int {
    SYNC_WRITE = 0,
    SYNC_READ = 1
};

// One row of the model table.
struct ModelDescriptor {
    uint32_t productId;
    const DeviceCapability* capabilities;
    uint32_t capabilityCount;
    const wchar_t* name;

    bool HasCapability(DeviceCapability cap) const
    {
        for (uint32_t i = 0; i < capabilityCount; ++i)
            if (capabilities[i] == cap)
                return true;
        return false;
    }
};
