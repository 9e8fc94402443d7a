#pragma once
// Device-wide setting-group steps: acceleration, polling rate, power settings, battery state and the APM stages
// and buttons. Each gets its feature from the device and returns false at once when the device lacks it.
#include "model/service/DeviceService.h"
#include "platform/CString.h"

class IMouseConfig;

bool WriteAcceleration(IDevice* device, IMouseConfig& config);
bool ReadAcceleration(IDevice* device, IMouseConfig& config);

// The configuration's polling-rate index 0, 1, 2 is 125, 500, 1000 Hz (the device's codes 8, 2, 1).
bool WritePollingRate(IDevice* device, IMouseConfig& config);
bool ReadPollingRate(IDevice* device, IMouseConfig& config);
bool ReadPollingRates(IDevice* device, IMouseConfig& config);

// Each setting is stored only when it was read.
bool WriteLowBatteryThreshold(IDevice* device, IMouseConfig& config);
bool ReadLowBatteryThreshold(IDevice* device, IMouseConfig& config);
bool WriteReducedBrightness(IDevice* device, IMouseConfig& config);
bool ReadReducedBrightness(IDevice* device, IMouseConfig& config);
bool WriteSleepTimeout(IDevice* device, IMouseConfig& config);
bool ReadSleepTimeout(IDevice* device, IMouseConfig& config);

// The firmware version as "major.minor" (minor in two digits); empty when it cannot be read or reads as 0.0, which
// is what an unread version looks like: no version is shown rather than a false one.
CString ReadFirmwareVersionText(IDevice* device);

bool ReadBatteryLevel(IDevice* device, IMouseConfig& config);
// States 0, 1, 2 are stored; any other state, or a failed call, stores -1 and fails.
bool ReadChargingState(IDevice* device, IMouseConfig& config);

// APM stages and the adaptive-power buttons 1..16 (special records of function BF_SPECIAL).
bool WriteApmStages(IDevice* device, IMouseConfig& config);
bool WriteApmButtons(IDevice* device, IMouseConfig& config);
bool ReadApmStages(IDevice* device, IMouseConfig& config);
bool ReadApmButtons(IDevice* device, IMouseConfig& config);
