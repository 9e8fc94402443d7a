// Enumeration, ids, lookups and deletion, the models' identities and features, registration and free threading.
#include "DevSimTestSupport.h"
#include <thread>

namespace {

// Each test drives the simulated service through its public COM interfaces and checks what comes
// back: lists that end with a failing index, ids, lookups, the features of each model, and what
// deletion, detaching and foreign threads do to objects already held. The fixture's helpers fetch
// interfaces afresh, while m_control changes the simulated world behind them, so a test can hold
// one object and see the same state through another. The tests begin with the wireless mouse
// alone; those that need other models call AttachAll or SetAttached first. Numbers given to
// SetAttached and GetDevice follow the order of DeviceTable::kModels.
TEST_F(DevSimTest, DevicesAreListedInModelOrderAndEnumerationEndsWithAFailure)
{
    ComPtr<IDeviceService> service;
    ASSERT_HRESULT_SUCCEEDED(CreateDeviceService(service));
    ComPtr<IDevice> device;
    EXPECT_HRESULT_SUCCEEDED(service->GetDevice(0, device.GetAddressOf()));
    EXPECT_HRESULT_FAILED(service->GetDevice(1, device.GetAddressOf())) << "only the wireless mouse by default";

    // The service object made before the attach stays in use: GetDevice must see the models
    // attached since, without a new service.
    AttachAll();
    for (DWORD i = 0; i < DeviceTable::kModelCount; ++i) {
        SCOPED_TRACE(i);
        ASSERT_HRESULT_SUCCEEDED(service->GetDevice(i, device.GetAddressOf()));
        DeviceInfo info{};
        ASSERT_HRESULT_SUCCEEDED(device->GetInfo(&info));
        // Takes ownership of the returned string at once, because a failing ASSERT below leaves
        // the test early and would otherwise leak it.
        CTaskMem<wchar_t> text(info.text);
        EXPECT_EQ(info.productId, DeviceTable::kModels[i].productId);
        // The product id has two sources, GetInfo and the identity interface queried from the same
        // device; both must give the table's value.
        ComPtr<IDeviceIdentity> identity;
        ASSERT_HRESULT_SUCCEEDED(device.As(identity));
        DWORD first = 0, productId = 0;
        ASSERT_HRESULT_SUCCEEDED(identity->GetIds(&first, &productId));
        EXPECT_EQ(productId, info.productId);
    }
    EXPECT_HRESULT_FAILED(service->GetDevice(DeviceTable::kModelCount, device.GetAddressOf()));
}

// A caller that walks a list until a call fails depends on the first index past the end failing.
// Here that is index 3 for three LEDs, and already index 0 for the empty macro list.
TEST_F(DevSimTest, EveryIndexedListEndsWithAFailure)
{
    ComPtr<IProfileManager> manager = Profiles();
    ASSERT_TRUE(manager);
    EXPECT_EQ(ProfileCount(), 5u);

    ComPtr<ILedCollection> leds = ProfileFeature<ILedCollection>(0);
    ASSERT_TRUE(leds);
    ComPtr<ILed> led;
    for (DWORD i = 0; i < 3; ++i)
        EXPECT_HRESULT_SUCCEEDED(leds->GetLed(i, led.GetAddressOf()));
    EXPECT_HRESULT_FAILED(leds->GetLed(3, led.GetAddressOf()));

    ComPtr<IMacroCollection> macros = DeviceFeature<IMacroCollection>();
    ASSERT_TRUE(macros);
    ComPtr<IDeviceMacro> macro;
    EXPECT_HRESULT_FAILED(macros->GetMacro(0, macro.GetAddressOf()));
}

// Reads the ids of the five default profiles twice, through separately fetched objects, then looks
// each one up by its words.
TEST_F(DevSimTest, IdsAreNonNullStableAndFoundAsFourWords)
{
    const GUID null{};
    std::vector<GUID> ids;
    for (DWORD i = 0; i < 5; ++i) {
        // The temporary pointer returned by Profile lives until the end of the full expression, so
        // the raw pointer is valid while IdOf runs.
        const GUID id = IdOf(Profile(i).Get());
        EXPECT_FALSE(IsEqualGUID(id, null));
        // Compares with the ids gathered so far, which covers every pair once: none for the first
        // profile, four for the fifth.
        for (const GUID& other : ids)
            EXPECT_FALSE(IsEqualGUID(id, other));
        ids.push_back(id);
    }
    // A fresh instance sees the same ids, and finds each by its words.
    ComPtr<IProfileManager> manager = Profiles();
    for (DWORD i = 0; i < 5; ++i) {
        EXPECT_TRUE(IsEqualGUID(IdOf(Profile(i).Get()), ids[i]));
        // FindProfile takes the 16 bytes of a GUID as four DWORDs, and their order must match the
        // one GuidToWords produces.
        const GuidWords w = GuidToWords(ids[i]);
        ComPtr<IDeviceProfile> found;
        ASSERT_HRESULT_SUCCEEDED(manager->FindProfile(w.w[0], w.w[1], w.w[2], w.w[3], found.GetAddressOf()));
        // Indexes start at 0 and default names at 1, so index 2 must be found as "Profile 3".
        EXPECT_EQ(NameOf(found.Get()), L"Profile " + std::to_wstring(i + 1));
    }
    // The words 1, 2, 3, 4 form an id that no object has; a lookup must then fail rather than
    // succeed with a null object.
    ComPtr<IDeviceProfile> missing;
    EXPECT_HRESULT_FAILED(manager->FindProfile(1, 2, 3, 4, missing.GetAddressOf()));
    ComPtr<IMacroCollection> macros = DeviceFeature<IMacroCollection>();
    ComPtr<IDeviceMacro> macro;
    EXPECT_HRESULT_FAILED(macros->FindMacro(1, 2, 3, 4, macro.GetAddressOf()));
}

TEST_F(DevSimTest, CreatedObjectsGetNewNonNullIds)
{
    ComPtr<IProfileManager> manager = Profiles();
    ComPtr<IDeviceProfile> created;
    ASSERT_HRESULT_SUCCEEDED(manager->CreateProfile(created.GetAddressOf()));
    ComPtr<IMacroCollection> macros = DeviceFeature<IMacroCollection>();
    ComPtr<IDeviceMacro> macro1, macro2;
    ASSERT_HRESULT_SUCCEEDED(macros->CreateMacro(macro1.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(macros->CreateMacro(macro2.GetAddressOf()));
    ComPtr<IApplicationList> apps = DeviceFeature<IApplicationList>();
    ComPtr<IDeviceApplication> app;
    ASSERT_HRESULT_SUCCEEDED(apps->CreateApplication(app.GetAddressOf()));

    // Slot 0 holds the new profile, slots 1 and 2 the macros and slot 3 the application, so ids
    // are compared across kinds of object too.
    GUID ids[4]{};
    ids[0] = IdOf(created.Get());
    ASSERT_HRESULT_SUCCEEDED(macro1->GetId(&ids[1]));
    ASSERT_HRESULT_SUCCEEDED(macro2->GetId(&ids[2]));
    ASSERT_HRESULT_SUCCEEDED(app->GetId(&ids[3]));
    // The two pointers act as an iterator range, since a GUID pointer cannot become a GUID
    // element: the vector starts with four ids, not two.
    std::vector<GUID> all = {ids, ids + 4};
    // Adds the five default profiles, which makes nine ids and 36 pairs to compare.
    for (DWORD i = 0; i < 5; ++i)
        all.push_back(IdOf(Profile(i).Get()));
    const GUID null{};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(IsEqualGUID(all[i], null));
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(IsEqualGUID(all[i], all[j])) << i << " " << j;
    }
    // Only the created profile raises the count from 5 to 6; macros and applications are kept in
    // lists of their own.
    EXPECT_EQ(ProfileCount(), 6u);
}

// Starting from profiles 1 to 5, deleting index 1 leaves 1, 3, 4, 5. Deleting the active Profile 1
// then leaves 3, 4, 5, and Profile 3 takes over as the active one.
TEST_F(DevSimTest, DeleteMovesLaterProfilesDownAndKeepsAnActiveProfile)
{
    ComPtr<IProfileManager> manager = Profiles();
    const GUID third = IdOf(Profile(2).Get());
    ASSERT_HRESULT_SUCCEEDED(manager->DeleteProfile(Profile(1).Get()));
    EXPECT_TRUE(IsEqualGUID(IdOf(Profile(1).Get()), third)) << "the same index names the next profile";
    EXPECT_EQ(ProfileCount(), 4u);

    // Deleting the active profile makes another one active.
    ComPtr<IDeviceProfile> active;
    ASSERT_HRESULT_SUCCEEDED(manager->GetActiveProfile(active.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(manager->DeleteProfile(active.Get()));
    GUID gone{};
    // The reference held here keeps the COM object alive but not the profile behind it, so the
    // call must return an error.
    EXPECT_HRESULT_FAILED(active->GetId(&gone)) << "an object of a deleted profile fails cleanly";
    ComPtr<IDeviceProfile> next;
    ASSERT_HRESULT_SUCCEEDED(manager->GetActiveProfile(next.GetAddressOf()));
    EXPECT_EQ(NameOf(next.Get()), L"Profile 3");
}

TEST_F(DevSimTest, ModelsOfferTheirFeaturesOnly)
{
    AttachAll();
    struct Row {
        Model model;
        bool power;
    };
    // The power column is the expected answer for three interfaces: the wired mouse must lack
    // them, the other two models must have them.
    for (const Row& row :
         {Row{Model::WirelessMouse, true}, Row{Model::ChargingDock, true}, Row{Model::WiredMouse, false}}) {
        SCOPED_TRACE(static_cast<int>(row.model));
        EXPECT_EQ(static_cast<bool>(DeviceFeature<IPowerStatus>(row.model)), row.power);
        EXPECT_EQ(static_cast<bool>(DeviceFeature<IPowerSettings>(row.model)), row.power);
        // Firmware, features and state are queried from the device object itself, whereas the
        // other interfaces are asked for through GetFeature.
        ComPtr<IFirmwareVersion> firmware;
        EXPECT_EQ(SUCCEEDED(Device(row.model).As(firmware)), row.power);
        for (bool present : {static_cast<bool>(DeviceFeature<IProfileManager>(row.model)),
                             static_cast<bool>(DeviceFeature<IMacroCollection>(row.model)),
                             static_cast<bool>(DeviceFeature<IPollingRate>(row.model)),
                             static_cast<bool>(DeviceFeature<IAcceleration>(row.model)),
                             static_cast<bool>(DeviceFeature<IApplicationList>(row.model)),
                             static_cast<bool>(DeviceFeature<IOtfMacroRecording>(row.model)),
                             static_cast<bool>(DeviceFeature<IRecordingMode>(row.model))})
            EXPECT_TRUE(present);
        ComPtr<IDeviceFeatures> features;
        ComPtr<IDeviceState> state;
        EXPECT_HRESULT_SUCCEEDED(Device(row.model).As(features));
        EXPECT_HRESULT_SUCCEEDED(Device(row.model).As(state));
    }
}

// Renames profile 0 through the dock and reads it through the mouse. The wired mouse must keep its
// default name, which shows that its state is separate.
TEST_F(DevSimTest, TheWirelessMouseAndItsDockShareOneMouseTheWiredMouseHasItsOwn)
{
    AttachAll();
    ASSERT_HRESULT_SUCCEEDED(Profile(0, Model::ChargingDock)->SetName(L"Shared"));
    EXPECT_EQ(NameOf(Profile(0, Model::WirelessMouse).Get()), L"Shared");
    EXPECT_EQ(NameOf(Profile(0, Model::WiredMouse).Get()), L"Profile 1");
}

TEST_F(DevSimTest, TheDockReportsReadyAndItsFirmwareOnlyOnceTheLinkIsUp)
{
    // Set before the attach, so that the delay is already in force when the dock appears.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetLinkDelay(300));
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(1, TRUE));
    ComPtr<IDeviceState> state;
    ComPtr<IFirmwareVersion> firmware;
    ASSERT_HRESULT_SUCCEEDED(Device(Model::ChargingDock).As(state));
    ASSERT_HRESULT_SUCCEEDED(Device(Model::ChargingDock).As(firmware));
    // The values start at 1, so the zeros expected below prove that the calls wrote them.
    BYTE ready = 1, major = 1, minor = 1, b3, b4;
    ASSERT_HRESULT_SUCCEEDED(state->GetReady(&ready));
    ASSERT_HRESULT_SUCCEEDED(firmware->GetVersion(&major, &minor, &b3, &b4));
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(major + minor, 0) << "0.0 while the link is down";
    // The profiles answer at once all the same.
    EXPECT_EQ(ProfileCount(Model::ChargingDock), 5u);

    // Waits 400 ms against a delay of 300 ms, leaving a margin for timer inaccuracy.
    Sleep(400);
    ASSERT_HRESULT_SUCCEEDED(state->GetReady(&ready));
    ASSERT_HRESULT_SUCCEEDED(firmware->GetVersion(&major, &minor, &b3, &b4));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 5);

    // Readiness can also be withdrawn while the dock stays attached, and the state object already
    // held must report it.
    ASSERT_HRESULT_SUCCEEDED(m_control->SetDockReady(FALSE));
    ASSERT_HRESULT_SUCCEEDED(state->GetReady(&ready));
    EXPECT_EQ(ready, 0);
}

TEST_F(DevSimTest, ObjectsOfADetachedModelFailCleanlyAndWorkAgainAfterReattach)
{
    ComPtr<IDeviceProfile> profile = Profile(0);
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(0, FALSE));
    // Starts as null and must still be null after the failure, so a caller has nothing to free.
    LPWSTR name = nullptr;
    EXPECT_HRESULT_FAILED(profile->GetName(&name));
    EXPECT_EQ(name, nullptr);
    ComPtr<IDeviceService> service;
    ASSERT_HRESULT_SUCCEEDED(CreateDeviceService(service));
    ComPtr<IDevice> device;
    EXPECT_HRESULT_FAILED(service->GetDevice(0, device.GetAddressOf()));
    ASSERT_HRESULT_SUCCEEDED(m_control->SetAttached(0, TRUE));
    // The object obtained before the detach is used again on purpose: it must find its profile
    // once the model is back.
    EXPECT_EQ(NameOf(profile.Get()), L"Profile 1");
}

TEST_F(DevSimTest, IsRegisteredInProcessWithBothThreadingModels)
{
    // A GUID in braces takes 38 characters and a terminator, so 40 are enough.
    wchar_t clsid[40];
    StringFromGUID2(CLSID_DeviceService, clsid, 40);
    const std::wstring key = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    wchar_t value[MAX_PATH];
    DWORD size = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), L"ThreadingModel", RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, L"Both");
    // RegGetValueW replaced the size with the number of bytes it read, so the full buffer size
    // must be restored before the second read.
    size = sizeof value;
    // A null value name reads the key's default value, which holds the path of the server DLL.
    ASSERT_EQ(RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_NE(std::wstring(value).find(L"devsim.dll"), std::wstring::npos);
}

