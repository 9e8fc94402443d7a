#pragma once
// Button and key assignment steps, and the resolution of by-name targets (macro, profile and application named
// in an assignment) to the ids the device knows.
#include "model/service/DeviceService.h"

#include <vector>

class IMouseConfig;
class IMouseProfile;

// The device collections by-name resolution may create targets in; any of them may be missing.
struct NamedTargetSources {
    IProfileManager* profiles = nullptr;
    IMacroCollection* macros = nullptr;
    IApplicationList* applications = nullptr;
};

// Resolves the profile's by-name records of the device's buttons (bits) or keys (device key ids) and stores the
// resolved records back; a target without an id is first created on the device. A record whose target the
// configuration does not have is left as it is (the write does not send it); the result is false when the device
// refused to create a target. With keys disabled every key is stored as off.
bool ResolveNamedTargets(const NamedTargetSources& sources, IMouseConfig& config, IMouseProfile* profile,
                         const std::vector<DWORD>& buttonBits);
bool ResolveNamedKeyTargets(const NamedTargetSources& sources, IMouseConfig& config, IMouseProfile* profile,
                            const std::vector<DWORD>& keyIds);

// One SetAssignments call per button or key; records still by name are not sent (the device keeps its own).
// False for an empty id list or when any call failed.
bool WriteButtons(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile,
                  const std::vector<DWORD>& buttonBits);
bool WriteKeys(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, const std::vector<DWORD>& keyIds);
// Reads up to count records; false when the device's records cannot be read.
bool ReadButtons(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, size_t count);
bool ReadKeys(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, size_t count);
