/*
 * Moves button and key assignments between the configuration and one device profile. Before a
 * write, the resolve functions turn macro, profile and application names into device ids and store
 * the records back in the configuration. The write functions read those records again from there,
 * so resolving has to come first or the by-name ones are left out. The read functions go the other
 * way and store what the device holds straight into the configuration. Device ids are converted to
 * the configuration's numbering on the way in and out by the mapping helpers.
 */
#include "model/device/AssignmentSteps.h"

#include "model/IMouseConfig.h"
#include "model/Macro.h"
#include "model/TkApp.h"
#include "model/device/DeviceDataMaps.h"
#include "model/device/MacroSteps.h"
#include "model/device/ProfileListSteps.h"
#include "model/device/ServiceAccess.h"

#include <algorithm>
#include <optional>

namespace {

AssignmentRecord OffRecord()
{
    AssignmentRecord off;
    off.function = BF_OFF;
    return off;
}

// The record with its name replaced by the target id; play mode and repeat count stay.
AssignmentRecord WithTargetId(const AssignmentRecord& rec, int32_t function, const ObjectId& id)
{
    AssignmentRecord out = rec;
    out.function = function;
    // Emptied first so that nothing of the name is left beside the id.
    out.target = {};
    out.SetTargetId(id);
    return out;
}

// A by-name target's id. A target without an id is created on the device first; deviceFailed tells a device that
// refused the creation from a name that the configuration does not have.
struct TargetId {
    std::optional<ObjectId> id;
    bool deviceFailed = false;
};

// A creation that reports success but leaves a zero id counts as a refusal, because a zero id
// stands for "not on the device" everywhere else here.
TargetId Created(bool made, const ObjectId& id)
{
    if (!made || id.IsZero())
        return {std::nullopt, true};
    return {id, false};
}

// An unknown name gives an empty id with deviceFailed false, so the caller leaves the record alone
// without reporting an error. The macro and application versions keep the same rule.
TargetId ResolveProfile(const NamedTargetSources& sources, IMouseConfig& config, const wchar_t* name)
{
    IMouseProfile* target = config.FindProfileByName(name);
    if (!target)
        return {};
    ObjectId id;
    target->GetId(id);
    if (!id.IsZero())
        return {id, false};
    // A missing collection is treated like a refused creation: the target exists in the
    // configuration but cannot get an id.
    const bool made = sources.profiles && CreateDeviceProfile(sources.profiles, target);
    target->GetId(id);
    return Created(made, id);
}

TargetId ResolveMacro(const NamedTargetSources& sources, IMouseConfig& config, const wchar_t* name)
{
    CMacro* macro = config.FindMacroByName(name);
    if (!macro)
        return {};
    if (!macro->GetId().IsZero())
        return {macro->GetId(), false};
    const bool made = sources.macros && CreateMacroOnDevice(sources.macros, *macro);
    return Created(made, macro->GetId());
}

TargetId ResolveApplication(const NamedTargetSources& sources, IMouseConfig& config, const wchar_t* name)
{
    CTkApp* app = config.FindAppByName(name);
    if (!app)
        return {};
    if (!app->m_id.IsZero())
        return {app->m_id, false};
    ComPtr<IDeviceApplication> created;
    ObjectId id;
    // The checks stop at the first failure, so the id is read only from an object that exists. On
    // any failure the entry keeps its zero id, and the next resolve tries to create it again.
    if (!sources.applications || FAILED(sources.applications->CreateApplication(created.GetAddressOf())) || !created ||
        !GetObjectId(created.Get(), id) || FAILED(created->SetPath(app->m_name)))
        return {std::nullopt, true};
    // Only an application that has its path is one to launch: one that did not take it is not used again.
    app->m_id = id;
    return {id, false};
}

// The record with its by-name target resolved, or none when the target cannot be found or created (deviceFailed
// then tells which).
std::optional<AssignmentRecord> Resolve(const NamedTargetSources& sources, IMouseConfig& config,
                                        const AssignmentRecord& rec, bool& deviceFailed)
{
    TargetId target;
    AssignmentRecord base = rec;
    int32_t function = rec.function;
    switch (rec.function) {
    case BF_PROFILE_BY_NAME:
        target = ResolveProfile(sources, config, rec.target.name);
        // A profile switch starts from a blank record, so play mode and repeat count return to
        // their defaults. Macro and launch records keep theirs, since base is still the copy of
        // rec.
        base = AssignmentRecord{};
        function = BF_PROFILE;
        break;
    case BF_MACRO_BY_NAME:
        target = ResolveMacro(sources, config, rec.target.name);
        function = BF_MACRO;
        break;
    case BF_LAUNCH_BY_NAME:
        target = ResolveApplication(sources, config, rec.target.name);
        function = BF_LAUNCH;
        break;
    // Records that are not by name come back unchanged and are stored again by ResolveEach. This
    // is how the off record of a disabled key gets into the configuration.
    default: return rec;
    }
    // Accumulated over the whole loop in ResolveEach, so a later success does not hide an earlier
    // refusal, and the remaining records are still resolved.
    deviceFailed = deviceFailed || target.deviceFailed;
    if (!target.id)
        return std::nullopt;
    return WithTargetId(base, function, *target.id);
}

// A record that cannot be resolved stays as it is (the write skips it); false only when the device refused to
// create a target.
template <class Get, class Set>
bool ResolveEach(const NamedTargetSources& sources, IMouseConfig& config, size_t count, Get get, Set set)
{
    bool deviceFailed = false;
    for (size_t i = 0; i < count; ++i) {
        std::optional<AssignmentRecord> resolved = Resolve(sources, config, get(i), deviceFailed);
        if (resolved)
            set(i, *resolved);
    }
    return !deviceFailed;
}

// The call stands before "&& ok" so that it is made for every record even after one has failed;
// swapped, the first failure would stop the rest. An empty list sends nothing and gives true, for
// example when every record was still by name.
template <class Feature>
bool SendRecords(Feature* feature, const std::vector<DeviceAssignment>& records)
{
    bool ok = true;
    for (const DeviceAssignment& r : records)
        ok = SUCCEEDED(feature->SetAssignments(1, &r)) && ok;
    return ok;
}

// Reads up to count records into a caller-allocated task-memory buffer, as GetAssignments wants it.
template <class Feature>
bool ReadRecords(Feature* feature, size_t count, std::vector<DeviceAssignment>& out)
{
    CTaskMem<DeviceAssignment> buffer;
    if (count == 0 || !buffer.Allocate(count))
        return false;
    std::fill_n(buffer.Get(), count, DeviceAssignment{});
    DWORD n = static_cast<DWORD>(count);
    // The service receives the address of the pointer and may change it, so ownership is given up
    // before the call and taken again afterwards from whatever pointer came back, also when the
    // call failed.
    DeviceAssignment* records = buffer.Detach();
    const HRESULT hr = feature->GetAssignments(&n, &records);
    CTaskMem<DeviceAssignment> returned(records);
    if (FAILED(hr) || !returned)
        return false;
    // The returned count is capped at the size of the buffer: with 10 asked for, a count of 7
    // gives 7 records and a count of 12 gives 10.
    out.assign(returned.Get(), returned.Get() + std::min<size_t>(n, count));
    return true;
}

// Used by both the resolve and the write step, so that both see disabled keys as off, whatever
// assignment the configuration has stored for them.
AssignmentRecord KeyRecordToWrite(IMouseConfig& config, IMouseProfile* profile, int32_t keyId)
{
    if (!config.GetKeysEnabled(profile))
        return OffRecord();
    AssignmentRecord rec;
    config.GetKeyAssignment(rec, keyId, profile);
    return rec;
}

}  // namespace

