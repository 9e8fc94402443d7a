#include "SysTrayTestSupport.h"

#include "model/device/ServiceAccess.h"
#include "platform/TaskMem.h"

namespace {

std::wstring TempFolder()
{
    // The returned path ends in a backslash, so TempPath appends the file name without adding one.
    wchar_t buffer[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, buffer);
    return buffer;
}

}  // namespace

// Empty when a step fails, so a test that compares with a real name fails too instead of crashing.
std::wstring TrayTest::ActiveName(Model model)
{
    ComPtr<IProfileManager> manager = Profiles(model);
    ComPtr<IDeviceProfile> active;
    CString name;
    if (!manager || FAILED(manager->GetActiveProfile(active.GetAddressOf())) || !GetObjectName(active.Get(), name))
        return L"";
    return name.Str();
}

void TrayTest::Activate(DWORD index, Model model)
{
    ComPtr<IDeviceProfile> profile = Profile(index, model);
    ASSERT_TRUE(profile);
    ASSERT_HRESULT_SUCCEEDED(Profiles(model)->SetActiveProfile(profile.Get()));
}

void TrayTest::SetName(DWORD index, const wchar_t* name, Model model)
{
    ComPtr<IDeviceProfile> profile = Profile(index, model);
    ASSERT_TRUE(profile);
    ASSERT_HRESULT_SUCCEEDED(profile->SetName(name));
}

void TrayTest::EnsureProfiles(DWORD count, Model model)
{
    ComPtr<IProfileManager> manager = Profiles(model);
    ASSERT_TRUE(manager);
    // Counts by asking for profiles until one is refused; n is then the number there, and the
    // inner loop goes on from it. With 2 present and count 4 it makes "Profile 3" and "Profile 4";
    // with count or more present it makes none.
    for (DWORD n = 0;; ++n) {
        ComPtr<IDeviceProfile> p;
        if (FAILED(manager->GetProfile(n, p.GetAddressOf()))) {
            for (; n < count; ++n) {
                ASSERT_HRESULT_SUCCEEDED(manager->CreateProfile(p.GetAddressOf()));
                p->SetName((L"Profile " + std::to_wstring(n + 1)).c_str());
            }
            return;
        }
    }
}

void TrayTest::SetApplication(DWORD index, const wchar_t* application, Model model)
{
    ComPtr<IProfileProperties> properties;
    ComPtr<IDeviceProfile> profile = Profile(index, model);
    ASSERT_TRUE(GetFeature(profile.Get(), properties));
    wchar_t buffer[128] = {};
    // At most 127 characters are copied into the zeroed buffer, so the last one stays a terminator
    // even for a longer path. The whole 256 bytes are passed, whatever the length of the text.
    wcsncpy(buffer, application, 127);
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(PROFILE_PROP_APPLICATION, buffer, 0, sizeof buffer, 0));
}

void TrayTest::SetFlag(DWORD index, WORD mask, bool on, Model model)
{
    ComPtr<IProfileProperties> properties;
    ComPtr<IDeviceProfile> profile = Profile(index, model);
    ASSERT_TRUE(GetFeature(profile.Get(), properties));
    // The mask names the flag and the second field is a plain 1 or 0, not the mask's own bits.
    const ProfileFlagWrite write{mask, static_cast<WORD>(on ? 1 : 0)};
    ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(PROFILE_PROP_FLAGS, &write, 0, sizeof write, 0));
}

TrayTest::LightState TrayTest::Light(DWORD index, DWORD id, Model model)
{
    LightState state;
    ComPtr<ILedCollection> lights;
    ComPtr<IDeviceProfile> profile = Profile(index, model);
    if (!GetFeature(profile.Get(), lights))
        return state;
    ComPtr<ILed> led;
    for (DWORD i = 0; SUCCEEDED(lights->GetLed(i, led.GetAddressOf())); ++i) {
        DWORD ledId = 0;
        if (FAILED(led->GetId(&ledId)) || ledId != id)
            continue;
        // Set as soon as the id matches. Colour, brightness and effect are optional interfaces of
        // a light, and those it lacks leave their fields at 0, so found is what tells a dark light
        // from a missing one.
        state.found = true;
        led->GetState(&state.on);
        ComPtr<ILedColor> colour;
        ComPtr<ILedBrightness> brightness;
        ComPtr<ILedEffect> effect;
        COLORREF c = 0;
        DWORD on = 0, off = 0;
        if (SUCCEEDED(led.As(colour)) && SUCCEEDED(colour->GetColor(&c)))
            state.colour = c;
        if (SUCCEEDED(led.As(brightness)))
            brightness->GetBrightness(&state.brightness);
        if (SUCCEEDED(led.As(effect)))
            effect->GetEffect(&state.effect, &on, &off);
        return state;
    }
    return state;
}

std::wstring TrayTest::Dump()
{
    CTaskMem<wchar_t> text;
    if (FAILED(m_control->Dump(text.GetAddressOf())) || !text)
        return L"";
    return text.Get();
}

std::wstring TempPath(const std::wstring& name)
{
    // The process id keeps test processes running side by side from sharing files: process 1234
    // gets "vesk-systray-1234-systray.log".
    return TempFolder() + L"vesk-systray-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

std::wstring TestsFolder()
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    return path.substr(0, path.rfind(L'\\'));
}

std::wstring MakeMarkerProgram(const std::wstring& fileName)
{
    const std::wstring folder = TempPath(L"programs");
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + fileName;
    CopyFileW((TestsFolder() + L"\\systray_marker.exe").c_str(), path.c_str(), FALSE);
    // The marker of an earlier run must go, or a test would take it for proof that this copy has
    // run.
    DeleteFileW((path + L".ran").c_str());
    return path;
}

bool FileExists(const std::wstring& path)
{
    // True for a folder as well as for a file.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
