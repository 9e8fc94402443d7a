// What is written through each setting group reads back, on every model; returned memory is task memory that the
// caller frees.
#include "DevSimTestSupport.h"
#include <atomic>

namespace {

// Writes values through the setting interfaces of the simulated devices and checks what reads
// back, in part through objects obtained anew. The helper methods take a model and cover a group
// of settings; the sweep test resets the state and runs them in turn for three models. A failed
// ASSERT leaves just the helper it stands in, so the later helpers still run. The profile helpers
// use different profile indexes, 0 to 4, and so do not disturb each other. Two further tests look
// at memory: a caller's short buffer must be respected, and returned blocks must come from the
// task allocator.
class SettingGroupTest : public DevSimTest {
protected:
    // Writes one record and compares the whole list afterwards, so it shows both that the record
    // is stored and that a neighbour keeps its value.
    void Buttons(Model model)
    {
        ComPtr<IButtonAssignments> buttons = ProfileFeature<IButtonAssignments>(1, model);
        ASSERT_TRUE(buttons);
        ButtonInfo info{};
        ASSERT_HRESULT_SUCCEEDED(buttons->GetButtonInfo(&info));
        EXPECT_EQ(info.count, 7u);
        // 0x19F has bits 0 to 4, 7 and 8 set: seven bits, which agrees with the count of 7.
        EXPECT_EQ(info.buttonMask, 0x19Fu);
        DeviceAssignment record{1, 4, kAssignMacro};
        // The GUID fills bytes 12 to 27 of the record, so the two single bytes at 28 and 29 follow
        // it directly and must not move down.
        SetAssignmentId(record, 12, GUID{0x1234, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
        SetAssignmentByte(record, 28, 2);
        SetAssignmentByte(record, 29, 1);
        ASSERT_HRESULT_SUCCEEDED(buttons->SetAssignments(1, &record));
        const std::vector<DeviceAssignment> read = ReadAll(buttons.Get());
        ASSERT_EQ(read.size(), 7u);
        // The list is in button order, and index 4 comes back at position 3. The comparison covers
        // all bytes of the record, including those left at zero here.
        EXPECT_EQ(std::memcmp(&read[3], &record, sizeof record), 0) << "the record of button index 4";
        EXPECT_EQ(GetAssignmentDword(read[0], 12), kBasicClick);
        DeviceAssignment unknown{1, 40, kAssignNone};
        EXPECT_HRESULT_FAILED(buttons->SetAssignments(1, &unknown)) << "no button has index 40";
    }

    // Unlike the buttons, the key is looked up by its id, so the test does not depend on where the
    // list places it among the 24 keys.
    void Keys(Model model)
    {
        ComPtr<IKeyAssignments> keys = ProfileFeature<IKeyAssignments>(0, model);
        ASSERT_TRUE(keys);
        KeyInfo info{};
        ASSERT_HRESULT_SUCCEEDED(keys->GetKeyInfo(&info));
        ASSERT_EQ(info.keyCount, 24u);
        DeviceAssignment record{0, 0x4F, kAssignKey};
        // The dword takes bytes 12 to 15 and the modifier flags go into byte 17. Byte 16 stays
        // zero and still has to come back, because the whole record is compared.
        SetAssignmentDword(record, 12, 0x1E);
        SetAssignmentByte(record, 17, kKeyCtrl | kKeyShift);
        ASSERT_HRESULT_SUCCEEDED(keys->SetAssignments(1, &record));
        // Stays false when the key is absent as well as when its bytes differ, and also when
        // ReadAll fails and returns an empty list.
        bool found = false;
        for (const DeviceAssignment& r : ReadAll(keys.Get()))
            if (r.id == 0x4F)
                found = std::memcmp(&r, &record, sizeof r) == 0;
        EXPECT_TRUE(found);
    }

    // Colour, brightness and effect are separate interfaces queried from one LED object. All are
    // written first and then read through newly fetched objects, so a value held just in the first
    // object would not pass.
    void Lights(Model model)
    {
        ComPtr<ILedCollection> leds = ProfileFeature<ILedCollection>(2, model);
        ASSERT_TRUE(leds);
        ComPtr<ILed> led;
        ASSERT_HRESULT_SUCCEEDED(leds->GetLed(1, led.GetAddressOf()));
        ComPtr<ILedColor> color;
        ComPtr<ILedBrightness> brightness;
        ComPtr<ILedEffect> effect;
        ASSERT_HRESULT_SUCCEEDED(led.As(color));
        ASSERT_HRESULT_SUCCEEDED(led.As(brightness));
        ASSERT_HRESULT_SUCCEEDED(led.As(effect));
        // Switched off before the other writes, so the state read later also shows that setting a
        // colour, brightness or effect does not switch the LED on again.
        ASSERT_HRESULT_SUCCEEDED(led->TurnOff());
        // A COLORREF is laid out as 0x00BBGGRR, so this is red 0xB0, green 0xA0 and no blue. Three
        // different channels make a swapped order visible.
        ASSERT_HRESULT_SUCCEEDED(color->SetColor(0x00A0B0));
        ASSERT_HRESULT_SUCCEEDED(brightness->SetBrightness(25));
        ASSERT_HRESULT_SUCCEEDED(effect->SetEffect(kEffectBlink, 300, 200));
        // Read back through fresh objects.
        ASSERT_HRESULT_SUCCEEDED(ProfileFeature<ILedCollection>(2, model)->GetLed(1, led.GetAddressOf()));
        ASSERT_HRESULT_SUCCEEDED(led.As(color));
        ASSERT_HRESULT_SUCCEEDED(led.As(brightness));
        ASSERT_HRESULT_SUCCEEDED(led.As(effect));
        // The expected state is 0, so this variable starts at 1; otherwise a call that wrote
        // nothing would pass.
        DWORD on = 1, id = 0, percent = 0, mode = 0, onMs = 0, offMs = 0;
        COLORREF rgb = 0;
        ASSERT_HRESULT_SUCCEEDED(led->GetState(&on));
        ASSERT_HRESULT_SUCCEEDED(led->GetId(&id));
        ASSERT_HRESULT_SUCCEEDED(color->GetColor(&rgb));
        ASSERT_HRESULT_SUCCEEDED(brightness->GetBrightness(&percent));
        ASSERT_HRESULT_SUCCEEDED(effect->GetEffect(&mode, &onMs, &offMs));
        EXPECT_EQ(on, 0u);
        EXPECT_EQ(id, static_cast<DWORD>(kLedGlow));
        EXPECT_EQ(rgb, 0x00A0B0u);
        EXPECT_EQ(percent, 25u);
        EXPECT_EQ(mode, static_cast<DWORD>(kEffectBlink));
        EXPECT_EQ(onMs, 300u);
        EXPECT_EQ(offMs, 200u);
        // Brightness is a percentage, and 101 is the first value above the range.
        EXPECT_HRESULT_FAILED(brightness->SetBrightness(101));
    }

    // Covers the application name and the flag word, which share one property interface but differ
    // in form: the flags are written one at a time as a pair of flag and value, and read as a
    // single word.
    void Properties(Model model)
    {
        ComPtr<IProfileProperties> properties = ProfileFeature<IProfileProperties>(3, model);
        ASSERT_TRUE(properties);
        wchar_t application[128] = L"game.exe";
        ASSERT_HRESULT_SUCCEEDED(
            properties->SetProperty(PROFILE_PROP_APPLICATION, application, 0, sizeof application, 0));
        for (ProfileFlagWrite write : {ProfileFlagWrite{kFlagAppLink, 1}, ProfileFlagWrite{kFlagDpiOsd, 0}})
            ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(PROFILE_PROP_FLAGS, &write, 0, sizeof write, 0));
        // The value 3 has two bits set. A write must name a single flag, so this is refused, and
        // the flags read below show that it changed nothing.
        ProfileFlagWrite twoBits{3, 1};
        EXPECT_HRESULT_FAILED(properties->SetProperty(PROFILE_PROP_FLAGS, &twoBits, 0, sizeof twoBits, 0));

        BYTE buffer[kProfileApplicationBytes] = {};
        // The size goes in as the capacity of the buffer and comes out as the bytes used, so it
        // has to be set again before each read.
        DWORD size = sizeof buffer;
        ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(PROFILE_PROP_APPLICATION, 0, buffer, 0, &size));
        // The full 256-byte array was written, yet the size read covers just the text and its
        // terminator: (8 + 1) * 2 = 18 bytes.
        EXPECT_EQ(size, (wcslen(L"game.exe") + 1) * sizeof(wchar_t));
        EXPECT_STREQ(reinterpret_cast<wchar_t*>(buffer), L"game.exe");
        WORD flags = 0;
        size = sizeof flags;
        ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(PROFILE_PROP_FLAGS, 0, &flags, 0, &size));
        EXPECT_EQ(size, 2u);
        // The profile display flag was not written here, so it comes from the starting state; the
        // DPI display flag is gone because it was written as 0.
        EXPECT_EQ(flags, kFlagAppLink | kFlagProfileOsd);

