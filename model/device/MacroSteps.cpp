#include "model/device/MacroSteps.h"

#include "model/IMouseConfig.h"
#include "model/Macro.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/ServiceAccess.h"

namespace {

uint32_t MacrosWithIds(IMouseConfig& config)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < config.GetMacroCount(); ++i)
        count += config.GetMacro(i)->GetId().IsZero() ? 0 : 1;
    return count;
}

// A failed call and a missing object both count as the end of the collection, which is what stops
// the index loops below.
bool GetMacroAt(IMacroCollection* macros, DWORD index, ComPtr<IDeviceMacro>& out)
{
    return SUCCEEDED(macros->GetMacro(index, out.GetAddressOf())) && out;
}

bool ReadEvents(IDeviceMacro* macro, MacroEventList& events)
{
    CTaskMem<DeviceMacroEvents> block;
    if (FAILED(macro->GetEvents(block.GetAddressOf())) || !block)
        return false;
    std::optional<MacroEventList> read = ReadDeviceMacroEvents(block.Get());
    if (!read)
        return false;
    events = std::move(*read);
    return true;
}

// The device's macro of that id as a CMacro. A macro without events reads fine: an empty list is a macro too.
bool ReadDeviceMacro(IMacroCollection* macros, const ObjectId& id, CMacro& out)
{
    ComPtr<IDeviceMacro> macro;
    ObjectId read;
    CString name;
    if (!FindDeviceMacro(macros, id, macro) || !GetObjectId(macro.Get(), read) || !GetObjectName(macro.Get(), name))
        return false;
    // Set before the events are read, so after a false return the macro may be half filled and
    // must not be used.
    out.SetId(read.part[0], read.part[1], read.part[2], read.part[3]);
    out.SetName(name);
    return ReadEvents(macro.Get(), out.GetEvents());
}

bool SetDeviceEvents(IDeviceMacro* macro, const CMacro& source)
{
    CTaskMem<DeviceMacroEvents> block;
    return ToDeviceMacroEvents(source.GetEvents(), block) && SUCCEEDED(macro->SetEvents(block.Get()));
}

}  // namespace

bool DeleteMissingDeviceMacros(IMacroCollection* macros, IMouseConfig& config)
{
    bool ok = true;
    uint32_t kept = 0;
    ComPtr<IDeviceMacro> macro;
    for (DWORD i = 0; GetMacroAt(macros, i, macro);) {
        ObjectId id;
        if (!GetObjectId(macro.Get(), id)) {
            ok = false;  // kept: whether the configuration has it is not known
        } else if (config.FindMacroById(id.part[0], id.part[1], id.part[2], id.part[3]) == nullptr) {
            if (SUCCEEDED(macros->DeleteMacro(macro.Get())))
                continue;  // the next one moved to index i
            ok = false;
        } else {
            ++kept;
        }
        ++i;
    }
    // Every configuration macro with an id is on the device (the preparation made the missing ones): a list that
    // ended before them was cut short by a failure.
    return ok && kept >= MacrosWithIds(config);
}

bool CreateMacroOnDevice(IMacroCollection* macros, CMacro& macro)
{
    CTaskMem<DeviceMacroEvents> block;
    ComPtr<IDeviceMacro> created;
    if (!ToDeviceMacroEvents(macro.GetEvents(), block) || FAILED(macros->CreateMacro(created.GetAddressOf())) ||
        !created)
        return false;
    ObjectId id;
    if (!GetObjectId(created.Get(), id))
        return false;  // the device's macro without an id here is an orphan: the write's macro step deletes it
    macro.SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    return SUCCEEDED(created->SetEvents(block.Get())) && SUCCEEDED(created->SetName(macro.GetName()));
}

bool CreateMissingDeviceMacros(IMacroCollection* macros, IMouseConfig& config)
{
    bool ok = true;
    for (uint32_t i = 0; i < config.GetMacroCount(); ++i) {
        CMacro* macro = config.GetMacro(i);
        ComPtr<IDeviceMacro> found;
        // An id the device does not know is replaced by the new one. The create call stands left
        // of && so that one failure does not stop the others.
        if (macro->GetId().IsZero() || !FindDeviceMacro(macros, macro->GetId(), found))
            ok = CreateMacroOnDevice(macros, *macro) && ok;
    }
    return ok;
}

bool WriteMacros(IMacroCollection* macros, IMouseConfig& config)
{
    bool ok = true;
    for (uint32_t i = 0; i < config.GetMacroCount(); ++i) {
        CMacro* macro = config.GetMacro(i);
        CMacro onDevice;
        if (macro->GetId().IsZero() || !ReadDeviceMacro(macros, macro->GetId(), onDevice)) {
            ok = false;
            continue;
        }
        // Names compare exactly here, so that a change of letter case reaches the device.
        const bool sameName = wcscmp(onDevice.GetName(), macro->GetName()) == 0;
        if (sameName && macro->Equals(onDevice))
            continue;
        ComPtr<IDeviceMacro> target;
        if (!FindDeviceMacro(macros, macro->GetId(), target)) {
            ok = false;
            continue;
        }
        if (!sameName)
            ok = SUCCEEDED(target->SetName(macro->GetName())) && ok;
        ok = SetDeviceEvents(target.Get(), *macro) && ok;
    }
    return ok;
}

bool ReadMacros(IMacroCollection* macros, IMouseConfig& config)
{
    bool ok = true;
    ComPtr<IDeviceMacro> macro;
    for (DWORD i = 0; GetMacroAt(macros, i, macro); ++i) {
        CString name;
        if (!GetObjectName(macro.Get(), name))
            continue;
        CMacro* added = config.AddMacro(name);
        if (!added)
            continue;  // the configuration has that name: left alone
        ObjectId id;
        if (!GetObjectId(macro.Get(), id)) {
            // The macro had to be added to learn whether its name was free, so a failure from here
            // on takes it out again; otherwise an entry without a device id would stay behind. An
            // unreadable id drops the macro without failing the read, while unreadable events also
            // set ok to false.
            config.DeleteMacro(added);
            continue;
        }
        added->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
        MacroEventList events;
        if (!ReadEvents(macro.Get(), events)) {
            config.DeleteMacro(added);
            ok = false;
            continue;
        }
        if (!events.empty())
            added->GetEvents() = std::move(events);
    }
    return ok;
}
