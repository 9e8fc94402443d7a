#include "MirtApp/pages/ProfileFiles.h"

#include "MirtApp/pages/DataFileDialog.h"
#include "MirtApp/pages/PageHost.h"
#include "MirtApp/pages/ProfileNames.h"
#include "model/IMouseConfig.h"
#include "model/device/IGenDevice.h"

CProfileFiles::Import CProfileFiles::ImportFile()
{
    IGenDevice* device = m_host.Device();
    if (device == nullptr)
        return Import::kNone;
    IMouseConfig& config = m_host.Config();
    if (device->GetDeviceProfileCount() != static_cast<int>(config.GetProfileCount())) {
        Sleep(kImportRecheckMs);  // a write the window handed over may still be adding or removing profiles
        if (device->GetDeviceProfileCount() != static_cast<int>(config.GetProfileCount()))
            return Import::kCountsDiffer;
    }
    const std::optional<CString> path = ChooseFileToOpen(m_host.Window(), kProfileFiles);
    if (!path)
        return Import::kNone;
    const uint32_t before = config.GetProfileCount();
    IMouseProfile* current = config.GetCurrentProfile();
    if (device->ImportProfile(path->GetString(), &config)) {
        // The file's name is kept to what a name typed in the program may be.
        IMouseProfile* imported = config.GetProfile(before);
        const CString name =
            imported != nullptr ? profile_names::ImportedProfileName(config, *imported, *path) : CString();
        if (imported != nullptr && name != imported->GetName())
            (void)config.RenameProfile(imported, name);
        return Import::kAdded;
    }
    // A damaged, foreign or other model's file: no half profile stays.
    DropProfilesFrom(before);
    config.SetCurrentProfile(current);
    return Import::kRefused;
}

void CProfileFiles::DropProfilesFrom(uint32_t count)
{
    IMouseConfig& config = m_host.Config();
    while (config.GetProfileCount() > count)
        config.DeleteProfile(config.GetProfile(config.GetProfileCount() - 1));
}

bool CProfileFiles::Export(IMouseProfile& profile)
{
    IGenDevice* device = m_host.Device();
    if (device == nullptr)
        return true;
    if (!device->HasProfile(&profile))
        return false;
    if (const std::optional<CString> path = ChooseFileToSave(m_host.Window(), kProfileFiles, profile.GetName()))
        (void)device->ExportProfile(path->GetString(), &profile);
    return true;
}
