#pragma once
// Creation of the stand-in's objects. Each object only names what it stands for (a model, a profile or macro id, a
// light index); every call looks that up in the shared state again, so objects stay valid across processes and
// fail cleanly once what they name is gone or their model is detached.
#include "model/service/DeviceService.h"
#include "model/service/DeviceTable.h"

namespace devsim {

using DeviceTable::Model;

HRESULT NewDeviceService(IDeviceService** out);
HRESULT NewDevice(Model model, IDevice** out);
HRESULT NewDeviceFeature(Model model, REFIID riid, void** out);
HRESULT NewProfileManager(Model model, IProfileManager** out);
HRESULT NewProfile(Model model, const GUID& id, IDeviceProfile** out);
HRESULT NewProfileFeature(Model model, const GUID& profile, REFIID riid, void** out);
HRESULT NewLedCollection(Model model, const GUID& profile, ILedCollection** out);
HRESULT NewMacroCollection(Model model, IMacroCollection** out);
HRESULT NewApplicationList(Model model, IApplicationList** out);
HRESULT NewApmStageList(Model model, IApmStageList** out);

// The id of a profile or macro object handed back in by a caller.
HRESULT IdOfProfile(IDeviceProfile* profile, GUID& id);
HRESULT IdOfMacro(IDeviceMacro* macro, GUID& id);

}  // namespace devsim
