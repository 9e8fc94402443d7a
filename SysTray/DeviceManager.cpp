#include "SysTray/DeviceManager.h"

#include "SysTray/MacroLedScheme.h"
#include "model/device/ServiceAccess.h"
#include "model/service/DeviceServiceClient.h"
#include "model/service/DeviceTable.h"
#include "platform/TaskMem.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwctype>

namespace {

// Asks the device for its identity interface and takes the second of the two ids; 0 stands for a
// device that cannot tell.
DWORD ProductIdOf(IDevice* device)
{
    ComPtr<IDeviceIdentity> identity;
    DWORD first = 0, productId = 0;
    if (FAILED(device->QueryInterface(__uuidof(IDeviceIdentity), identity.GetVoidAddress())) || !identity)
        return 0;
    return SUCCEEDED(identity->GetIds(&first, &productId)) ? productId : 0;
}

bool ProfileName(IDeviceProfile* profile, CString& name)
{
    return GetObjectName(profile, name);
}

// A property read counts only when the call succeeds with a non-zero size.
bool ReadProperty(IProfileProperties* properties, DWORD id, void* buffer, DWORD size)
{
    // Goes in as the buffer's size and comes back as the size read.
    DWORD got = size;
    return SUCCEEDED(properties->GetProperty(id, 0, buffer, 0, &got)) && got != 0;
}

// On failure the caller's text stays as it was.
bool ReadApplication(IProfileProperties* properties, CString& application)
{
    // One character more than the service's 128, zeroed, so the text always ends.
    wchar_t buffer[kProfileApplicationBytes / sizeof(wchar_t) + 1] = {};
    if (!ReadProperty(properties, PROFILE_PROP_APPLICATION, buffer, kProfileApplicationBytes))
        return false;
    application = buffer;
    return true;
}

// One WORD holds all three switches; they are split into 0 or 1 each. A failed read leaves the
// setting untouched.
bool ReadFlags(IProfileProperties* properties, _Profile_Setting_& setting)
{
    WORD flags = 0;
    if (!ReadProperty(properties, PROFILE_PROP_FLAGS, &flags, sizeof flags))
        return false;
    setting.appLinkEnabled = (flags & kFlagAppLink) ? 1 : 0;
    setting.dpiOsd = (flags & kFlagDpiOsd) ? 1 : 0;
    setting.profileOsd = (flags & kFlagProfileOsd) ? 1 : 0;
    return true;
}

// Null when the light lacks the interface, which is why the result of QueryInterface itself is not
// needed.
template <class T>
ComPtr<T> QueryLed(ILed* led)
{
    ComPtr<T> out;
    led->QueryInterface(__uuidof(T), out.GetVoidAddress());
    return out;
}

// Sets what the light supports and skips the rest, with the on or off switch last. No failure is
// reported back.
void ApplyLed(ILed* light, const CLed& led)
{
    if (auto colour = QueryLed<ILedColor>(light))
        colour->SetColor(led.colour);
    if (auto effect = QueryLed<ILedEffect>(light))
        effect->SetEffect(led.effect, led.onTime, led.offTime);
    if (auto brightness = QueryLed<ILedBrightness>(light))
        brightness->SetBrightness(led.brightness);
    // Only exactly 1 switches the light on; other values switch it off.
    if (led.on == 1)
        light->TurnOn();
    else
        light->TurnOff();
}

// Serves as the text to search for, as the set of characters to skip and as the prefix of new
// names, so changing it changes all three.
const wchar_t kNewMacroName[] = L"New Macro";

// The number a "New Macro" name carries: the leading characters of "New Macro" (its letters and the blank) are
// skipped, then the decimal digits are read, saturating instead of overflowing; 0 without digits.
int NewMacroNumber(const CString& name)
{
    // The text may stand anywhere in the name, but the skipping starts at the first character:
    // "New Macro 12" gives 12, while "My New Macro 5" stops at the "y" and gives 0.
    if (name.Find(kNewMacroName) < 0)
        return 0;
    // The test for the end of the text must come first, because wcschr also finds the terminating
    // null and the loop would run past the end.
    const wchar_t* p = name.GetString();
    while (*p && std::wcschr(kNewMacroName, *p))
        ++p;
    long long number = 0;
    // Capped one below INT_MAX so that GetNextMacroName can add 1 without overflow.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        number = std::min<long long>(number * 10 + (*p - L'0'), INT_MAX - 1);
    return static_cast<int>(number);
}

// The sensitivity events of the device's active profile.
std::unique_ptr<CDpiEventConnection> DpiConnectionOn(IDevice* device, IDpiEventHandler* handler)
{
    ComPtr<IProfileManager> profiles;
    ComPtr<IDeviceProfile> active;
    ComPtr<IDpiSettings> dpi;
    if (!GetFeature(device, profiles) || FAILED(profiles->GetActiveProfile(active.GetAddressOf())) || !active ||
        !GetFeature(active.Get(), dpi))
        return nullptr;
    return std::make_unique<CDpiEventConnection>(dpi.Get(), handler);
}

// The events of one of the device's own features.
template <class Connection, class Source, class Handler, class... Extra>
std::unique_ptr<Connection> FeatureConnectionOn(IDevice* device, Handler* handler, Extra... extra)
{
    ComPtr<Source> source;
    if (!GetFeature(device, source))
        return nullptr;
    return std::make_unique<Connection>(source.Get(), handler, extra...);
}

}  // namespace

