#include "model/device/Mouse.h"

#include "model/IMouseConfig.h"
#include "model/device/AssignmentSteps.h"
#include "model/device/DeviceSteps.h"
#include "model/device/MacroSteps.h"
#include "model/device/ProfileListSteps.h"
#include "model/device/ProfileSteps.h"
#include "model/device/ReadSteps.h"
#include "model/device/ServiceAccess.h"
#include "model/device/WriteSteps.h"
#include "platform/Log.h"

#include <memory>

namespace {

// Set by the first ReadConfig of the program on any CMouse, also when that read fails.
std::atomic<bool> g_firstReadDone{false};

}  // namespace

// What the worker writes: its own copy of the configuration and of the id lists.
struct CMouse::WriteJob {
    std::unique_ptr<IMouseConfig> config;
    SyncFlags flags;
    std::vector<DWORD> buttonIds;
    std::vector<DWORD> keyIds;
};

CMouse::~CMouse()
{
    // The worker runs a member of this class; the owner has waited for it already (BaseDevice.h).
    (void)WaitForWorker(kWorkerEndWaitMs);
}

// The exchange tests and sets the flag in one step, so of two simultaneous calls only one sees the
// program's first read. A null config passes through here and is refused by the read itself.
bool CMouse::ReadConfig(IMouseConfig* config)
{
    // A configuration without profiles has nothing a quick read could refresh: it is read in full.
    if (!g_firstReadDone.exchange(true) || (config != nullptr && config->GetProfileCount() == 0))
        return ReadAll(config);
    return ReadQuick(config);
}

bool CMouse::Sync(IMouseConfig* config, int direction, SyncFlags flags)
{
    if (!config)
        return false;
    // Capturing locals by reference is sound because the preparation runs on this thread before
    // Sync returns. Only the operation that PrepareWrite gives back goes to the worker.
    if (direction == SYNC_WRITE)
        return RunOnWorker([&] { return PrepareWrite(config, flags); });
    if (direction == SYNC_READ)
        return RunNow([&] { return ReadConfigParts(config, flags); });
    return false;
}

bool CMouse::ReadAll(IMouseConfig* config)
{
    // Set here as well because the model picker calls ReadAll directly; a later ReadConfig can
    // then be a quick one.
    g_firstReadDone = true;
    CConnectionScope connection(*this);
    if (!connection || !config)
        return false;
    bool ok = true;
    if (HasCapability(CAP_VERSION_INFO))
        ok = ReadVersions();
    if (HasCapability(CAP_PROFILES)) {
        // From here on the old profile list is gone, also when a later step fails.
        config->DeleteAllProfiles();
        ComPtr<IProfileManager> manager;
        ok = GetFeature(m_pDevice.Get(), manager) && ok;
        ComPtr<IDeviceProfile> device;
        // After a failure the loop still runs to the end of the device's list but adds nothing
        // more, because each step inside needs ok.
        for (DWORD i = 0; manager && SUCCEEDED(manager->GetProfile(i, device.GetAddressOf())) && device; ++i) {
            CString name;
            ObjectId id;
            IMouseProfile* profile = nullptr;
            if (ok)
                ok = GetObjectName(device.Get(), name);
            if (ok && (profile = config->AddProfile(name)) != nullptr) {
                ok = GetObjectId(device.Get(), id);
                if (ok)
                    profile->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
            }
            // When AddProfile gives no profile, the null pointer turns the read into a failure
            // here.
            if (HasCapability(CAP_DPI))
                ok = ok && profile && ReadDpiRange(device.Get(), *config, profile);
        }
        ok = ok && ReadActiveProfileIds();
    }
    // The range is fixed here and not asked of the device.
    if (HasCapability(CAP_ACCELERATION))
        config->SetAccelerationRange(1, 10);
    // The call stands left of &&, so the polling rates are read even when the profiles failed.
    if (HasCapability(CAP_POLLING_RATE))
        ok = ReadPollingRates(m_pDevice.Get(), *config) && ok;
    if (HasCapability(CAP_BATTERY))
        config->InitBatteryRange();
    return ok;
}