// The configuration program's device worker calls without any COM initialisation on objects its caller created.
TEST_F(DevSimTest, AThreadWithoutComUsesObjectsAnotherThreadCreated)
{
    ComPtr<IDeviceProfile> profile = Profile(1);
    ComPtr<IDpiSettings> dpi = ProfileFeature<IDpiSettings>(1);
    ASSERT_TRUE(profile && dpi);
    // Both start as failures, so a call that never ran cannot pass for a success.
    HRESULT named = E_FAIL, staged = E_FAIL;
    std::wstring name;
    // The worker only stores its results; they are checked after the join, because a fatal
    // assertion inside the lambda would leave the lambda and not the test.
    std::thread worker([&] {
        named = profile->SetName(L"From the worker");
        staged = dpi->SetCurrentStage(1);
        name = NameOf(profile.Get());
        // Freeing null does nothing; the call exercises the task allocator on a thread that never
        // initialised COM.
        CoTaskMemFree(nullptr);
    });
    worker.join();
    EXPECT_HRESULT_SUCCEEDED(named);
    EXPECT_HRESULT_SUCCEEDED(staged);
    EXPECT_EQ(name, L"From the worker");
    DWORD stage = 0;
    ASSERT_HRESULT_SUCCEEDED(dpi->GetCurrentStage(&stage));
    EXPECT_EQ(stage, 1u);
}

}  // namespace