CDeviceManager::CDeviceManager(int productId)
{
    if (FAILED(CreateDeviceService(m_service)))
        return;
    for (const auto& model : DeviceTable::kModels) {
        if (productId != 0 && static_cast<int>(model.productId) != productId)
            continue;
        auto devices = DevicesOf(static_cast<int>(model.productId));
        if (devices.empty())
            continue;
        m_productId = static_cast<int>(model.productId);
        m_device = devices.front();
        (void)GetFeature(m_device.Get(), m_profiles);
        return;
    }
}

// The position in the result follows the service's order, and callers that need one device take
// the first. Without a service the list is empty.
std::vector<ComPtr<IDevice>> CDeviceManager::DevicesOf(int productId) const
{
    std::vector<ComPtr<IDevice>> found;
    if (!m_service)
        return found;
    ComPtr<IDevice> device;
    for (DWORD i = 0; SUCCEEDED(m_service->GetDevice(i, device.GetAddressOf())) && device; ++i)
        if (ProductIdOf(device.Get()) == static_cast<DWORD>(productId))
            found.push_back(device);
    return found;
}

// Profiles whose name cannot be read are left out; an empty result counts as failure.
bool CDeviceManager::GetProfileNames(std::vector<CString>& names)
{
    names.clear();
    if (!m_profiles)
        return false;
    ComPtr<IDeviceProfile> profile;
    CString name;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i)
        if (ProfileName(profile.Get(), name))
            names.push_back(name);
    return !names.empty();
}

// A profile needs a name and a property interface to be listed. If its application or flags cannot
// be read, it is still listed with those fields at their initial values, unlike GetProfileSetting,
// which then reports failure.
bool CDeviceManager::GetAllProfileSettings(std::vector<_Profile_Setting_>& settings)
{
    settings.clear();
    if (!m_profiles)
        return false;
    ComPtr<IDeviceProfile> profile;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i) {
        _Profile_Setting_ setting;
        ComPtr<IProfileProperties> properties;
        if (!ProfileName(profile.Get(), setting.name) || !GetFeature(profile.Get(), properties))
            continue;
        (void)ReadApplication(properties.Get(), setting.application);
        (void)ReadFlags(properties.Get(), setting);
        settings.push_back(setting);
    }
    return !settings.empty();
}

bool CDeviceManager::FindProfile(const CString& name, ComPtr<IDeviceProfile>& profile, NameMatch match) const
{
    if (!m_profiles)
        return false;
    CString candidate;
    for (DWORD i = 0; SUCCEEDED(m_profiles->GetProfile(i, profile.GetAddressOf())) && profile; ++i) {
        if (!ProfileName(profile.Get(), candidate))
            continue;
        if ((match == NameMatch::Exact ? candidate.Compare(name) : candidate.CompareNoCase(name)) == 0)
            return true;
    }
    profile.Reset();
    return false;
}

bool CDeviceManager::GetActiveProfile(ComPtr<IDeviceProfile>& active) const
{
    return m_profiles && SUCCEEDED(m_profiles->GetActiveProfile(active.GetAddressOf())) && active;
}