        // No application still reads with a non-zero size: an empty string.
        wchar_t none[128] = {};
        ASSERT_HRESULT_SUCCEEDED(properties->SetProperty(PROFILE_PROP_APPLICATION, none, 0, sizeof none, 0));
        size = sizeof buffer;
        ASSERT_HRESULT_SUCCEEDED(properties->GetProperty(PROFILE_PROP_APPLICATION, 0, buffer, 0, &size));
        // Two bytes, the terminator alone, so a caller can tell an empty name from a read that
        // delivered nothing.
        EXPECT_EQ(size, sizeof(wchar_t));
    }

    // Checks the stage list, the current stage and the current sensitivity together, since
    // choosing a stage also changes the sensitivity. The order of the calls matters: the direct
    // write comes after the stage has been checked.
    void Sensitivity(Model model)
    {
        ComPtr<IDpiSettings> dpi = ProfileFeature<IDpiSettings>(4, model);
        ASSERT_TRUE(dpi);
        const DpiPair stages[] = {{400, 400}, {900, 1000}, {3200, 3200}};
        ASSERT_HRESULT_SUCCEEDED(dpi->SetStages(3, stages));
        // Stages are numbered from 1: stage 2 is the second pair, 900 by 1000, as the sensitivity
        // read below confirms.
        ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentStage(2));
        DWORD count = 0, stage = 0, min = 0, max = 0, step = 0;
        CTaskMem<DpiPair> read;
        ASSERT_HRESULT_SUCCEEDED(dpi->GetStages(&count, read.GetAddressOf()));
        ASSERT_EQ(count, 3u);
        // This pair has different values for x and y, so swapped axes would fail here; the other
        // two stages could not show it.
        EXPECT_EQ(read[1].x, 900u);
        EXPECT_EQ(read[1].y, 1000u);
        ASSERT_HRESULT_SUCCEEDED(dpi->GetCurrentStage(&stage));
        EXPECT_EQ(stage, 2u);
        DpiPair current{};
        ASSERT_HRESULT_SUCCEEDED(dpi->GetCurrentDpi(&current));
        EXPECT_EQ(current.x, 900u) << "setting a stage sets its sensitivity";
        ASSERT_HRESULT_SUCCEEDED(dpi->SetCurrentDpi(1500, 1600));
        ASSERT_HRESULT_SUCCEEDED(dpi->GetCurrentDpi(&current));
        EXPECT_EQ(current.y, 1600u);
        StageCountInfo capacity{};
        ASSERT_HRESULT_SUCCEEDED(dpi->GetStageCount(&capacity));
        EXPECT_EQ(capacity.stageCount, 5u);
        ASSERT_HRESULT_SUCCEEDED(dpi->GetDpiRange(&min, &max, &step));
        EXPECT_EQ(max, 5600u);
        EXPECT_HRESULT_FAILED(dpi->SetCurrentDpi(max + 1, 800));
        // The capacity checked above is 5, so six stages are one too many. The values themselves
        // are ordinary, which leaves the count as the reason for the refusal.
        const DpiPair tooMany[6] = {{800, 800}, {800, 800}, {800, 800}, {800, 800}, {800, 800}, {800, 800}};
        EXPECT_HRESULT_FAILED(dpi->SetStages(6, tooMany)) << "more stages than the capacity";
    }

    // These settings belong to the device and not to a profile. Each value is written through one
    // object and read through another.
    void DeviceWide(Model model)
    {
        ComPtr<IPollingRate> polling = DeviceFeature<IPollingRate>(model);
        ComPtr<IAcceleration> acceleration = DeviceFeature<IAcceleration>(model);
        ASSERT_TRUE(polling && acceleration);
        ASSERT_HRESULT_SUCCEEDED(polling->SetRate(kRate1000Hz));
        // Tried after the valid rate was set, so the later read also shows that a refused code
        // leaves the stored rate alone.
        EXPECT_HRESULT_FAILED(polling->SetRate(3));
        ASSERT_HRESULT_SUCCEEDED(acceleration->SetLevel(9));
        ASSERT_HRESULT_SUCCEEDED(acceleration->Enable());
        DWORD code = 0, level = 0, enabled = 0;
        ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IPollingRate>(model)->GetRate(&code));
        ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IAcceleration>(model)->GetLevel(&level));
        ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IAcceleration>(model)->GetEnabled(&enabled));
        EXPECT_EQ(code, static_cast<DWORD>(kRate1000Hz));
        EXPECT_EQ(level, 9u);
        EXPECT_NE(enabled, 0u);
        // The wired mouse ends here; the power settings are exercised on the wireless mouse and
        // the dock.
        if (model == Model::WiredMouse)
            return;
        ComPtr<IPowerSettings> power = DeviceFeature<IPowerSettings>(model);
        ASSERT_HRESULT_SUCCEEDED(power->SetLowBatteryThreshold(15));
        ASSERT_HRESULT_SUCCEEDED(power->SetReducedBrightness(50));
        ASSERT_HRESULT_SUCCEEDED(power->SetSleepTimeout(600));
        DWORD low = 0, reduced = 0, sleep = 0;
        power = DeviceFeature<IPowerSettings>(model);
        ASSERT_HRESULT_SUCCEEDED(power->GetLowBatteryThreshold(&low));
        ASSERT_HRESULT_SUCCEEDED(power->GetReducedBrightness(&reduced));
        ASSERT_HRESULT_SUCCEEDED(power->GetSleepTimeout(&sleep));
        EXPECT_EQ(low, 15u);
        EXPECT_EQ(reduced, 50u);
        EXPECT_EQ(sleep, 600u);
    }

    // Expects the state to have been reset before, because the macro created here is fetched again
    // as number 0.
    void Macros(Model model)
    {
        ComPtr<IMacroCollection> macros = DeviceFeature<IMacroCollection>(model);
        ComPtr<IDeviceMacro> macro;
        ASSERT_HRESULT_SUCCEEDED(macros->CreateMacro(macro.GetAddressOf()));
        ASSERT_HRESULT_SUCCEEDED(macro->SetName(L"Combo"));
        CTaskMem<BYTE> block;
        // The block has a variable length: a count followed by that many events, so its size comes
        // from the helper and not from sizeof.
        ASSERT_TRUE(block.Allocate(DeviceMacroEventsBytes(3)));
        // Each event kind sets just some of its fields. Clearing the rest gives them a known
        // value, which the bytewise comparison below needs.
        std::memset(block.Get(), 0, DeviceMacroEventsBytes(3));
        auto* events = reinterpret_cast<DeviceMacroEvents*>(block.Get());
        events->count = 3;
        events->events[0].kind = kMacroKey;
        events->events[0].code = 0x1E;
        events->events[1].kind = kMacroDelay;
        // 70000 does not fit in 16 bits: a delay narrowed on the way would come back as 4464.
        events->events[1].delayMs = 70000;
        events->events[2].kind = kMacroButton;
        events->events[2].code = 0x0001;
        ASSERT_HRESULT_SUCCEEDED(macro->SetEvents(events));

        ComPtr<IDeviceMacro> again;
        ASSERT_HRESULT_SUCCEEDED(macros->GetMacro(0, again.GetAddressOf()));
        CTaskMem<wchar_t> name;
        ASSERT_HRESULT_SUCCEEDED(again->GetName(name.GetAddressOf()));
        EXPECT_STREQ(name.Get(), L"Combo");
        CTaskMem<DeviceMacroEvents> read;
        ASSERT_HRESULT_SUCCEEDED(again->GetEvents(read.GetAddressOf()));
        ASSERT_EQ(read->count, 3u);
        EXPECT_EQ(std::memcmp(read->events, events->events, 3 * sizeof(DeviceMacroEvent)), 0);
        // Changes the caller's block, which is still allocated, and leaves the other events valid,
        // so the unknown kind is the sole reason for the refusal.
        events->events[0].kind = 7;
        EXPECT_HRESULT_FAILED(again->SetEvents(events)) << "an unknown event kind";
    }

    // Works for button and key lists alike, as both offer GetAssignments. A failure gives an empty
    // vector, which the callers notice through their size check or their search.
    template <class T>
    static std::vector<DeviceAssignment> ReadAll(T* list)
    {
        // The capacity going in and the number of records coming out. 64 leaves room for the 7
        // buttons and 24 keys that the tests expect.
        DWORD count = 64;
        CTaskMem<DeviceAssignment> buffer;
        if (!buffer.Allocate(count))
            return {};
        // A non-null pointer asks for the list to be written into this buffer. The result is then
        // copied from the buffer, not from the pointer handed back.
        DeviceAssignment* p = buffer.Get();
        if (FAILED(list->GetAssignments(&count, &p)))
            return {};
        return {buffer.Get(), buffer.Get() + count};
    }
};

