#include "SysTray/DeviceManager.h"

#include "SysTray/MacroLedScheme.h"
#include "model/device/ServiceAccess.h"
#include "model/service/DeviceServiceClient.h"
#include "model/service/DeviceTable.h"

namespace {

DWORD ProductIdOf(IDevice* device)
{
    ComPtr<IDeviceIdentity> identity;
    DWORD first = 0, productId = 0;
    if (FAILED(device->QueryInterface(__uuidof(IDeviceIdentity), identity.GetVoidAddress())) || !identity) return 0;
    return SUCCEEDED(identity->GetIds(&first, &productId)) ? productId : 0;
}

bool ProfileName(IDeviceProfile* profile, CString& name)
{
    return GetObjectName(profile, name);
}

// A property read counts only when the call succeeds with a non-zero size.
bool ReadProperty(IProfileProperties* properties, DWORD id, void* buffer, DWORD size)
{
    DWORD got = size;
    return SUCCEEDED(properties->GetProperty(id, 0, buffer, 0, &got)) && got != 0;
}

bool ReadApplication(IProfileProperties* properties, CString& application)
{
    // One character more than the service's 128, zeroed, so the text always ends.
    wchar_t buffer[kProfileApplicationBytes / sizeof(wchar_t) + 1] = {};
    if (!ReadProperty(properties, PROFILE_PROP_APPLICATION, buffer, kProfileApplicationBytes)) return false;
    application = buffer;
    return true;
}

bool ReadFlags(IProfileProperties* properties, _Profile_Setting_& setting)
{
    WORD flags = 0;
    if (!ReadProperty(properties, PROFILE_PROP_FLAGS, &flags, sizeof flags)) return false;
    setting.appLinkEnabled = (flags & kFlagAppLink) ? 1 : 0;
    setting.dpiOsd = (flags & kFlagDpiOsd) ? 1 : 0;
    setting.profileOsd = (flags & kFlagProfileOsd) ? 1 : 0;
    return true;
}

template <class T>
ComPtr<T> QueryLed(ILed* led)
{
    ComPtr<T> out;
    led->QueryInterface(__uuidof(T), out.GetVoidAddress());
    return out;
}

void ApplyLed(ILed* light, const CLed& led)
{
    if (auto colour = QueryLed<ILedColor>(light)) colour->SetColor(led.colour);
    if (auto effect = QueryLed<ILedEffect>(light)) effect->SetEffect(led.effect, led.onTime, led.offTime);
    if (auto brightness = QueryLed<ILedBrightness>(light)) brightness->SetBrightness(led.brightness);
    if (led.on == 1)
        light->TurnOn();
    else
        light->TurnOff();
}

} // namespace

CDeviceManager::CDeviceManager()
{
    if (FAILED(CreateDeviceService(m_service))) return;
    for (const auto& model : DeviceTable::kModels) {
        auto devices = DevicesOf(static_cast<int>(model.productId));
        if (devices.empty()) continue;
        m_productId = static_cast<int>(model.productId);
        m_device = devices.front();
        (void)GetFeature(m_device.Get(), m_profiles);
        return;
    }
}

std::vector<ComPtr<IDevice>> CDeviceManager::DevicesOf(int productId) const
{
    std::vector<ComPtr<IDevice>> found;
    if (!m_service) return found;
    ComPtr<IDevice> device;
    for (DWORD i = 0; SUCCEEDED(m_service->GetDevice(i, device.GetAddressOf())) && device; ++i)
        if (ProductIdOf(device.Get()) == static_cast<DWORD>(productId)) found.push_back(device);
    return found;
}

bool CDeviceManager::GetProfileNames(std::vector<CString>& names)
{
    names.clear();
    if (!m_profiles) return false;
    ComPtr<IDeviceProfile> profile;
    CString name;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i)
        if (ProfileName(profile.Get(), name)) names.push_back(name);
    return !names.empty();
}

bool CDeviceManager::GetAllProfileSettings(std::vector<_Profile_Setting_>& settings)
{
    settings.clear();
    if (!m_profiles) return false;
    ComPtr<IDeviceProfile> profile;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i) {
        _Profile_Setting_ setting;
        ComPtr<IProfileProperties> properties;
        if (!ProfileName(profile.Get(), setting.name) || !GetFeature(profile.Get(), properties)) continue;
        (void)ReadApplication(properties.Get(), setting.application);
        (void)ReadFlags(properties.Get(), setting);
        settings.push_back(setting);
    }
    return !settings.empty();
}

bool CDeviceManager::FindProfile(const CString& name, ComPtr<IDeviceProfile>& profile) const
{
    if (!m_profiles) return false;
    CString candidate;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i)
        if (ProfileName(profile.Get(), candidate) && candidate.Compare(name) == 0) return true;
    profile.Reset();
    return false;
}

