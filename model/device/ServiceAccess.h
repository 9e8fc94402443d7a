#pragma once
// Small helpers over the device-service interfaces that every device step uses: feature lookup by interface,
// ids between the service's GUIDs and the configuration's ObjectId, and task-memory names.
#include "model/ObjectId.h"
#include "model/service/DeviceService.h"
#include "platform/CString.h"
#include "platform/ComPtr.h"
#include "platform/TaskMem.h"

#include <cstring>

// Feature interfaces of a device (IDevice::GetFeature) or a device profile (IDeviceProfile::GetFeature); false,
// with an empty holder, when the device does not provide it.
template <class Source, class T>
bool GetFeature(Source* source, ComPtr<T>& out)
{
    return source && SUCCEEDED(source->GetFeature(__uuidof(T), out.GetVoidAddress())) && out;
}

inline ObjectId ToObjectId(const GUID& g)
{
    ObjectId id;
    std::memcpy(id.part, &g, sizeof id.part);
    return id;
}

inline bool FindDeviceProfile(IProfileManager* manager, const ObjectId& id, ComPtr<IDeviceProfile>& out)
{
    return SUCCEEDED(manager->FindProfile(id.part[0], id.part[1], id.part[2], id.part[3], out.GetAddressOf())) && out;
}

inline bool FindDeviceMacro(IMacroCollection* macros, const ObjectId& id, ComPtr<IDeviceMacro>& out)
{
    return SUCCEEDED(macros->FindMacro(id.part[0], id.part[1], id.part[2], id.part[3], out.GetAddressOf())) && out;
}

// GetId of a device profile, macro or application.
template <class T>
bool GetObjectId(T* object, ObjectId& out)
{
    GUID g{};
    if (FAILED(object->GetId(&g)))
        return false;
    out = ToObjectId(g);
    return true;
}

// GetName of a device profile or macro, freed here.
template <class T>
bool GetObjectName(T* object, CString& out)
{
    CTaskMem<wchar_t> name;
    if (FAILED(object->GetName(name.GetAddressOf())))
        return false;
    out = name ? name.Get() : L"";
    return true;
}