TEST_F(SettingGroupTest, WhatIsWrittenReadsBackOnEveryModel)
{
    AttachAll();
    for (Model model : {Model::WirelessMouse, Model::ChargingDock, Model::WiredMouse}) {
        SCOPED_TRACE(static_cast<int>(model));
        // Each round starts from the reset state, since the helpers rely on starting values and on
        // having no macros yet. The models are attached again afterwards, so the round does not
        // depend on what a reset does to them.
        ASSERT_HRESULT_SUCCEEDED(m_control->Reset());
        AttachAll();
        Buttons(model);
        Keys(model);
        Lights(model);
        Properties(model);
        Sensitivity(model);
        DeviceWide(model);
        Macros(model);
        ASSERT_HRESULT_SUCCEEDED(Profile(0, model)->SetName(L"Renamed"));
        EXPECT_EQ(NameOf(Profile(0, model).Get()), L"Renamed");
    }
}

// The buffer holds three records but the call is told of two, so the third serves as a marker.
// With seven buttons to report, the call must shorten its answer and still succeed, keeping the
// caller's pointer.
TEST_F(SettingGroupTest, GetAssignmentsNeverWritesMoreThanTheCallerAllocated)
{
    ComPtr<IButtonAssignments> buttons = ProfileFeature<IButtonAssignments>(0);
    DWORD count = 2;
    CTaskMem<DeviceAssignment> buffer;
    ASSERT_TRUE(buffer.Allocate(3));
    buffer[2].id = 0xDEAD;
    DeviceAssignment* p = buffer.Get();
    ASSERT_HRESULT_SUCCEEDED(buttons->GetAssignments(&count, &p));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(p, buffer.Get());
    EXPECT_EQ(buffer[2].id, 0xDEADu);
}

