#include "model/MirtConfig.h"

#include "gui/base/KeyboardDef.h"
#include "gui/base/NoCase.h"
#include "model/MouseButtonId.h"
#include "model/service/DefaultLights.h"

namespace {

constexpr uint32_t kDefaultStageCount = 5;
constexpr uint32_t kDefaultCurrentStage = 3;
constexpr uint32_t kDefaultCurrentDpi = 1800;
constexpr COLORREF kDefaultLight0Color = 0xFF0000;

// Every light as the profiles the mouse came with have it; the configuration's light index is the id less 1.
void GiveFactoryLights(IMouseProfile& profile)
{
    for (const DeviceTable::FactoryLight& light : DeviceTable::kFactoryLights) {
        const int index = static_cast<int>(light.id) - 1;
        profile.SetLedOn(index, light.on);
        profile.SetLedColor(index, light.color);
        profile.SetLedBrightness(index, light.brightness);
        profile.SetLedEffect(index, light.effect);
    }
}

}  // namespace

CMirtConfig::CMirtConfig(const CString& programFolder)
    : m_profileFolder(programFolder + L"save\\"), m_macroFolder(programFolder + L"save\\")
{
}

std::unique_ptr<IMouseConfig> CMirtConfig::Clone() const
{
    return std::make_unique<CMirtConfig>(*this);
}

void CMirtConfig::RestoreDefaults(IMouseProfile* p)
{
    RestoreProfileDefaults(p);
    RestoreDeviceDefaults();
}

void CMirtConfig::RestoreDeviceDefaults()
{
    SetPollingRate(1, nullptr);
    SetAccelerationLevel(5, nullptr);
    SetAccelerationEnabled(false, nullptr);
    SetReducedBrightness(33);
    SetSleepTimeout(180);
    SetLowBatteryThreshold(5);
}

void CMirtConfig::RestoreProfileDefaults(IMouseProfile* p)
{
    if (p) {
        RestoreAssignmentDefaults(p);
        RestoreStageDefaults(p);
        SetLedOn(kLightScroll, true, p);
        SetLedOn(kLightGlow, true, p);
        SetDpiOsd(true, p);
        // Every profile takes the current profile's flag: the pages show one switch for all profiles.
        SetProfileOsdAll(m_current && m_current->GetProfileOsd());
        RestoreLightDefaults(p);
    } else {
        SetProfileOsdAll(true);
    }
    SetAppPath(p, L"");
    SetAutoSwitch(p, false);
}

void CMirtConfig::RestoreAssignmentDefaults(IMouseProfile* p)
{
    AssignmentRecord rec;
    for (int button : kDefaultButtonOrder) {
        GetDefaultButtonAssignment(rec, button);
        SetButtonAssignment(button, rec, p);
    }
    // A thumb button's key is looked up once per keypad mode, so both passes are needed to reset
    // the keys of both modes.
    for (int mode : {KEYPAD_MODE_DIGIT_ROW, KEYPAD_MODE_KEYPAD}) {
        for (int button = MOUSEBTN_THUMB_FIRST; button <= MOUSEBTN_THUMB_LAST; ++button) {
            const int32_t key = GetThumbKeyId(button, mode);
            GetDefaultKeyAssignment(rec, key);
            SetKeyAssignment(key, rec, p);
        }
    }
    SetKeysEnabled(true, p);
}

void CMirtConfig::RestoreStageDefaults(IMouseProfile* p)
{
    // The range comes first because stage values are clamped into the one in force: with the range
    // still 0..0, every default would be stored as 0.
    SetDpiRange(100, 5600, 100, p);
    SetCurrentStage(kDefaultCurrentStage, p);
    // In a profile with fewer stages than defaults, the surplus numbers address the last stage,
    // which ends with the final default.
    for (uint32_t stage = 1; stage <= kDefaultStageDpi.size(); ++stage) {
        SetStageDpi(stage, kDefaultStageDpi[stage - 1], p);
        SetStageSeparateXY(stage, false, p);
    }
    SetEnabledStageCount(kDefaultStageCount, p);
    SetCurrentSeparateXY(false, p);
    SetCurrentDpi(kDefaultCurrentDpi, p);
}

void CMirtConfig::RestoreLightDefaults(IMouseProfile* p)
{
    SetLedColor(kLightScroll, kDefaultLight0Color, p);
    SetLedBrightness(kLightScroll, 100, p);
    SetLedEffect(kLightScroll, LedSetting::kEffectCycling, p);
}

