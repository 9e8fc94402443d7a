#pragma once
// The steps of a device write, as data: each row names its setting group, the capability and sync bits that
// select it, and its failure policy, the column that says what an earlier failure means for it:
// - StopOnFailure: skipped once a step has failed, and its own failure fails the write;
// - AlwaysTry: run whatever failed before; its failure fails the write too.
// A write runs the device-wide table in order; its profile step runs the profile table for every profile.
#include "model/device/DeviceCodes.h"
#include "model/service/DeviceService.h"

#include <span>
#include <vector>

class IMouseConfig;
class IMouseProfile;

enum class StepPolicy {
    StopOnFailure,
    AlwaysTry
};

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

struct WriteStep {
    const wchar_t* group;
    DeviceCapability capability;
    SyncFlags bits;  // runs when any of these bits is set; 0: whatever the flags
    StepPolicy policy;
    bool (*run)(WriteContext& context);
};

// The write of Sync, in order.
extern const std::span<const WriteStep> kDeviceWriteSteps;
// The groups of one profile, in order.
extern const std::span<const WriteStep> kProfileWriteSteps;

// Runs the selected steps in order after the policy; ok is the result of what ran before. The result: ok and
// every step that ran succeeded.
bool RunWriteSteps(std::span<const WriteStep> steps, WriteContext& context, bool ok = true);