// Counts task-memory blocks handed out and freed while registered.
class CMallocSpy final : public IMallocSpy {
public:
    // Allocations minus frees since registration. It is atomic because the spy sees task memory
    // calls from any thread of the process.
    std::atomic<long> live{0};
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMallocSpy)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed because the spy lives on the test's stack: references do not keep it
    // alive, so it has to be revoked before it goes out of scope.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* p) override
    {
        // Null means that the allocation failed, so there is no block to count.
        if (p)
            ++live;
        return p;
    }
    void* STDMETHODCALLTYPE PreFree(void* p, BOOL) override
    {
        if (p)
            --live;
        return p;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    // Moving or resizing a block leaves one block, so the count does not change.
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* p, SIZE_T size, void** out, BOOL) override
    {
        *out = p;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* p, BOOL) override { return p; }
    void* STDMETHODCALLTYPE PreGetSize(void* p, BOOL) override { return p; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* p, BOOL) override { return p; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}
};

// The objects are obtained before the spy is registered, so that their own allocations stay out of
// the count.
TEST_F(SettingGroupTest, ReturnedStringsArraysAndBlocksAreTaskMemoryTheCallerFrees)
{
    ComPtr<IDevice> device = Device(Model::WirelessMouse);
    ComPtr<IDeviceProfile> profile = Profile(0);
    ComPtr<IDpiSettings> dpi = ProfileFeature<IDpiSettings>(0);
    ComPtr<IPollingRate> polling = DeviceFeature<IPollingRate>();
    ComPtr<IDeviceMacro> macro;
    ASSERT_HRESULT_SUCCEEDED(DeviceFeature<IMacroCollection>()->CreateMacro(macro.GetAddressOf()));

    CMallocSpy spy;
    ASSERT_HRESULT_SUCCEEDED(CoRegisterMallocSpy(&spy));
    // Repeating the calls makes a leak add up: one block lost per round would leave the count at
    // 3.
    for (int round = 0; round < 3; ++round) {
        DeviceInfo info{};
        ASSERT_HRESULT_SUCCEEDED(device->GetInfo(&info));
        EXPECT_NE(info.text, nullptr);
        CoTaskMemFree(info.text);
        LPWSTR name = nullptr;
        ASSERT_HRESULT_SUCCEEDED(profile->GetName(&name));
        CoTaskMemFree(name);
        DWORD count = 0;
        DpiPair* stages = nullptr;
        ASSERT_HRESULT_SUCCEEDED(dpi->GetStages(&count, &stages));
        CoTaskMemFree(stages);
        DWORD* rates = nullptr;
        ASSERT_HRESULT_SUCCEEDED(polling->GetSupportedRates(&count, &rates));
        EXPECT_EQ(count, 3u);
        CoTaskMemFree(rates);
        DeviceMacroEvents* events = nullptr;
        ASSERT_HRESULT_SUCCEEDED(macro->GetEvents(&events));
        CoTaskMemFree(events);
    }
    // A leak leaves the count above zero. A block from another allocator would push it below zero,
    // since its free is counted but its allocation was not.
    EXPECT_EQ(spy.live.load(), 0) << "every block was task memory and nothing else was left allocated";
    ASSERT_HRESULT_SUCCEEDED(CoRevokeMallocSpy());
}

}  // namespace