bool CDeviceManager::GetProfileSetting(const CString& name, _Profile_Setting_& setting)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileProperties> properties;
    if (!FindProfile(name, profile) || !GetFeature(profile.Get(), properties))
        return false;
    setting.name = name;
    // Both reads run before the results are combined, so a missing application does not keep the
    // flags from being read. The setting may be partly filled when this returns false.
    const bool application = ReadApplication(properties.Get(), setting.application);
    const bool flags = ReadFlags(properties.Get(), setting);
    return application && flags;
}

bool CDeviceManager::GetActiveProfileName(CString& name)
{
    ComPtr<IDeviceProfile> active;
    return GetActiveProfile(active) && ProfileName(active.Get(), name);
}

bool CDeviceManager::ActivateProfile(const CString& name)
{
    ComPtr<IDeviceProfile> profile;
    return FindProfile(name, profile) && SUCCEEDED(m_profiles->SetActiveProfile(profile.Get()));
}

bool CDeviceManager::IsBatteryLevelAvailable()
{
    ComPtr<IPowerStatus> power;
    // Starting from the "no reading" value means that a call which succeeds without writing a
    // state also counts as no battery level.
    DWORD state = kNoBatteryReading;
    return GetFeature(m_device.Get(), power) && SUCCEEDED(power->GetChargingState(&state)) &&
           state != kNoBatteryReading;
}

bool CDeviceManager::IsCharging()
{
    ComPtr<IPowerStatus> power;
    DWORD state = kNoBatteryReading;
    return GetFeature(m_device.Get(), power) && SUCCEEDED(power->GetChargingState(&state)) && state == kCharging;
}

// The value is written only on success.
bool CDeviceManager::GetBatteryLevel(int* level)
{
    ComPtr<IPowerStatus> power;
    DWORD value = 0;
    if (!level || !GetFeature(m_device.Get(), power) || FAILED(power->GetBatteryLevel(&value)))
        return false;
    *level = static_cast<int>(value);
    return true;
}

bool CDeviceManager::SetLed(const CLed& led)
{
    CString active;
    return GetActiveProfileName(active) && SetProfileLed(active, led);
}

// Finds the light by its id, not its position, and stops at the first match. True means that the
// light was found, not that it accepted every value, since ApplyLed reports nothing.
bool CDeviceManager::SetProfileLed(const CString& name, const CLed& led)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<ILedCollection> lights;
    if (!FindProfile(name, profile) || !GetFeature(profile.Get(), lights))
        return false;
    ComPtr<ILed> light;
    for (DWORD i = 0; SUCCEEDED(lights->GetLed(i, light.GetAddressOf())) && light; ++i) {
        DWORD id = 0;
        if (FAILED(light->GetId(&id)) || id != static_cast<DWORD>(led.id))
            continue;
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
    // The light is set only once the recording mode has ended; FinishRecording, in contrast, does
    // both whatever the first one returns.
    return EndMacroRecordingMode() && SetLed(kMacroLedScheme[kLedSchemeOff]);
}

bool CDeviceManager::ClearRecordingIndicator()
{
    return SetLed(kMacroLedScheme[kLedSchemeOff]);
}

bool CDeviceManager::StartRecordingIndicator()
{
    return BeginMacroRecordingMode() && SetLed(kMacroLedScheme[kLedSchemeRecording]);
}

bool CDeviceManager::ShowRecordingActiveIndicator()
{
    return SetLed(kMacroLedScheme[kLedSchemeWaitingForKey]);
}

// One more than the highest number in use, so gaps are not filled: "New Macro1", "New Macro 7" and
// "Jump" give "New Macro8", and no macros give "New Macro1".
CString CDeviceManager::GetNextMacroName()
{
    int max = 0;
    ComPtr<IMacroCollection> macros;
    ComPtr<IDeviceMacro> macro;
    CString name;
    if (GetFeature(m_device.Get(), macros))
        for (DWORD i = 0; SUCCEEDED(macros->GetMacro(i, macro.GetAddressOf())) && macro; ++i)
            if (GetObjectName(macro.Get(), name))
                max = std::max(max, NewMacroNumber(name));
    CString next;
    next.Format(L"%s%d", kNewMacroName, max + 1);
    return next;
}

