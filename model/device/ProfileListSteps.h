#pragma once
// The device's profile list against the configuration's.
#include "model/service/DeviceService.h"

class IMouseConfig;
class IMouseProfile;

// Deletes the device profiles whose ids the configuration lacks.
void DeleteMissingDeviceProfiles(IProfileManager* manager, IMouseConfig& config);
// Creates a profile on the device for a configuration profile without an id, gives it the new id and its name.
bool CreateDeviceProfile(IProfileManager* manager, IMouseProfile* profile);
// The device has the profile's id and its name (renamed when the names differ without regard to case). A profile
// that still has no id failed to be created, and fails here.
bool EnsureDeviceProfile(IProfileManager* manager, IMouseProfile* profile);
// Activates the configuration's current profile on the device.
bool SetActiveDeviceProfile(IProfileManager* manager, IMouseConfig& config);
