#include "model/device/ProfileListSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/ServiceAccess.h"

namespace {

uint32_t ProfilesWithIds(IMouseConfig& config)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < config.GetProfileCount(); ++i) {
        ObjectId id;
        config.GetProfile(i)->GetId(id);
        count += id.IsZero() ? 0 : 1;
    }
    return count;
}

}  // namespace

bool DeleteMissingDeviceProfiles(IProfileManager* manager, IMouseConfig& config)
{
    bool ok = true;
    uint32_t kept = 0;
    ComPtr<IDeviceProfile> profile;
    for (DWORD i = 0; SUCCEEDED(manager->GetProfile(i, profile.GetAddressOf())) && profile;) {
        ObjectId id;
        if (!GetObjectId(profile.Get(), id)) {
            ok = false;  // kept: whether the configuration has it is not known
        } else if (config.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]) == nullptr) {
            if (SUCCEEDED(manager->DeleteProfile(profile.Get())))
                continue;  // the next moved to index i
            ok = false;
        } else {
            ++kept;
        }
        ++i;
    }
    // The device holds every configuration profile that has an id: a list that ended before them was cut short by
    // a failure, and what lay beyond it was not looked at.
    return ok && kept >= ProfilesWithIds(config);
}

bool CreateDeviceProfile(IProfileManager* manager, IMouseProfile* profile)
{
    ComPtr<IDeviceProfile> created;
    ObjectId id;
    if (FAILED(manager->CreateProfile(created.GetAddressOf())) || !created || !GetObjectId(created.Get(), id))
        return false;
    // Stored before naming: if SetName fails, the profile still has its id and EnsureDeviceProfile
    // can find and rename it.
    profile->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    return SUCCEEDED(created->SetName(profile->GetName()));
}

bool EnsureDeviceProfile(IProfileManager* manager, IMouseProfile* profile, ComPtr<IDeviceProfile>& found)
{
    ObjectId id;
    profile->GetId(id);
    CString name;
    if (id.IsZero() || !FindDeviceProfile(manager, id, found) || !GetObjectName(found.Get(), name))
        return false;
    const CString wanted = profile->GetName();
    return name.CompareNoCase(wanted) == 0 || SUCCEEDED(found->SetName(wanted));
}

bool SetActiveDeviceProfile(IProfileManager* manager, IMouseConfig& config)
{
    IMouseProfile* current = config.GetCurrentProfile();
    if (!current)
        return false;
    ObjectId id;
    current->GetId(id);
    ComPtr<IDeviceProfile> found;
    return FindDeviceProfile(manager, id, found) && SUCCEEDED(manager->SetActiveProfile(found.Get()));
}
