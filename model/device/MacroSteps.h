#pragma once
// Macro steps: the device's macro collection against the configuration's macro list.
#include "model/service/DeviceService.h"

class IMouseConfig;
class CMacro;

// Deletes the device macros whose ids the configuration lacks; false when a delete failed, an id could not be read,
// or the list ended before every macro the configuration knows by id.
bool DeleteMissingDeviceMacros(IMacroCollection* macros, IMouseConfig& config);
// Creates the macro on the device with its events and name, and gives the macro the device's id; false when any
// of it failed.
bool CreateMacroOnDevice(IMacroCollection* macros, CMacro& macro);
// Creates every macro whose id is zero or unknown to the device (their ids go into the configuration); false
// when one could not be created.
bool CreateMissingDeviceMacros(IMacroCollection* macros, IMouseConfig& config);
// Updates the device's macros that differ from the configuration's (name or events). Creates nothing (that is
// the preparation's, whose ids reach the configuration): a macro the device lacks, or a change it refuses, fails
// the step.
bool WriteMacros(IMacroCollection* macros, IMouseConfig& config);
// Adds every device macro whose name the configuration does not have yet.
bool ReadMacros(IMacroCollection* macros, IMouseConfig& config);