bool ResolveNamedTargets(const NamedTargetSources& sources, IMouseConfig& config, IMouseProfile* profile,
                         const std::vector<DWORD>& buttonBits)
{
    return ResolveEach(
        sources, config, buttonBits.size(),
        [&](size_t i) {
            AssignmentRecord rec;
            config.GetButtonAssignment(rec, ButtonNumberForBit(buttonBits[i]), profile);
            return rec;
        },
        [&](size_t i, const AssignmentRecord& rec) {
            config.SetButtonAssignment(ButtonNumberForBit(buttonBits[i]), rec, profile);
        });
}

bool ResolveNamedKeyTargets(const NamedTargetSources& sources, IMouseConfig& config, IMouseProfile* profile,
                            const std::vector<DWORD>& keyIds)
{
    return ResolveEach(
        sources, config, keyIds.size(),
        [&](size_t i) { return KeyRecordToWrite(config, profile, DeviceKeyIdToKeyId(keyIds[i])); },
        [&](size_t i, const AssignmentRecord& rec) {
            config.SetKeyAssignment(DeviceKeyIdToKeyId(keyIds[i]), rec, profile);
        });
}

bool WriteButtons(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile,
                  const std::vector<DWORD>& buttonBits)
{
    ComPtr<IButtonAssignments> buttons;
    if (buttonBits.empty() || !GetFeature(device, buttons))
        return false;
    std::vector<DeviceAssignment> records;
    // Each bit is turned into a button number for the configuration and that number into an index
    // for the device, so the records carry indexes and not bits.
    for (DWORD bit : buttonBits) {
        const int number = ButtonNumberForBit(bit);
        AssignmentRecord rec;
        config.GetButtonAssignment(rec, number, profile);
        if (!IsByNameFunction(rec.function))
            records.push_back(ToDeviceAssignment(rec, ButtonIndexForNumber(number)));
    }
    return SendRecords(buttons.Get(), records);
}

