#pragma once
// The steps of a device write, as data (SyncSteps.h: the columns, the failure policy and the runner). A write runs
// the device-wide table in order; its profile step runs the profile table for every profile.
#include "model/device/SyncSteps.h"
#include "model/service/DeviceService.h"

#include <span>
#include <vector>

class IMouseConfig;
class IMouseProfile;

// What the steps of one write work on; the profile fields are set for each profile in turn.
struct WriteContext {
    const ModelDescriptor& model;
    IDevice* device;
    IProfileManager* profiles;  // null without the profile capability or when the device lacks the feature
    IMouseConfig& config;
    SyncFlags flags;
    const std::vector<DWORD>& buttonIds;
    const std::vector<DWORD>& keyIds;
    IDeviceProfile* deviceProfile = nullptr;
    IMouseProfile* profile = nullptr;
};

using WriteStep = SyncStep<WriteContext>;

// The write of Sync, in order.
extern const std::span<const WriteStep> kDeviceWriteSteps;
// The groups of one profile, in order.
extern const std::span<const WriteStep> kProfileWriteSteps;

// RunSyncSteps over a write's steps.
bool RunWriteSteps(std::span<const WriteStep> steps, WriteContext& context, bool ok = true);