bool CDeviceManager::SaveMacro(const CString& name, const std::vector<DeviceMacroEvent>& events, GUID* id)
{
    ComPtr<IMacroCollection> macros;
    ComPtr<IDeviceMacro> macro;
    if (!id || !GetFeature(m_device.Get(), macros) || FAILED(macros->CreateMacro(macro.GetAddressOf())) || !macro)
        return false;
    const size_t bytes = DeviceMacroEventsBytes(events.size());
    CTaskMem<DeviceMacroEvents> block(static_cast<DeviceMacroEvents*>(CoTaskMemAlloc(bytes)));
    if (!block) {
        (void)macros->DeleteMacro(macro.Get());
        return false;
    }
    std::memset(block.Get(), 0, bytes);
    block->count = static_cast<DWORD>(events.size());
    std::copy(events.begin(), events.end(), block->events);
    if (SUCCEEDED(macro->SetName(name)) && SUCCEEDED(macro->SetEvents(block.Get())) && SUCCEEDED(macro->GetId(id)))
        return true;
    // A macro without its name or events is no recording: it goes again.
    (void)macros->DeleteMacro(macro.Get());
    return false;
}

bool CDeviceManager::FindMacro(const GUID& id, ComPtr<IDeviceMacro>& macro) const
{
    ComPtr<IMacroCollection> macros;
    if (!GetFeature(m_device.Get(), macros))
        return false;
    GUID candidate{};
    for (DWORD i = 0; SUCCEEDED(macros->GetMacro(i, macro.GetAddressOf())) && macro; ++i)
        if (SUCCEEDED(macro->GetId(&candidate)) && IsEqualGUID(candidate, id))
            return true;
    macro.Reset();
    return false;
}

bool CDeviceManager::DeleteMacro(const GUID& id) const
{
    ComPtr<IMacroCollection> macros;
    ComPtr<IDeviceMacro> macro;
    return FindMacro(id, macro) && GetFeature(m_device.Get(), macros) && SUCCEEDED(macros->DeleteMacro(macro.Get()));
}

bool CDeviceManager::PutMacroOnKey(IDeviceProfile* profile, const GUID& macroId, int keyId) const
{
    ComPtr<IDeviceMacro> macro;
    ComPtr<IKeyAssignments> keys;
    if (!FindMacro(macroId, macro) || !GetFeature(profile, keys))
        return false;
    DeviceAssignment record{};
    record.id = static_cast<DWORD>(keyId);
    record.type = kAssignMacro;
    SetAssignmentId(record, 12, macroId);
    SetAssignmentByte(record, 28, 1);
    return SUCCEEDED(keys->SetAssignments(1, &record));
}

bool CDeviceManager::AssignMacroToButton(const GUID* macroId, int, int keyId)
{
    ComPtr<IDeviceProfile> active;
    return macroId && GetActiveProfile(active) && PutMacroOnKey(active.Get(), *macroId, keyId) &&
           SUCCEEDED(m_profiles->SetActiveProfile(active.Get()));
}

bool CDeviceManager::AssignMacroToProfileButton(const CString& profileName, const GUID* macroId, int, int keyId)
{
    ComPtr<IDeviceProfile> profile;
    return macroId && FindProfile(profileName, profile, NameMatch::IgnoreCase) &&
           PutMacroOnKey(profile.Get(), *macroId, keyId);
}

bool CDeviceManager::FinishRecording(const std::vector<DeviceMacroEvent>& events, int, int keyId)
{
    (void)EndMacroRecordingMode();
    (void)SetLed(kMacroLedScheme[kLedSchemeOff]);
    if (events.empty())
        return true;
    ComPtr<IDeviceProfile> active;
    GUID id{};
    if (!GetActiveProfile(active) || !SaveMacro(GetNextMacroName(), events, &id))
        return false;
    if (!PutMacroOnKey(active.Get(), id, keyId)) {
        (void)DeleteMacro(id);
        return false;
    }
    // The key holds the macro now, so the macro stays even when the device does not take the profile at once.
    return SUCCEEDED(m_profiles->SetActiveProfile(active.Get()));
}

