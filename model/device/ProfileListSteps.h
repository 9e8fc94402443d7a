#pragma once
// The device's profile list against the configuration's.
#include "model/service/DeviceService.h"
#include "platform/ComPtr.h"

class IMouseConfig;
class IMouseProfile;

// Deletes the device profiles whose ids the configuration lacks; false when one could not be deleted, an id could
// not be read, or the list ended before every profile the configuration knows by id (a failed GetProfile).
bool DeleteMissingDeviceProfiles(IProfileManager* manager, IMouseConfig& config);
// Creates a profile on the device for a configuration profile without an id, gives it the new id and its name.
bool CreateDeviceProfile(IProfileManager* manager, IMouseProfile* profile);
// The device has the profile's id and its name (renamed when the names differ without regard to case); found is
// the device's profile. A profile that still has no id failed to be created, and fails here.
bool EnsureDeviceProfile(IProfileManager* manager, IMouseProfile* profile, ComPtr<IDeviceProfile>& found);
// Activates the configuration's current profile on the device.
bool SetActiveDeviceProfile(IProfileManager* manager, IMouseConfig& config);