bool CMouse::ReadQuick(IMouseConfig* config)
{
    CConnectionScope connection(*this);
    if (!connection || !config)
        return false;
    bool ok = true;
    if (HasCapability(CAP_VERSION_INFO))
        ok = ReadVersions();
    // The ids belong to whichever profile is active now, so a quick read fetches them again, but
    // leaves the profile list alone.
    if (HasCapability(CAP_PROFILES))
        ok = ok && ReadActiveProfileIds();
    return ok;
}

// Takes the id of the active profile, looks that profile up in the manager's list and reads the
// ids from the entry found. The key ids are not read when the button ids failed.
bool CMouse::ReadActiveProfileIds()
{
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> active, found;
    ObjectId id;
    if (!GetFeature(m_pDevice.Get(), manager) || FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !active ||
        !GetObjectId(active.Get(), id) || !FindDeviceProfile(manager.Get(), id, found))
        return false;
    bool ok = true;
    if (HasCapability(CAP_BUTTONS))
        ok = ReadButtonIds(found.Get());
    if (HasCapability(CAP_KEYS))
        ok = ok && ReadKeyIds(found.Get());
    return ok;
}

bool CMouse::ReadButtonIds(IDeviceProfile* profile)
{
    // Cleared before anything can fail, so a failed read leaves an empty list and not the ids of
    // an earlier profile.
    m_buttonIds.clear();
    ComPtr<IButtonAssignments> buttons;
    ButtonInfo info{};
    if (!GetFeature(profile, buttons) || FAILED(buttons->GetButtonInfo(&info)))
        return false;
    // Turns the mask into one id per set bit, lowest first, and stops at the reported count. A
    // mask of 0x15 with count 3 gives 1, 4 and 16; with count 2 it gives 1 and 4. Bits above
    // 0x400000 are not looked at.
    for (DWORD bit = 1; bit <= 0x400000 && m_buttonIds.size() < info.count; bit <<= 1)
        if (info.buttonMask & bit)
            m_buttonIds.push_back(bit);
    // A profile that reports no buttons counts as a failed read.
    return info.count != 0;
}

bool CMouse::ReadConfigParts(IMouseConfig* config, SyncFlags flags)
{
    if (!m_pDevice)
        return false;
    ReadContext context{*m_pModel, m_pDevice.Get(), *config, flags, m_buttonIds.size(), m_keyIds.size()};
    const bool ok = RunReadSteps(kDeviceReadSteps, context);
    if (context.firmware)
        SetVersionText(*context.firmware);
    return ok;
}

// Every step that creates something on the device runs here, so that the new ids reach the live configuration.
// A profile the device keeps against the configuration's list, or a profile, macro or application that cannot be
// created, fails the preparation; a by-name record whose target does not exist stays by name and is skipped by the
// write.
bool CMouse::PrepareProfiles(IMouseConfig& config, SyncFlags flags)
{
    ComPtr<IProfileManager> manager;
    ComPtr<IMacroCollection> macros;
    ComPtr<IApplicationList> applications;
    (void)GetFeature(m_pDevice.Get(), macros);
    (void)GetFeature(m_pDevice.Get(), applications);
    if (!GetFeature(m_pDevice.Get(), manager))
        return false;
    // Deleted first, so that a full device has room for the new ones.
    if (!DeleteMissingDeviceProfiles(manager.Get(), config))
        return false;
    for (uint32_t i = 0; i < config.GetProfileCount(); ++i) {
        IMouseProfile* profile = config.GetProfile(i);
        ObjectId id;
        profile->GetId(id);
        if (id.IsZero() && !CreateDeviceProfile(manager.Get(), profile))
            return false;
    }
    const NamedTargetSources sources{manager.Get(), macros.Get(), applications.Get()};
    for (uint32_t i = 0; i < config.GetProfileCount(); ++i) {
        IMouseProfile* profile = config.GetProfile(i);
        if (Runs(CAP_BUTTONS, flags, SYNC_BUTTONS) && !ResolveNamedTargets(sources, config, profile, m_buttonIds))
            return false;
        if (Runs(CAP_KEYS, flags, SYNC_KEYS) && !ResolveNamedKeyTargets(sources, config, profile, m_keyIds))
            return false;
    }
    if (!Runs(CAP_MACROS, flags, SYNC_MACROS))
        return true;
    return macros && CreateMissingDeviceMacros(macros.Get(), config);
}

