/*
 * Brings the device's list of profiles into line with the configuration's, matching the two by id
 * rather than by name or position. CreateDeviceProfile stores the device's new id in the
 * configuration profile, and the other steps depend on that id to find it again.
 */
#include "model/device/ProfileListSteps.h"

#include "model/IMouseConfig.h"
#include "model/device/ServiceAccess.h"

void DeleteMissingDeviceProfiles(IProfileManager* manager, IMouseConfig& config)
{
    ComPtr<IDeviceProfile> profile;
    for (DWORD i = 0; SUCCEEDED(manager->GetProfile(i, profile.GetAddressOf())) && profile;) {
        ObjectId id;
        // A profile whose id cannot be read counts as known, so it is kept rather than deleted on
        // a guess.
        const bool known = !GetObjectId(profile.Get(), id) ||
                           config.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]) != nullptr;
        if (!known && SUCCEEDED(manager->DeleteProfile(profile.Get())))
            continue;  // the next moved to index i
        // Also reached when a deletion fails, so the loop moves on instead of retrying the same
        // profile.
        ++i;
    }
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

bool EnsureDeviceProfile(IProfileManager* manager, IMouseProfile* profile)
{
    ObjectId id;
    profile->GetId(id);
    ComPtr<IDeviceProfile> found;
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
