#pragma once
// Setting-group steps of one profile: properties, sensitivity and lights. Each step gets the feature it needs
// from the device profile and returns false at once when the device lacks it. Service results count by sign only.
#include "model/service/DeviceService.h"

class IMouseConfig;
class IMouseProfile;

// Name, linked application (a file name of 128 characters or more fails the step) and the three flags.
bool WriteProfileProperties(IDeviceProfile* device, IMouseProfile* profile);
bool ReadProfileProperties(IDeviceProfile* device, IMouseProfile* profile);

// The stage capacity and the DPI range, read at the first read of a device.
bool ReadDpiRange(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);
// The enabled stages, the current stage (sent only when it differs from the device's) and the current sensitivity.
bool WriteDpi(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);
bool ReadDpi(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);

// Every light of the device profile by its index (id - 1); lights with ids outside 1..11 are left alone.
bool WriteLights(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);
bool ReadLights(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile);