bool WriteKeys(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, const std::vector<DWORD>& keyIds)
{
    ComPtr<IKeyAssignments> keys;
    if (keyIds.empty() || !GetFeature(device, keys))
        return false;
    std::vector<DeviceAssignment> records;
    for (DWORD deviceKeyId : keyIds) {
        const int32_t keyId = DeviceKeyIdToKeyId(deviceKeyId);
        AssignmentRecord rec = KeyRecordToWrite(config, profile, keyId);
        // The key's own stroke is what the device does by default: sent as that single key.
        if (rec.function == BF_DEFAULT && IsDefaultKeyStroke(rec, keyId))
            rec.function = BF_SINGLE_KEY;
        if (!IsByNameFunction(rec.function))
            records.push_back(ToDeviceAssignment(rec, deviceKeyId));
    }
    return SendRecords(keys.Get(), records);
}

bool ReadButtons(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, size_t count)
{
    ComPtr<IButtonAssignments> buttons;
    std::vector<DeviceAssignment> records;
    if (!GetFeature(device, buttons) || !ReadRecords(buttons.Get(), count, records))
        return false;
    for (const DeviceAssignment& r : records) {
        const int number = ButtonNumberForIndex(r.id);
        // An index without a button number gives 0; its record is dropped and reading goes on.
        if (number == 0)
            continue;
        config.SetButtonAssignment(number, FromDeviceAssignment(r, FunctionForDeviceAssignment(r)), profile);
    }
    return true;
}

bool ReadKeys(IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile, size_t count)
{
    ComPtr<IKeyAssignments> keys;
    std::vector<DeviceAssignment> records;
    if (!GetFeature(device, keys) || !ReadRecords(keys.Get(), count, records))
        return false;
    bool enabled = false;
    for (const DeviceAssignment& r : records) {
        const int32_t keyId = DeviceKeyIdToKeyId(r.id);
        const int32_t function = FunctionForDeviceAssignment(r);
        // Decided from the device's function, before the default-key change below. One key that is
        // not off is enough to enable the keys.
        enabled = enabled || function != BF_OFF;
        AssignmentRecord rec = FromDeviceAssignment(r, function);
        // The reverse of the change in WriteKeys: a key that sends its own stroke is kept as
        // default in the configuration, so a write followed by a read gives the same function
        // again.
        if (rec.function == BF_SINGLE_KEY && IsDefaultKeyStroke(rec, keyId))
            rec.function = BF_DEFAULT;
        config.SetKeyAssignment(keyId, rec, profile);
    }
    // The device has no separate switch read here, so the state is derived: if all records are
    // off, the keys count as disabled, and a later write sends off for each of them.
    config.SetKeysEnabled(enabled, profile);
    return true;
}
