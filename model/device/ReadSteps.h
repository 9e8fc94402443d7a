#pragma once
// The steps of Sync's read, as data, with the write's columns and runner (SyncSteps.h). A read runs the
// device-wide table in order; its profile step runs the profile table for every device profile the configuration
// knows, and makes the device's active profile the current one.
#include "model/device/SyncSteps.h"
#include "model/service/DeviceService.h"
#include "platform/CString.h"

#include <cstddef>
#include <optional>
#include <span>

class IMouseConfig;
class IMouseProfile;

// What the steps of one read work on; the profile fields are set for each profile in turn.
struct ReadContext {
    const ModelDescriptor& model;
    IDevice* device;
    IMouseConfig& config;
    SyncFlags flags;
    size_t buttonCount;  // the assignments a profile's buttons and keys read: those of the device's active profile
    size_t keyCount;
    IDeviceProfile* deviceProfile = nullptr;
    IMouseProfile* profile = nullptr;
    std::optional<CString> firmware{};  // the version text the firmware step read, for the device to keep
};

using ReadStep = SyncStep<ReadContext>;

// The read of Sync, in order.
extern const std::span<const ReadStep> kDeviceReadSteps;
// The groups of one profile, in order.
extern const std::span<const ReadStep> kProfileReadSteps;

// RunSyncSteps over a read's steps.
bool RunReadSteps(std::span<const ReadStep> steps, ReadContext& context, bool ok = true);
