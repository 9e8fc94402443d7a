/*
 * Builds the configuration used when there is no mouse to read: twenty stock profiles with ids
 * that stay the same from run to run, plus the device-wide defaults. ReadConfig enters
 * BuildDefaults, which hashes the key names into m_keyIds, empties the configuration and then has
 * AddDefaultProfile fill in one profile at a time from the tables here. The hashed ids must exist
 * before the first profile is added, because the key assignments are looked up by them. Sync moves
 * no settings; it reports 0 percent, waits briefly and fails.
 */
#include "model/device/NullMouse.h"

#include "gui/base/CritSec.h"
#include "gui/base/KeyboardDef.h"
#include "model/IMouseConfig.h"
#include "model/device/DeviceDataMaps.h"
#include "model/service/DefaultButtons.h"

// The strings are hashed as they stand, so a changed space or "(Note 1)" yields another key id. A
// list shorter than kNullDeviceKeyCount still compiles, but leaves null pointers at the end that
// HashKeyNames would pass on.
const std::array<const wchar_t*, kNullDeviceKeyCount> g_nullDeviceKeyNames = {
    L"a A",
    L"b B",
    L"c C",
    L"d D",
    L"e E",
    L"f F",
    L"g G",
    L"h H",
    L"i I",
    L"j J",
    L"k K",
    L"l L",
    L"m M",
    L"n N",
    L"o O",
    L"p P",
    L"q Q",
    L"r R",
    L"s S",
    L"t T",
    L"u U",
    L"v V",
    L"w W",
    L"x X",
    L"y Y",
    L"z Z",
    L"1 !",
    L"2 @",
    L"3 #",
    L"4 $",
    L"5 %",
    L"6 ^",
    L"7 &",
    L"8 *",
    L"9 (",
    L"0 )",
    L"Return",
    L"Escape",
    L"Backspace",
    L"Tab",
    L"Space",
    L"- _",
    L"= +",
    L"[ {",
    L"] }",
    L"\\ |",
    L"; :",
    L"' \"",
    L"` ~",
    L", <",
    L". >",
    L"/ ?",
    L"Caps Lock",
    L"F1",
    L"F2",
    L"F3",
    L"F4",
    L"F5",
    L"F6",
    L"F7",
    L"F8",
    L"F9",
    L"F10",
    L"F11",
    L"F12",
    L"F23",
    L"F24",
    L"Print Screen (Note 1)",
    L"Scroll Lock",
    L"Pause",
    L"Insert (Note 1)",
    L"Home (Note 1)",
    L"Page Up (Note 1)",
    L"Delete (Note 1)",
    L"End (Note 1)",
    L"Page Down (Note 1)",
    L"Right Arrow (Note 1)",
    L"Left Arrow (Note 1)",
    L"Down Arrow (Note 1)",
    L"Up Arrow (Note 1)",
    L"Num Lock",
    L"Keypad / (Note 1)",
    L"Keypad *",
    L"Keypad -",
    L"Keypad +",
    L"Keypad Enter",
    L"Keypad 1 End",
    L"Keypad 2 Down",
    L"Keypad 3 PageDn",
    L"Keypad 4 Left",
    L"Keypad 5",
    L"Keypad 6 Right",
    L"Keypad 7 Home",
    L"Keypad 8 Up",
    L"Keypad 9 PageUp",
    L"Keypad 0 Insert",
    L"Keypad . Delete",
    L"Europe 2 (Note 2)",
    L"App",
    L"Keypad =",
    L"Left Control",
    L"Left Shift",
    L"Left Alt",
    L"Left GUI",
    L"Right Control",
    L"Right Shift",
    L"Right Alt",
    L"Right GUI",
};