void CMirtConfig::GetDefaultButtonAssignment(AssignmentRecord& out, int button)
{
    out = g_defaultButtonAssignments[button];
}

void CMirtConfig::GetDefaultKeyAssignment(AssignmentRecord& out, int key)
{
    const KeyCode code = g_keyboardDef.GetDefaultCode(key);
    out = AssignmentRecord{};
    out.function = BF_DEFAULT;
    out.target.key = {static_cast<uint16_t>(code.code), 0, static_cast<uint8_t>(code.flag != 0 ? 1 : 0)};
}

CMirtProfile* CMirtConfig::AppendProfile(std::unique_ptr<CMirtProfile> profile)
{
    // At the limit the profile passed in is destroyed, since this call took ownership of it.
    if (m_profiles.GetCount() >= kMaxProfiles)
        return nullptr;
    return m_profiles.Append(std::move(profile));
}

IMouseProfile* CMirtConfig::AddProfile(const wchar_t* name)
{
    CMirtProfile* profile = AppendProfile(std::make_unique<CMirtProfile>(name ? name : L""));
    if (!profile)
        return nullptr;
    profile->SetStageCount(kDefaultStageCount);
    // Only the new profile's own settings: the device-wide ones belong to the user and the device. The defaults
    // set only some fields of some lights; a new profile has no lights of its own to keep.
    RestoreProfileDefaults(profile);
    GiveFactoryLights(*profile);
    return profile;
}

IMouseProfile* CMirtConfig::AddProfileCopy(const IMouseProfile* p)
{
    // The cast gives null for a null p as well as for another implementation of the interface.
    const auto* source = dynamic_cast<const CMirtProfile*>(p);
    if (!source)
        return nullptr;
    return AppendProfile(std::make_unique<CMirtProfile>(*source));
}

IMouseProfile* CMirtConfig::FindProfileById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const
{
    const ObjectId wanted = MakeObjectId(id0, id1, id2, id3);
    return m_profiles.FindIf([&wanted](const CMirtProfile& profile) {
        ObjectId id;
        profile.GetId(id);
        return id == wanted;
    });
}

IMouseProfile* CMirtConfig::FindProfileByName(const wchar_t* name) const
{
    // Profile names may differ only in letter case ("Game", "game"): each finds itself.
    if (IMouseProfile* exact = FindProfileByExactName(name))
        return exact;
    const std::wstring_view wanted = name ? name : L"";
    return m_profiles.FindIf(
        [wanted](const CMirtProfile& profile) { return EqualNoCase(profile.GetName().Str(), wanted); });
}

IMouseProfile* CMirtConfig::FindProfileByExactName(const wchar_t* name) const
{
    const CString wanted = name;
    return m_profiles.FindIf([&wanted](const CMirtProfile& profile) { return profile.GetName() == wanted; });
}

IMouseProfile* CMirtConfig::RenameProfile(IMouseProfile* p, const wchar_t* name)
{
    // The list lookup refuses a profile that isn't in this configuration; DuplicateProfile, which
    // only casts, accepts one.
    CMirtProfile* profile = m_profiles.Find(p);
    if (!profile || profile->GetName() == (name ? name : L""))
        return nullptr;
    auto renamed = std::make_unique<CMirtProfile>(*profile);
    renamed->SetName(name);
    // The plain pointer is kept because the move below empties renamed, and m_current may have to
    // follow the copy.
    CMirtProfile* result = renamed.get();
    m_profiles.Replace(static_cast<uint32_t>(m_profiles.IndexOf(profile)), std::move(renamed));
    if (m_current == profile)
        m_current = result;
    return result;
}

IMouseProfile* CMirtConfig::DuplicateProfile(IMouseProfile* p, const wchar_t* name)
{
    const auto* source = dynamic_cast<const CMirtProfile*>(p);
    if (!source || source->GetName() == (name ? name : L""))
        return nullptr;
    auto copy = std::make_unique<CMirtProfile>(*source);
    // With the source's id kept, FindProfileById could not tell the two apart.
    copy->SetId(0, 0, 0, 0);
    copy->SetName(name);
    return AppendProfile(std::move(copy));
}

void CMirtConfig::DeleteProfile(IMouseProfile* p)
{
    // Cleared before the deletion so that m_current doesn't point to a deleted profile; no other
    // profile is made current.
    if (p && m_current == p)
        m_current = nullptr;
    m_profiles.Delete(p);
}

void CMirtConfig::DeleteAllProfiles()
{
    m_current = nullptr;
    m_profiles.DeleteAll();
}
