/*
 * Gives the device tests their shared helpers: waiting for a write, building assignment records,
 * naming temporary files and loading the keyboard definition once before the tests. Sync only
 * starts a write, so WriteAndWait polls until the device is idle, and WriteOutcomeOf asks for the
 * outcome after that. KeyId relies on the same names as the loaded definition.
 */
#include "DeviceTestSupport.h"

#include "gui/base/KeyboardDef.h"
#include "model/device/Mouse.h"
#include "model/device/ServiceAccess.h"
#include "platform/TaskMem.h"

#include <cstdio>
#include <vector>

namespace {

std::wstring TempFolder()
{
    // GetTempPathW ends its result with a backslash, so names are appended directly; if it fails,
    // the zeroed buffer gives an empty folder.
    wchar_t buffer[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, buffer);
    return buffer;
}

std::vector<uint8_t> ReadDistFile(const std::wstring& relative)
{
    std::vector<uint8_t> bytes;
    FILE* f = _wfopen((std::wstring(VESK_DIST_DIR) + L"\\" + relative).c_str(), L"rb");
    // A file that cannot be opened gives an empty vector; the caller checks the load, not the
    // read.
    if (!f)
        return bytes;
    uint8_t buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

// The keys of the device's keypad are found through the keyboard definition, as in the program.
class CKeyboardEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const auto definition = ReadDistFile(L"bin\\KeyboardDef.bin");
        const auto defaults = ReadDistFile(L"bin\\KeyDefaults.bin");
        ASSERT_TRUE(g_keyboardDef.LoadDefinition(definition.data(), definition.size()));
        ASSERT_TRUE(g_keyboardDef.LoadDefaults(defaults.data(), defaults.size()));
    }
};
// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
const auto* const g_keyboardEnvironment = ::testing::AddGlobalTestEnvironment(new CKeyboardEnvironment);

}  // namespace

const ModelDescriptor* Row(Model model)
{
    return &g_modelTable[static_cast<size_t>(model)];
}

bool DeviceTest::WaitIdle(IGenDevice& device, DWORD timeoutMs)
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // Idle is tested before the deadline, so a device that finishes during the last sleep still
    // counts as done.
    while (device.IsBusy()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(5);
    }
    return true;
}

bool DeviceTest::WriteAndWait(IGenDevice& device, IMouseConfig& config, SyncFlags flags)
{
    if (!device.Sync(&config, SYNC_WRITE, flags))
        return false;
    return WaitIdle(device);
}

std::optional<WriteOutcome> DeviceTest::WriteOutcomeOf(IGenDevice& device, IMouseConfig& config, SyncFlags flags)
{
    // None is also returned when the wait times out.
    if (!WriteAndWait(device, config, flags))
        return std::nullopt;
    return device.TakeWriteOutcome();
}

ObjectId IdOf(const IMouseProfile* profile)
{
    ObjectId id;
    profile->GetId(id);
    return id;
}

std::wstring TempFile(const std::wstring& name)
{
    // The process id keeps test runs at the same time apart; within one process the same name
    // gives the same path.
    return TempFolder() + L"vesk-device-" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
}

bool ReadFully(CMouse& mouse, IMouseConfig& config)
{
    return mouse.ReadAll(&config) && mouse.Sync(&config, SYNC_READ, SYNC_STARTUP_READ | SYNC_KEYS);
}

AssignmentRecord MakeRecord(int32_t function)
{
    AssignmentRecord rec;
    rec.function = function;
    return rec;
}

AssignmentRecord MakeByName(int32_t function, const wchar_t* name)
{
    AssignmentRecord rec = MakeRecord(function);
    wcsncpy(rec.target.name, name, AssignmentRecord::kNameChars - 1);
    if (function == BF_MACRO_BY_NAME)
        rec.playMode = 1;
    return rec;
}

AssignmentRecord MakeKey(uint16_t scan, uint8_t flags)
{
    AssignmentRecord rec = MakeRecord(BF_SINGLE_KEY);
    rec.target.key = {scan, 0, flags};
    return rec;
}

int32_t KeyId(const wchar_t* name)
{
    return HashKeyName(name);
}