CBaseDevice::WorkerOperation CMouse::PrepareWrite(IMouseConfig* config, SyncFlags flags)
{
    // An empty operation is how the preparation tells Sync that the write is refused.
    if (HasCapability(CAP_PROFILES) && !PrepareProfiles(*config, flags))
        return {};
    // Cloned only after the preparation, so that the copy carries the new device ids. Later edits
    // to the live configuration do not reach this job.
    auto job = std::make_shared<WriteJob>(WriteJob{config->Clone(), flags, m_buttonIds, m_keyIds});
    // The lambda shares ownership of the job, which therefore lives as long as the operation. It
    // holds this as a plain pointer, which is why the object must not be destroyed before the
    // worker has ended.
    return [this, job] { return WriteConfig(*job); };
}

bool CMouse::WriteConfig(WriteJob& job)
{
    if (!m_pDevice || !job.config)
        return false;
    ComPtr<IProfileManager> manager;
    if (HasCapability(CAP_PROFILES))
        (void)GetFeature(m_pDevice.Get(), manager);
    // The context borrows the device, the manager and the contents of the job, so all of them must
    // outlive RunWriteSteps. The id lists come from the job and not from the members, which a
    // later read may change.
    WriteContext context{*m_pModel, m_pDevice.Get(), manager.Get(), *job.config, job.flags, job.buttonIds, job.keyIds};
    return RunWriteSteps(kDeviceWriteSteps, context);
}

bool CMouse::ImportProfile(const wchar_t* path, IMouseConfig* config)
{
    if (!HasCapability(CAP_PROFILES))
        return false;
    CConnectionScope connection(*this);
    ComPtr<IProfileManager> manager;
    ComPtr<IDeviceProfile> device;
    if (!connection || !config || !GetFeature(m_pDevice.Get(), manager) ||
        FAILED(manager->ImportProfile(path, device.GetAddressOf())) || !device)
        return false;
    // The service holds the profile now: whatever fails from here on takes it off again, so that the device and
    // the configuration keep the same profiles.
    IMouseProfile* profile = nullptr;
    if (AddImportedProfile(device.Get(), *config, profile))
        return true;
    UndoImport(manager.Get(), device.Get(), *config, profile);
    return false;
}

bool CMouse::AddImportedProfile(IDeviceProfile* device, IMouseConfig& config, IMouseProfile*& profile)
{
    CString name;
    ObjectId id;
    if (!GetObjectName(device, name) || !GetObjectId(device, id) || (profile = config.AddProfile(name)) == nullptr)
        return false;
    profile->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    bool ok = true;
    if (HasCapability(CAP_DPI))
        ok = ReadDpiRange(device, config, profile) && ReadDpi(device, config, profile);
    if (ok && HasCapability(CAP_PROFILE_PROPERTIES))
        ok = ReadProfileProperties(device, profile);
    if (ok && HasCapability(CAP_BUTTONS))
        ok = ReadButtons(device, config, profile, m_buttonIds.size());
    if (ok && HasCapability(CAP_KEYS))
        ok = ReadKeys(device, config, profile, m_keyIds.size());
    if (ok && HasCapability(CAP_LIGHTS))
        ok = ReadLights(device, config, profile);
    return ok;
}

// The profile may be null, when the configuration refused the name; the device profile must exist.
// A failed delete is only logged, since the import already answers false.
void CMouse::UndoImport(IProfileManager* manager, IDeviceProfile* device, IMouseConfig& config, IMouseProfile* profile)
{
    if (profile)
        config.DeleteProfile(profile);
    if (FAILED(manager->DeleteProfile(device)))
        LogMessage(L"An imported profile could not be taken off the device");
}
