// device_bench: what the device layer's two big operations cost against the stand-in service: a full write
// (every setting group) of twenty profiles with every button and key assigned, without the fixed settle time the
// worker waits after writing, and the start-up read of such a configuration. Runs on a private state.
#include "devsim/DevSimControl.h"
#include "gui/base/KeyboardDef.h"
#include "model/ConfigDefaults.h"
#include "model/MirtConfig.h"
#include "model/device/ModelTable.h"
#include "model/device/Mouse.h"
#include "platform/ComInitGuard.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 10;
constexpr uint32_t kProfiles = 20;

// Counts from an arbitrary start, so only differences between two calls mean anything.
double NowMs()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes a copy to sort and needs at least one value. For an even count it picks the upper middle
// one: with 10 runs, index 5, the sixth smallest.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Appends to bytes, so callers pass an empty vector. An empty file still gives true.
bool LoadFile(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return false;
    uint8_t buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return true;
}

// Both files are read before either is parsed, and the definition is loaded before the defaults.
bool LoadKeyboardDefinition()
{
    std::vector<uint8_t> definition, defaults;
    const std::wstring bin = std::wstring(VESK_DIST_DIR) + L"\\bin\\";
    return LoadFile(bin + L"KeyboardDef.bin", definition) && LoadFile(bin + L"KeyDefaults.bin", defaults) &&
           g_keyboardDef.LoadDefinition(definition.data(), definition.size()) &&
           g_keyboardDef.LoadDefaults(defaults.data(), defaults.size());
}

// Twenty profiles, each with every button and every keypad key assigned.
void FillConfiguration(IMouseConfig& config)
{
    while (config.GetProfileCount() < kProfiles)
        config.AddProfile(L"Bench");
    // Profile pointers are fetched only after the list has its full length, so no AddProfile call
    // comes between getting one and using it.
    for (uint32_t i = 0; i < kProfiles; ++i) {
        IMouseProfile* p = config.GetProfile(i);
        AssignmentRecord click;
        click.function = BF_DOUBLE_CLICK;
        for (int button : {1, 2, 3, 4, 5})
            config.SetButtonAssignment(button, click, p);
        for (size_t k = 0; k < kThumbKeyNames.size(); ++k) {
            AssignmentRecord key;
            key.function = BF_SINGLE_KEY;
            // The code rises with the key's position from 0x10, and the last field cycles through
            // 0 to 7 with the profile, so profile 8 repeats the keys of profile 0.
            key.target.key = {static_cast<uint16_t>(0x10 + k), 0, static_cast<uint8_t>(i % 8)};
            config.SetKeyAssignment(HashKeyName(kThumbKeyNames[k]), key, p);
        }
        // Gives 400 in the first profile and 2300 in the twentieth.
        config.SetStageDpi(1, 400 + 100 * i, p);
    }
}

bool WaitIdle(IGenDevice& device)
{
    // Gives up after 20000 sleeps, at least about 20 seconds. Sleep(1) may last longer than a
    // millisecond, and that coarseness is part of the measured write time.
    for (int i = 0; i < 20000 && device.IsBusy(); ++i)
        Sleep(1);
    return !device.IsBusy();
}

// Milliseconds from Sync until the worker's write ended (the settle time after it left out); negative on failure.
double WriteAllMs(CMouse& mouse, IMouseConfig& config)
{
    const double start = NowMs();
    if (!mouse.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL) || !WaitIdle(mouse))
        return -1;
    // WaitIdle returns only after the worker has settled, so the fixed wait is inside the interval
    // and is subtracted.
    return NowMs() - start - CBaseDevice::kWorkerSettleMs;
}

// A new mouse and configuration for each call, so nothing read earlier is reused from these
// objects. Both are built before the clock starts and are not part of the figure.
double StartupReadMs(const ModelDescriptor* model)
{
    CMouse mouse(model);
    CMirtConfig config;
    const double start = NowMs();
    if (!mouse.ReadAll(&config) || !mouse.Sync(&config, SYNC_READ, SYNC_STARTUP_READ))
        return -1;
    return NowMs() - start;
}

// Prepares everything untimed, then measures. Any failed step ends with 1 before a figure is
// printed, so printed medians cover complete runs only.
int Run()
{
    ComPtr<IDevSimControl> control;
    if (FAILED(CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                control.GetVoidAddress())) ||
        FAILED(control->Reset()) || !LoadKeyboardDefinition()) {
        fwprintf(stderr, L"device_bench: the stand-in or the keyboard definition is missing\n");
        return 1;
    }
    const ModelDescriptor* model = &g_modelTable[0];
    CMouse mouse(model);
    CMirtConfig config;
    // The configuration is read from the device before it is filled, so FillConfiguration adds
    // only the profiles missing up to twenty.
    if (!mouse.ReadAll(&config) || !mouse.Sync(&config, SYNC_READ, SYNC_STARTUP_READ))
        return 1;
    FillConfiguration(config);
    if (WriteAllMs(mouse, config) < 0)
        return 1;  // creates the profiles the device lacks
    std::vector<double> writes, reads;
    for (int i = 0; i < kRuns; ++i) {
        // Changes another profile before each timed write: 1000 in profile 0 up to 1900 in profile
        // 9. The read that follows therefore sees the configuration just written.
        config.SetStageDpi(2, 1000 + 100 * i, config.GetProfile(i % kProfiles));
        writes.push_back(WriteAllMs(mouse, config));
        reads.push_back(StartupReadMs(model));
        if (writes.back() < 0 || reads.back() < 0)
            return 1;
    }
    wprintf(L"write_all_ms: %.1f ms\n", Median(writes));
    wprintf(L"startup_read_ms: %.1f ms\n", Median(reads));
    return 0;
}

}  // namespace

int wmain()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps benches running at the same time from sharing one state file.
    const std::wstring state = std::wstring(temp) + L"vesk-device-bench-" + std::to_wstring(GetCurrentProcessId());
    SetEnvironmentVariableW(L"VESK_DEVSIM_STATE", state.c_str());
    int result = 1;
    {
        // The inner scope ends COM before the state files are deleted. Run's own COM pointer is
        // released earlier still, when Run returns. If COM does not start, result stays 1.
        CComInitGuard com;
        if (com.Succeeded())
            result = Run();
    }
    DeleteFileW(state.c_str());
    DeleteFileW((state + L".tmp").c_str());
    return result;
}