bool CDeviceManager::GetProfileSetting(const CString& name, _Profile_Setting_& setting)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileProperties> properties;
    if (!FindProfile(name, profile) || !GetFeature(profile.Get(), properties)) return false;
    setting.name = name;
    const bool application = ReadApplication(properties.Get(), setting.application);
    const bool flags = ReadFlags(properties.Get(), setting);
    return application && flags;
}

bool CDeviceManager::GetActiveProfileName(CString& name)
{
    ComPtr<IDeviceProfile> active;
    if (!m_profiles || FAILED(m_profiles->GetActiveProfile(active.GetAddressOf())) || !active) return false;
    return ProfileName(active.Get(), name);
}

bool CDeviceManager::ActivateProfile(const CString& name)
{
    ComPtr<IDeviceProfile> profile;
    return FindProfile(name, profile) && SUCCEEDED(m_profiles->SetActiveProfile(profile.Get()));
}

bool CDeviceManager::IsBatteryLevelAvailable()
{
    ComPtr<IPowerStatus> power;
    DWORD state = kNoBatteryReading;
    return GetFeature(m_device.Get(), power) && SUCCEEDED(power->GetChargingState(&state)) &&
           state != kNoBatteryReading;
}

bool CDeviceManager::GetBatteryLevel(int* level)
{
    ComPtr<IPowerStatus> power;
    DWORD value = 0;
    if (!level || !GetFeature(m_device.Get(), power) || FAILED(power->GetBatteryLevel(&value))) return false;
    *level = static_cast<int>(value);
    return true;
}

bool CDeviceManager::SetLed(const CLed& led)
{
    CString active;
    return GetActiveProfileName(active) && SetProfileLed(active, led);
}

bool CDeviceManager::SetProfileLed(const CString& name, const CLed& led)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<ILedCollection> lights;
    if (!FindProfile(name, profile) || !GetFeature(profile.Get(), lights)) return false;
    ComPtr<ILed> light;
    for (DWORD i = 0; SUCCEEDED(lights->GetLed(i, light.GetAddressOf())) && light; ++i) {
        DWORD id = 0;
        if (FAILED(light->GetId(&id)) || id != static_cast<DWORD>(led.id)) continue;
        ApplyLed(light.Get(), led);
        return true;
    }
    return false;
}

bool CDeviceManager::SetMacroRecordingMode(int mode)
{
    ComPtr<IRecordingMode> recording;
    return GetFeature(m_device.Get(), recording) && SUCCEEDED(recording->SetMode(static_cast<DWORD>(mode)));
}

bool CDeviceManager::CancelRecordingIndicator()
{
    return EndMacroRecordingMode() && SetLed(kMacroLedScheme[kLedSchemeOff]);
}

bool CDeviceManager::ClearRecordingIndicator()
{
    return SetLed(kMacroLedScheme[kLedSchemeOff]);
}

void CDeviceManager::CollectAttachedDevices()
{
    for (const auto& model : DeviceTable::kModels)
        if (!DevicesOf(static_cast<int>(model.productId)).empty()) m_attached.insert(static_cast<int>(model.productId));
}

ComPtr<IDevice> CDeviceManager::AttachedDevice(int productId) const
{
    if (!IsAttached(productId)) return {};
    auto devices = DevicesOf(productId);
    return devices.empty() ? ComPtr<IDevice>() : devices.front();
}

std::unique_ptr<CDpiEventConnection> CDeviceManager::CreateDpiConnection(int productId, IDpiEventHandler* handler)
{
    ComPtr<IDevice> device = AttachedDevice(productId);
    ComPtr<IProfileManager> profiles;
    ComPtr<IDeviceProfile> active;
    ComPtr<IDpiSettings> dpi;
    if (!GetFeature(device.Get(), profiles) || FAILED(profiles->GetActiveProfile(active.GetAddressOf())) || !active ||
        !GetFeature(active.Get(), dpi))
        return nullptr;
    return std::make_unique<CDpiEventConnection>(dpi.Get(), handler);
}

std::unique_ptr<CProfileEventConnection> CDeviceManager::CreateProfileConnection(int productId,
                                                                                 IProfileEventHandler* handler)
{
    ComPtr<IDevice> device = AttachedDevice(productId);
    ComPtr<IProfileManager> profiles;
    if (!GetFeature(device.Get(), profiles)) return nullptr;
    return std::make_unique<CProfileEventConnection>(profiles.Get(), handler);
}

std::unique_ptr<CLaunchAppEventConnection> CDeviceManager::CreateLaunchAppConnection(int productId,
                                                                                     ILaunchAppEventHandler* handler)
{
    ComPtr<IDevice> device = AttachedDevice(productId);
    ComPtr<IApplicationList> applications;
    if (!GetFeature(device.Get(), applications)) return nullptr;
    return std::make_unique<CLaunchAppEventConnection>(applications.Get(), handler);
}