bool CDeviceManager::SetProfileApplication(const CString& name, const CString& path)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileProperties> properties;
    if (path.GetLength() > static_cast<int>(kProfileApplicationMaxChars) || !FindProfile(name, profile) ||
        !GetFeature(profile.Get(), properties))
        return false;
    wchar_t buffer[kProfileApplicationBytes / sizeof(wchar_t)] = {};
    std::copy_n(path.GetString(), path.GetLength(), buffer);
    return SUCCEEDED(properties->SetProperty(PROFILE_PROP_APPLICATION, buffer, 0, sizeof buffer, 0));
}

bool CDeviceManager::WriteFlag(const CString& name, WORD mask, int value)
{
    ComPtr<IDeviceProfile> profile;
    ComPtr<IProfileProperties> properties;
    if (!FindProfile(name, profile) || !GetFeature(profile.Get(), properties))
        return false;
    const ProfileFlagWrite write{mask, static_cast<WORD>(value ? 1 : 0)};
    return SUCCEEDED(properties->SetProperty(PROFILE_PROP_FLAGS, &write, 0, sizeof write, 0));
}

bool CDeviceManager::SetProfileAppLinkEnabled(const CString& name, int flag)
{
    return WriteFlag(name, kFlagAppLink, flag);
}

bool CDeviceManager::SetProfileFlags(const CString& name, int appLink, int dpiOsd, int profileOsd)
{
    return WriteFlag(name, kFlagAppLink, appLink) && WriteFlag(name, kFlagDpiOsd, dpiOsd) &&
           WriteFlag(name, kFlagProfileOsd, profileOsd);
}

// Only adds products and removes none, so a reused object keeps devices that have since been
// unplugged; CDeviceEventTable::Connect uses a new object each time.
void CDeviceManager::CollectAttachedDevices()
{
    for (const auto& model : DeviceTable::kModels)
        if (!DevicesOf(static_cast<int>(model.productId)).empty())
            m_attached.insert(static_cast<int>(model.productId));
}

ComPtr<IDevice> CDeviceManager::AttachedDevice(int productId) const
{
    if (!IsAttached(productId))
        return {};
    // Asks the service again, because the device may have gone since it was collected; the result
    // is then null.
    auto devices = DevicesOf(productId);
    return devices.empty() ? ComPtr<IDevice>() : devices.front();
}

std::unique_ptr<CDpiEventConnection> CDeviceManager::CreateDpiConnection(int productId, IDpiEventHandler* handler)
{
    return DpiConnectionOn(AttachedDevice(productId).Get(), handler);
}

std::unique_ptr<CProfileEventConnection> CDeviceManager::CreateProfileConnection(int productId,
                                                                                 IProfileEventHandler* handler)
{
    return FeatureConnectionOn<CProfileEventConnection, IProfileManager>(AttachedDevice(productId).Get(), handler);
}

std::unique_ptr<CLaunchAppEventConnection> CDeviceManager::CreateLaunchAppConnection(int productId,
                                                                                     ILaunchAppEventHandler* handler)
{
    return FeatureConnectionOn<CLaunchAppEventConnection, IApplicationList>(AttachedDevice(productId).Get(), handler);
}

std::unique_ptr<CMacroEventConnection> CDeviceManager::CreateMacroConnection(int productId, IMacroEventHandler* handler)
{
    return FeatureConnectionOn<CMacroEventConnection, IOtfMacroRecording>(AttachedDevice(productId).Get(), handler,
                                                                          productId);
}

std::unique_ptr<CDpiEventConnection> CDeviceManager::CreateDpiConnection(IDpiEventHandler* handler)
{
    return DpiConnectionOn(m_device.Get(), handler);
}

std::unique_ptr<CProfileEventConnection> CDeviceManager::CreateProfileConnection(IProfileEventHandler* handler)
{
    return FeatureConnectionOn<CProfileEventConnection, IProfileManager>(m_device.Get(), handler);
}

std::unique_ptr<CLaunchAppEventConnection> CDeviceManager::CreateLaunchAppConnection(ILaunchAppEventHandler* handler)
{
    return FeatureConnectionOn<CLaunchAppEventConnection, IApplicationList>(m_device.Get(), handler);
}

std::unique_ptr<CMacroEventConnection> CDeviceManager::CreateMacroConnection(IMacroEventHandler* handler)
{
    return FeatureConnectionOn<CMacroEventConnection, IOtfMacroRecording>(m_device.Get(), handler, m_productId);
}