namespace {

// The digit pairs (a, b) the profile ids are made of.
constexpr std::pair<uint32_t, uint32_t> kIdDigits[kNullDeviceProfileCount] = {
    {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {1, 5},
    {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 1}, {8, 2}, {9, 3}, {1, 4}, {2, 5},
};

// Stages count from 1, so stage s takes entry s - 1; the current stage 3 starts at 1800.
constexpr uint32_t kDefaultStageDpi[] = {800, 1200, 1800, 4000, 5600};
// A COLORREF holds red in its low byte, so these are red, green and blue.
constexpr COLORREF kSpecialColors[] = {0x0000FF, 0x00FF00, 0xFF0000};

// k counts from 0 and the name from 1: k = 0 gives "PROFILE01". When AddProfile yields null the
// profile is skipped, and BuildDefaults notices it by the final count.
void AddDefaultProfile(IMouseConfig& config, uint32_t k, const std::vector<int32_t>& keyIds)
{
    CString name;
    name.Format(L"PROFILE%02u", k + 1);
    IMouseProfile* p = config.AddProfile(name);
    if (!p)
        return;
    const ObjectId id = CNullMouse::ProfileId(k);
    p->SetId(id.part[0], id.part[1], id.part[2], id.part[3]);
    config.SetStageCount(5, p);
    config.SetDpiRange(100, 5600, 100, p);
    config.SetCurrentStage(3, p);
    config.SetEnabledStageCount(5, p);
    for (uint32_t s = 1; s <= 5; ++s)
        config.SetStageDpi(s, kDefaultStageDpi[s - 1], p);
    // The devices' own factory records, in the configuration's terms.
    for (const auto& b : DeviceTable::kDefaultButtons) {
        const DeviceAssignment device = DeviceTable::DefaultButtonRecord(b);
        AssignmentRecord rec = FromDeviceAssignment(device, FunctionForDeviceAssignment(device));
        config.SetButtonAssignment(ButtonNumberForIndex(b.recordId), rec, p);
    }
    for (int32_t key : keyIds) {
        AssignmentRecord rec;
        config.GetDefaultKeyAssignment(rec, key);
        // Keys without a default function get no record in the profile.
        if (rec.function != BF_NONE)
            config.SetKeyAssignment(key, rec, p);
    }
}

}  // namespace

ObjectId CNullMouse::ProfileId(uint32_t k)
{
    // With k = 9 the pair is (1, 5): data1 = 11111111, data23 = 5555 = 0x15B3, doubled to
    // 0x15B315B3, and data4 = 0x05050505. The pairs differ from one another, so the twenty ids do
    // too; k = 20 wraps to the id of k = 0.
    const auto [a, b] = kIdDigits[k % kNullDeviceProfileCount];
    const uint32_t data1 = a * 11111111u;
    const uint32_t data23 = b * 1111u;
    const uint32_t data4 = b * 0x01010101u;
    return MakeObjectId(data1, data23 | data23 << 16, data4, data4);
}

void CNullMouse::HashKeyNames()
{
    // Emptied first, so that a repeated read does not list the keys twice.
    m_keyIds.clear();
    for (const wchar_t* name : g_nullDeviceKeyNames)
        m_keyIds.push_back(HashKeyName(name));
}

bool CNullMouse::BuildDefaults(IMouseConfig* config)
{
    if (!config)
        return false;
    HashKeyNames();
    // Whatever profiles the configuration held are lost here, even if building the new ones fails
    // later.
    config->DeleteAllProfiles();
    for (uint32_t k = 0; k < kNullDeviceProfileCount; ++k)
        AddDefaultProfile(*config, k, m_keyIds);
    config->SetCurrentProfile(config->GetProfile(0));
    config->SetAccelerationRange(1, 10);
    // The battery range first, so that the default low-battery threshold (5 %) is not clamped to 1 %.
    config->InitBatteryRange();
    config->RestoreDeviceDefaults();
    config->SetAccelerationLevel(5, nullptr);
    config->SetAccelerationEnabled(true, nullptr);
    config->SetPollingRates({125, 500, 1000});
    // The argument is an index into the rates set just before: 1 selects 500.
    config->SetPollingRate(1, nullptr);
    // The record is fetched first, so its other fields survive. Number and colour cycle
    // separately: i = 3 gives 5 with red, i = 4 gives 2 with green.
    for (uint32_t i = 0; i < config->GetSpecialAssignmentCount(); ++i) {
        const int button = config->GetSpecialAssignmentButton(i);
        AssignmentRecord rec;
        config->GetSpecialAssignment(rec, button);
        rec.target.words[0] = 2 + i % 4;
        rec.target.words[1] = kSpecialColors[i % 3];
        config->SetSpecialAssignment(button, rec);
    }
    return config->GetProfileCount() == kNullDeviceProfileCount;
}

bool CNullMouse::Sync(IMouseConfig*, int, SyncFlags)
{
    {
        // The inner block releases the lock before the wait, so another sender is not held up for
        // the 50 ms.
        CCritSec lock(m_sendLock);
        SendProgress(0);
    }
    Sleep(50);
    return false;
}

bool CNullMouse::GetFirmwareVersion(CString& out)
{
    out.Format(L"%d.00", 1);
    return true;
}
