/*
 * Checks a mouse object that answers without a device: it has a fixed name and versions, fills a
 * configuration with twenty default profiles, and refuses import, export and sync. The profile
 * test calls ReadConfig and compares ids, stages, keys and mouse-wide settings with fixed values.
 * The sync test registers a message-only window as observer and counts the progress messages that
 * reach it. The last test takes the same device's key names and looks each one up by hash in the
 * shipped keyboard definition.
 */
#include "DeviceTestSupport.h"

#include "gui/base/KeyboardDef.h"
#include "model/device/NullMouse.h"
#include "tests/gui/DistFiles.h"

#include <set>

namespace {

TEST(NullMouse, AnswersWithoutADevice)
{
    CNullMouse null;
    CMirtConfig config;
    CString text;
    EXPECT_STREQ(null.GetModelName(), L"NullMouse");
    EXPECT_EQ(null.GetProductId(), 0u);
    EXPECT_TRUE(null.IsConnected());
    EXPECT_TRUE(null.IsReady());
    EXPECT_FALSE(null.IsBusy());
    EXPECT_EQ(null.GetDeviceProfileCount(), 20);
    ASSERT_TRUE(null.GetFirmwareVersion(text));
    EXPECT_EQ(text, L"1.00");
    ASSERT_TRUE(null.GetSecondVersion(text));
    EXPECT_EQ(text, L"1.00");
    // Nothing is read, written or added, and that is what the answers say.
    EXPECT_FALSE(null.ImportProfile(L"C:\\nothing.tkp", &config));
    EXPECT_FALSE(null.ExportProfile(L"C:\\nothing.tkp", nullptr));
    EXPECT_FALSE(null.ImportMacro(L"C:\\nothing.tkm", &config));
    EXPECT_FALSE(null.ExportMacro(L"C:\\nothing.tkm", nullptr));
    // The count of 20 above is the device's answer; the configuration stays empty until ReadConfig
    // fills it.
    EXPECT_EQ(config.GetProfileCount(), 0u);
    EXPECT_EQ(null.GetMessenger(), static_cast<CProgressMessenger*>(&null));
}

TEST(NullMouse, TwentyDefaultProfiles)
{
    CNullMouse null;
    CMirtConfig config;
    ASSERT_TRUE(null.ReadConfig(&config));
    ASSERT_EQ(config.GetProfileCount(), 20u);
    EXPECT_EQ(config.GetCurrentProfile(), config.GetProfile(0));
    EXPECT_EQ(config.GetProfile(0)->GetName(), L"PROFILE01");
    EXPECT_EQ(config.GetProfile(19)->GetName(), L"PROFILE20");
    // The shift binds tighter than the or, so the second part holds 1111 in both its low and its
    // high half.
    EXPECT_EQ(IdOf(config.GetProfile(0)), MakeObjectId(11111111, 1111 | 1111 << 16, 0x01010101, 0x01010101));
    EXPECT_NE(IdOf(config.GetProfile(0)), IdOf(config.GetProfile(9))) << "pairs (1,1) and (1,5)";
    // A set drops duplicates, so 20 entries after 20 insertions mean that no two profiles share an
    // id.
    std::set<std::vector<uint32_t>> ids;
    for (uint32_t k = 0; k < 20; ++k) {
        const ObjectId id = IdOf(config.GetProfile(k));
        EXPECT_FALSE(id.IsZero());
        ids.insert({id.part[0], id.part[1], id.part[2], id.part[3]});
    }
    EXPECT_EQ(ids.size(), 20u);

    IMouseProfile* p = config.GetProfile(4);
    EXPECT_FALSE(p->GetProfileOsd());
    EXPECT_TRUE(p->GetDpiOsd());
    EXPECT_EQ(config.GetEnabledStageCount(p), 5u);
    EXPECT_EQ(config.GetCurrentStage(p), 3u);
    EXPECT_EQ(config.GetCurrentDpi(p), 1800u);
    // Stages count from 1 and the array from 0: the current stage 3 is stages[2], which gives the
    // current 1800 checked above.
    constexpr uint32_t stages[] = {800, 1200, 1800, 4000, 5600};
    for (uint32_t s = 1; s <= 5; ++s)
        EXPECT_EQ(config.GetStageDpi(s, p), stages[s - 1]);
    AssignmentRecord rec;
    config.GetButtonAssignment(rec, 4, p);
    EXPECT_EQ(rec.function, BF_BACKWARD);
    config.GetButtonAssignment(rec, 13, p);
    EXPECT_EQ(rec.function, BF_SCROLL_DOWN);
    config.GetKeyAssignment(rec, HashKeyName(L"Keypad 8 Up"), p);
    EXPECT_EQ(rec.function, BF_DEFAULT);
    // A key left at BF_DEFAULT still carries its own scan code as target.
    EXPECT_EQ(rec.target.key.scanCode, 0x48);
    EXPECT_EQ(config.GetLedColor(0, p), 0xFF0000u);

    EXPECT_TRUE(config.GetAccelerationEnabled(nullptr));
    EXPECT_EQ(config.GetAccelerationLevel(nullptr), 5u);
    EXPECT_EQ(config.GetPollingRate(nullptr), 1);
    // The polling rate is an index, not a frequency: index 1 gives 500.
    EXPECT_EQ(config.GetPollingRateAt(1), 500u);
    EXPECT_EQ(config.GetReducedBrightness(), 33u);
    EXPECT_EQ(config.GetSleepTimeout(), 180u);
    EXPECT_EQ(config.GetLowBatteryThreshold(), 5u) << "the battery range is set before the threshold";
    EXPECT_EQ(config.GetPercentMax(), 100u);
}

// Finds the test's counter through the window's user data, so the address must be stored there
// before the first UM_PROGRESS arrives. Messages sent during creation come earlier and go to
// DefWindowProcW.
LRESULT CALLBACK CountProgress(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_PROGRESS) {
        auto* count = reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        ++*count;
        EXPECT_EQ(lParam, 0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(NullMouse, SyncReportsNoProgressAndDoesNothing)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountProgress;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NullMouseObserver";
    RegisterClassW(&wc);
    HWND observer = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(observer, nullptr);
    int count = 0;
    SetWindowLongPtrW(observer, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&count));

    CNullMouse null;
    CMirtConfig config;
    null.AddObserver(observer);
    EXPECT_FALSE(null.Sync(&config, SYNC_WRITE, SYNC_WRITE_ALL));
    // No message loop runs here, so the count shows that the message was sent straight to the
    // window procedure and not posted.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(config.GetProfileCount(), 0u);
    // Removed before the window is destroyed; the second Sync then leaves the count at 1.
    null.RemoveObserver(observer);
    EXPECT_FALSE(null.Sync(&config, SYNC_READ, SYNC_STARTUP_READ));
    EXPECT_EQ(count, 1);
    DestroyWindow(observer);
}

TEST(NullMouse, HashOfTheEmptyKeyName)
{
    EXPECT_EQ(HashKeyName(L""), 5381);
    EXPECT_EQ(g_nullDeviceKeyNames.size(), 108u);
    EXPECT_STREQ(g_nullDeviceKeyNames[50], L". >");
}

}  // namespace

TEST(NullMouse, TheShippedKeyboardDefinitionCarriesEveryKeyItNames)
{
    auto definition = ReadDistFile(L"bin\\KeyboardDef.bin");
    auto defaults = ReadDistFile(L"bin\\KeyDefaults.bin");
    CKeyboardDef def;
    ASSERT_TRUE(def.LoadDefinition(definition.data(), definition.size()));
    ASSERT_TRUE(def.LoadDefaults(defaults.data(), defaults.size()));
    for (const wchar_t* name : g_nullDeviceKeyNames) {
        SCOPED_TRACE(testing::Message() << std::wstring(name).c_str());
        const KeyDefRecord* key = def.FindUsableKey(HashKeyName(name));
        ASSERT_NE(key, nullptr);
        // The lookup went by hash alone, so the stored name is compared as well.
        EXPECT_EQ(key->name, name);
        // The code finds the key again: no other key shares it.
        EXPECT_EQ(def.GetKeyHashByCode(key->primaryCode | key->primaryFlag << 16), key->nameHash);
    }
}
