#pragma once
// The device-service contract: every interface both programs call on the device service, its four outgoing event
// interfaces, the records passed and the code values. It is a wire format: method order (vtable slots), IIDs,
// record layouts (little-endian byte offsets) and codes are fixed; both programs and the stand-in service build
// against this header.
//
// Conventions of every method:
// - Every method returns an HRESULT; only a negative value is failure (S_FALSE is success).
// - Strings, arrays and event blocks the service returns are task memory (CoTaskMemAlloc); the caller frees them
//   with CoTaskMemFree (hold them in CTaskMem). Buffers passed in belong to the caller.
// - Enumerations (GetDevice, GetProfile, GetMacro, GetLed, GetStage) answer index 0, 1, 2 ... and fail past the end.
// - 16-byte ids have the layout of a GUID; where a method takes an id "as four words" the 16 bytes are passed by
//   value as four 32-bit words in memory order (GuidToWords / WordsToGuid).
// - Slots named UnusedN are called by neither program; they keep the later methods in place and return E_NOTIMPL.
#include <objbase.h>
#include <ocidl.h>
#include <cstddef>
#include <cstring>

// {472079C9-3628-45F7-A32E-FE00490518F1}: the class both programs create (CLSCTX_ALL, IID of IDeviceService).
inline constexpr CLSID CLSID_DeviceService = {
    0x472079C9, 0x3628, 0x45F7, {0xA3, 0x2E, 0xFE, 0x00, 0x49, 0x05, 0x18, 0xF1}};
inline constexpr DWORD kDeviceServiceContext = CLSCTX_ALL;

// ---------------------------------------------------------------------------------------------------------------
// Records

// Filled by IDevice::GetInfo; the caller zeroes it first. On 32-bit builds `text` took 4 bytes (28 in all); on x64 the
// pointer takes 8 and the record 32. Offsets 0..24 are the same on both.
struct DeviceInfo {
    DWORD reserved;       // not read
    DWORD productId;      // USB product id: the only field by which the configuration program recognises a model
    DWORD versionBMajor;  // second version, shown "%d.%02d"
    DWORD versionBMinor;
    DWORD versionAMajor;  // first version: shown as firmware until IFirmwareVersion reports one
    DWORD versionAMinor;
    LPWSTR text;  // task-memory string or null; the caller frees it unread
};
static_assert(offsetof(DeviceInfo, productId) == 4);
static_assert(offsetof(DeviceInfo, versionBMajor) == 8);
static_assert(offsetof(DeviceInfo, versionBMinor) == 12);
static_assert(offsetof(DeviceInfo, versionAMajor) == 16);
static_assert(offsetof(DeviceInfo, versionAMinor) == 20);
static_assert(offsetof(DeviceInfo, text) == 24);
static_assert(sizeof(DeviceInfo) == 24 + sizeof(LPWSTR));

// Device function types of DeviceAssignment::type.
enum DeviceAssignmentType : DWORD {
    kAssignNone = 0,
    kAssignBasic = 1,          // DWORD basic function code at 12
    kAssignIdOnly = 2,         // 16-byte id at 12..27
    kAssignProfileSwitch = 3,  // DWORD sub-code at 12; 16-byte profile id at 16..31 for sub-code 3
    kAssignStage = 4,          // DWORD sub-code 3 at 12, DWORD stage value at 16
    kAssignKey = 5,            // WORD scan code at 12, BYTE key flags at 17
    kAssignAdvanced = 6,
    kAssignMacro = 8,   // 16-byte macro id at 12..27, BYTE play mode at 28, BYTE at 29
    kAssignLaunch = 9,  // 16-byte application id at 12..27
};

// Basic function codes (type 1, DWORD at offset 12).
enum DeviceBasicFunction : DWORD {
    kBasicOff = 0,
    kBasicClick = 1,
    kBasicMenu = 2,
    kBasicUniversalScroll = 3,
    kBasicForward = 4,
    kBasicBackward = 5,
    kBasicScrollUp = 6,
    kBasicScrollDown = 7,
    kBasicOnTheFlyDpi = 8,
    kBasicStageUp = 9,
    kBasicStageDown = 10,
    kBasicDoubleClick = 11,
};

// Profile-switch sub-codes (type 3, DWORD at offset 12).
enum DeviceProfileSwitch : DWORD {
    kProfileDown = 1,
    kProfileUp = 2,
    kProfileById = 3
};

// Key flags (type 5, BYTE at offset 17).
enum DeviceKeyFlags : BYTE {
    kKeyExtended = 0x1,
    kKeyAlt = 0x2,
    kKeyCtrl = 0x4,
    kKeyShift = 0x8
};

// What one mouse button or keypad key does. Parameter offsets below are from the start of the record; bytes a type
// does not use are 0. An all-zero record (type 0) is valid.
struct DeviceAssignment {
    DWORD flag;  // 1 from the configuration program's function table, 0 otherwise; never read
    DWORD id;    // button index or device key id
    DWORD type;  // DeviceAssignmentType
    BYTE params[20];
};
static_assert(sizeof(DeviceAssignment) == 32);
static_assert(offsetof(DeviceAssignment, id) == 4);
static_assert(offsetof(DeviceAssignment, type) == 8);
static_assert(offsetof(DeviceAssignment, params) == 12);

// Parameter access by offset from the start of the record (12..31), as the layout tables give them.
inline DWORD GetAssignmentDword(const DeviceAssignment& a, size_t offset)
{
    DWORD v = 0;
    std::memcpy(&v, a.params + (offset - 12), sizeof v);
    return v;
}
inline void SetAssignmentDword(DeviceAssignment& a, size_t offset, DWORD v)
{
    std::memcpy(a.params + (offset - 12), &v, sizeof v);
}
inline GUID GetAssignmentId(const DeviceAssignment& a, size_t offset)
{
    GUID g;
    std::memcpy(&g, a.params + (offset - 12), sizeof g);
    return g;
}
inline void SetAssignmentId(DeviceAssignment& a, size_t offset, const GUID& g)
{
    std::memcpy(a.params + (offset - 12), &g, sizeof g);
}
inline BYTE GetAssignmentByte(const DeviceAssignment& a, size_t offset)
{
    return a.params[offset - 12];
}
inline void SetAssignmentByte(DeviceAssignment& a, size_t offset, BYTE v)
{
    a.params[offset - 12] = v;
}

struct ButtonInfo {
    DWORD count;       // number of buttons
    DWORD reserved;    // not read
    DWORD buttonMask;  // bit n set: the button whose id is 1 << n exists (bits 0..22)
};
static_assert(sizeof(ButtonInfo) == 12 && offsetof(ButtonInfo, buttonMask) == 8);

struct KeyInfo {
    DWORD reserved;  // not read
    DWORD keyCount;
};
static_assert(sizeof(KeyInfo) == 8 && offsetof(KeyInfo, keyCount) == 4);

struct StageCountInfo {
    DWORD reserved;  // not read
    DWORD stageCount;
};
static_assert(sizeof(StageCountInfo) == 8 && offsetof(StageCountInfo, stageCount) == 4);

struct DpiPair {
    DWORD x;
    DWORD y;
};
static_assert(sizeof(DpiPair) == 8 && offsetof(DpiPair, y) == 4);

enum DeviceMacroEventKind : DWORD {
    kMacroButton = 1,
    kMacroKey = 2,
    kMacroDelay = 3
};

// Macro key-event flags (kind 2, WORD at offset 6).
enum DeviceMacroKeyFlags : WORD {
    kMacroKeyUp = 0x1,
    kMacroKeyExtended = 0x2
};

// One macro event: kind 1 {WORD raw-input button flag, WORD 0 or raw button data}; kind 2 {WORD scan code, WORD
// flags}; kind 3 {DWORD milliseconds}.
struct DeviceMacroEvent {
    DWORD kind;
    union {
        struct {
            WORD code;
            WORD flags;
        };
        DWORD delayMs;
    };
};
static_assert(sizeof(DeviceMacroEvent) == 8);
static_assert(offsetof(DeviceMacroEvent, code) == 4 && offsetof(DeviceMacroEvent, flags) == 6);
static_assert(offsetof(DeviceMacroEvent, delayMs) == 4);

// A macro event block: 8 + 8 x count bytes of content. Writers allocate DeviceMacroEventsBytes(count) zeroed bytes of
// task memory.
struct DeviceMacroEvents {
    DWORD reserved;  // 0
    DWORD count;
    DeviceMacroEvent events[1];  // count entries
};
static_assert(offsetof(DeviceMacroEvents, count) == 4 && offsetof(DeviceMacroEvents, events) == 8);
inline constexpr size_t DeviceMacroEventsBytes(size_t count)
{
    return count * sizeof(DeviceMacroEvent) + 16;
}
// The most events a macro holds; a block that says more is refused by either side.
inline constexpr DWORD kMaxDeviceMacroEvents = 4096;

// Profile properties (IProfileProperties).
// Application: read with a 256-byte buffer (size in/out), a NUL-terminated file name of at most 127 characters;
// written as 128 zero-padded wide characters, all zero for no application.
inline constexpr DWORD PROFILE_PROP_APPLICATION = 0x80000002;
inline constexpr DWORD kProfileApplicationBytes = 256;
inline constexpr DWORD kProfileApplicationMaxChars = 127;
// Flags: read 2 bytes; written 4 bytes {WORD mask (1, 2 or 4), WORD value 0 or 1}, one write per bit.
inline constexpr DWORD PROFILE_PROP_FLAGS = 0x80000003;
enum ProfileFlagBits : WORD {
    kFlagAppLink = 0x1,
    kFlagDpiOsd = 0x2,
    kFlagProfileOsd = 0x4
};
struct ProfileFlagWrite {
    WORD mask;
    WORD value;
};
static_assert(sizeof(ProfileFlagWrite) == 4);

// Polling rate codes (IPollingRate::GetRate / SetRate).
enum PollingRateCode : DWORD {
    kRate1000Hz = 1,
    kRate500Hz = 2,
    kRate125Hz = 8
};
// Charging states (IPowerStatus::GetChargingState).
enum ChargingState : DWORD {
    kOnBattery = 0,
    kCharging = 1,
    kNoBatteryReading = 2
};
// Light effect modes (ILedEffect); 2..4 are passed through unchanged.
enum LedEffectMode : DWORD {
    kEffectSteady = 0,
    kEffectBlink = 1,
    kEffectSpectrum = 5
};
// Light ids (light index = id - 1 for ids 1..11).
enum LedId : DWORD {
    kLedScrollWheel = 1,
    kLedGlow = 4,
    kLedRecording = 7
};
// IRecordingMode::SetMode.
enum RecordingModeCode : DWORD {
    kRecordingEnd = 1,
    kRecordingBegin = 2
};
// _IApplicationEvent kinds: 1 asks for the program at the path to be started.
inline constexpr DWORD kApplicationLaunch = 1;

// Ids passed as four words: the 16 bytes in memory order, as little-endian 32-bit words.
struct GuidWords {
    DWORD w[4];
};
inline GuidWords GuidToWords(const GUID& g)
{
    GuidWords words;
    std::memcpy(words.w, &g, sizeof g);
    return words;
}
inline GUID WordsToGuid(DWORD w0, DWORD w1, DWORD w2, DWORD w3)
{
    const DWORD w[4] = {w0, w1, w2, w3};
    GUID g;
    std::memcpy(&g, w, sizeof g);
    return g;
}

// ---------------------------------------------------------------------------------------------------------------
// Interfaces, methods in vtable order after the three IUnknown methods.

#define VESK_METHOD(name) virtual HRESULT STDMETHODCALLTYPE name

struct IDevice;
struct IDeviceProfile;
struct ILed;
struct IDeviceMacro;
struct IDeviceApplication;
struct IApmStage;

struct IDeviceService : IUnknown {
    VESK_METHOD(GetDevice)(DWORD index, IDevice** device) = 0;  // fails past the last attached device
};

// Device-level features by IID: IProfileManager, IMacroCollection, IPollingRate, IAcceleration, IPowerStatus,
// IPowerSettings, IApplicationList, IApmStageList, IOtfMacroRecording, IRecordingMode. Fails when the model lacks
// the feature. QueryInterface also answers IDeviceFeatures, IDeviceIdentity, IFirmwareVersion, IDeviceState.
struct IDevice : IUnknown {
    VESK_METHOD(GetInfo)(DeviceInfo* info) = 0;
    VESK_METHOD(GetFeature)(REFIID riid, void** feature) = 0;
};

struct IDeviceFeatures : IUnknown {
    VESK_METHOD(GetFeature)(REFIID riid, void** feature) = 0;  // as IDevice::GetFeature
};

struct IDeviceIdentity : IUnknown {
    VESK_METHOD(GetIds)(DWORD* first, DWORD* productId) = 0;  // first is not read
};

struct IFirmwareVersion : IUnknown {
    // 0.0 until the device can report it (the wireless link is not up).
    VESK_METHOD(GetVersion)(BYTE* major, BYTE* minor, BYTE* third, BYTE* fourth) = 0;
};

struct IDeviceState : IUnknown {
    VESK_METHOD(Unused1)() = 0;
    VESK_METHOD(Unused2)() = 0;
    VESK_METHOD(GetReady)(BYTE* ready) = 0;  // non-zero when ready
};

// Connection-point source of _IProfileManagerEvents.
struct IProfileManager : IUnknown {
    VESK_METHOD(GetProfile)(DWORD index, IDeviceProfile** profile) = 0;
    VESK_METHOD(FindProfile)(DWORD id0, DWORD id1, DWORD id2, DWORD id3, IDeviceProfile** profile) = 0;
    // Activates the profile; called with the active one it applies that profile's changed settings.
    VESK_METHOD(SetActiveProfile)(IDeviceProfile* profile) = 0;
    VESK_METHOD(GetActiveProfile)(IDeviceProfile** profile) = 0;
    VESK_METHOD(CreateProfile)(IDeviceProfile** profile) = 0;  // new, non-null id
    VESK_METHOD(DeleteProfile)(IDeviceProfile* profile) = 0;   // later profiles move down one index
    VESK_METHOD(Unused7)() = 0;
    VESK_METHOD(ImportProfile)(LPCWSTR path, IDeviceProfile** profile) = 0;
};

// Profile-level features by IID: IButtonAssignments, IKeyAssignments, ILedCollection, IProfileProperties,
// IDpiSettings.
struct IDeviceProfile : IUnknown {
    VESK_METHOD(GetFeature)(REFIID riid, void** feature) = 0;
    VESK_METHOD(GetId)(GUID* id) = 0;
    VESK_METHOD(GetName)(LPWSTR* name) = 0;  // task memory
    VESK_METHOD(SetName)(LPCWSTR name) = 0;
    VESK_METHOD(Unused5)() = 0;
    VESK_METHOD(Export)(LPCWSTR path) = 0;  // writes the profile file
};

// GetAssignments: the caller allocates *count x 32 bytes of task memory, passes the address of its pointer and frees
// the pointer found there afterwards; *count comes back as the number of records written (never more than asked).
struct IButtonAssignments : IUnknown {
    VESK_METHOD(GetAssignments)(DWORD* count, DeviceAssignment** buffer) = 0;
    VESK_METHOD(SetAssignments)(DWORD count, const DeviceAssignment* records) = 0;  // stored by record id
    VESK_METHOD(GetButtonInfo)(ButtonInfo* info) = 0;
};

struct IKeyAssignments : IUnknown {
    VESK_METHOD(GetKeyInfo)(KeyInfo* info) = 0;
    VESK_METHOD(GetAssignments)(DWORD* count, DeviceAssignment** buffer) = 0;
    VESK_METHOD(SetAssignments)(DWORD count, const DeviceAssignment* records) = 0;
};

struct ILedCollection : IUnknown {
    VESK_METHOD(GetLed)(DWORD index, ILed** led) = 0;  // fails past the last light
};

// QueryInterface answers ILedColor, ILedBrightness, ILedEffect.
struct ILed : IUnknown {
    VESK_METHOD(TurnOn)() = 0;
    VESK_METHOD(TurnOff)() = 0;
    VESK_METHOD(GetState)(DWORD* on) = 0;
    VESK_METHOD(GetId)(DWORD* id) = 0;
};

struct ILedColor : IUnknown {
    VESK_METHOD(SetColor)(COLORREF color) = 0;
    VESK_METHOD(GetColor)(COLORREF* color) = 0;
};

struct ILedBrightness : IUnknown {
    VESK_METHOD(SetBrightness)(DWORD percent) = 0;
    VESK_METHOD(GetBrightness)(DWORD* percent) = 0;
};

struct ILedEffect : IUnknown {
    VESK_METHOD(SetEffect)(DWORD mode, DWORD onMs, DWORD offMs) = 0;
    VESK_METHOD(GetEffect)(DWORD* mode, DWORD* onMs, DWORD* offMs) = 0;
};

// A read counts only when it succeeds and the returned size is not 0.
struct IProfileProperties : IUnknown {
    VESK_METHOD(GetProperty)(DWORD propertyId, DWORD reserved1, void* buffer, DWORD reserved2, DWORD* size) = 0;
    VESK_METHOD(SetProperty)(DWORD propertyId, const void* buffer, DWORD reserved1, DWORD size, DWORD reserved2) = 0;
};

// Per profile; connection-point source of _IDPIEvents.
struct IDpiSettings : IUnknown {
    VESK_METHOD(GetCurrentDpi)(DpiPair* dpi) = 0;
    VESK_METHOD(SetCurrentDpi)(DWORD x, DWORD y) = 0;
    VESK_METHOD(GetStageCount)(StageCountInfo* info) = 0;  // the stage capacity
    VESK_METHOD(GetCurrentStage)(DWORD* stage) = 0;        // 1-based
    VESK_METHOD(SetCurrentStage)(DWORD stage) = 0;
    VESK_METHOD(GetStages)(DWORD* count, DpiPair** stages) = 0;  // the stages in use, task memory
    VESK_METHOD(SetStages)(DWORD count, const DpiPair* stages) = 0;
    VESK_METHOD(GetDpiRange)(DWORD* min, DWORD* max, DWORD* step) = 0;
};

struct IPollingRate : IUnknown {
    VESK_METHOD(GetRate)(DWORD* code) = 0;
    VESK_METHOD(SetRate)(DWORD code) = 0;
    VESK_METHOD(GetSupportedRates)(DWORD* count, DWORD** ratesHz) = 0;  // task memory
};

struct IAcceleration : IUnknown {
    VESK_METHOD(Enable)() = 0;
    VESK_METHOD(Disable)() = 0;
    VESK_METHOD(GetEnabled)(DWORD* enabled) = 0;
    VESK_METHOD(SetLevel)(DWORD level) = 0;
    VESK_METHOD(GetLevel)(DWORD* level) = 0;
};

struct IPowerStatus : IUnknown {
    VESK_METHOD(GetBatteryLevel)(DWORD* percent) = 0;
    VESK_METHOD(GetChargingState)(DWORD* state) = 0;  // ChargingState
};

struct IPowerSettings : IUnknown {
    VESK_METHOD(GetLowBatteryThreshold)(DWORD* percent) = 0;
    VESK_METHOD(SetLowBatteryThreshold)(DWORD percent) = 0;
    VESK_METHOD(GetReducedBrightness)(DWORD* percent) = 0;
    VESK_METHOD(SetReducedBrightness)(DWORD percent) = 0;
    VESK_METHOD(GetSleepTimeout)(DWORD* seconds) = 0;
    VESK_METHOD(SetSleepTimeout)(DWORD seconds) = 0;
};

struct IMacroCollection : IUnknown {
    VESK_METHOD(GetMacro)(DWORD index, IDeviceMacro** macro) = 0;
    VESK_METHOD(FindMacro)(DWORD id0, DWORD id1, DWORD id2, DWORD id3, IDeviceMacro** macro) = 0;
    VESK_METHOD(CreateMacro)(IDeviceMacro** macro) = 0;  // new, non-null id
    VESK_METHOD(DeleteMacro)(IDeviceMacro* macro) = 0;   // later macros move down one index
    VESK_METHOD(Unused5)() = 0;
    VESK_METHOD(ImportMacro)(LPCWSTR path, IDeviceMacro** macro) = 0;
};

struct IDeviceMacro : IUnknown {
    VESK_METHOD(GetId)(GUID* id) = 0;
    VESK_METHOD(GetName)(LPWSTR* name) = 0;  // task memory
    VESK_METHOD(SetName)(LPCWSTR name) = 0;
    VESK_METHOD(Export)(LPCWSTR path) = 0;
    VESK_METHOD(GetEvents)(DeviceMacroEvents** events) = 0;  // task memory
    VESK_METHOD(SetEvents)(const DeviceMacroEvents* events) = 0;
};

// Connection-point source of _IApplicationEvent.
struct IApplicationList : IUnknown {
    VESK_METHOD(Unused1)() = 0;
    VESK_METHOD(Unused2)() = 0;
    VESK_METHOD(CreateApplication)(IDeviceApplication** application) = 0;
};

struct IDeviceApplication : IUnknown {
    VESK_METHOD(GetId)(GUID* id) = 0;
    VESK_METHOD(Unused2)() = 0;
    VESK_METHOD(Unused3)() = 0;
    VESK_METHOD(SetPath)(LPCWSTR path) = 0;
};

struct IApmStageList : IUnknown {
    VESK_METHOD(GetStage)(DWORD index, IApmStage** stage) = 0;
    VESK_METHOD(AddStage)(DWORD threshold, IApmStage** stage) = 0;  // fails when the threshold is taken
    VESK_METHOD(RemoveStage)(IApmStage* stage) = 0;
};

struct IApmStage : IUnknown {
    VESK_METHOD(GetThreshold)(DWORD* threshold) = 0;
    VESK_METHOD(SetThreshold)(DWORD threshold) = 0;  // E_ACCESSDENIED when it would pass a neighbour's
    VESK_METHOD(GetValue)(DWORD* value) = 0;
    VESK_METHOD(SetValue)(DWORD value) = 0;
};

// By QueryInterface on the IApmStageList object, for buttons 1..16.
struct IApmButtonSettings : IUnknown {
    VESK_METHOD(GetValue1)(DWORD button, DWORD* value) = 0;
    VESK_METHOD(SetValue1)(DWORD button, DWORD value) = 0;
    VESK_METHOD(GetValue2)(DWORD button, DWORD* value) = 0;
    VESK_METHOD(SetValue2)(DWORD button, DWORD value) = 0;
    VESK_METHOD(GetValue3)(DWORD button, DWORD* value) = 0;
    VESK_METHOD(SetValue3)(DWORD button, DWORD value) = 0;
};

// Only the connection-point source of _IOTFMacroRecordingEvents.
struct IOtfMacroRecording : IUnknown {};

struct IRecordingMode : IUnknown {
    VESK_METHOD(Unused1)() = 0;
    VESK_METHOD(SetMode)(DWORD mode) = 0;  // RecordingModeCode
};

// ---------------------------------------------------------------------------------------------------------------
// Outgoing event interfaces (connection points). Sinks are called on the thread that advised them.

struct _IDPIEvents : IUnknown {
    VESK_METHOD(OnDpiChanged)(DWORD x, DWORD y) = 0;
};

struct _IProfileManagerEvents : IUnknown {
    VESK_METHOD(OnActiveProfileChanged)(DWORD value) = 0;  // value: the new active profile's index
};

struct _IApplicationEvent : IUnknown {
    VESK_METHOD(OnApplicationEvent)(DWORD kind, LPCWSTR path) = 0;
};

// Note the slot order: completed comes before cancelled.
struct _IOTFMacroRecordingEvents : IUnknown {
    VESK_METHOD(OnRecordingStarted)() = 0;
    VESK_METHOD(OnRecordingStopped)() = 0;
    VESK_METHOD(OnRecordingCompleted)(DWORD notRead, DWORD keyId) = 0;
    VESK_METHOD(OnRecordingCancelled)() = 0;
};

#undef VESK_METHOD

// IIDs (the interfaces of IDevice, IDeviceProfile, ILed, IDeviceMacro, IDeviceApplication and IApmStage are never
// asked for by the programs; theirs are ours).
__CRT_UUID_DECL(IDeviceService, 0xB006D662, 0xCE6E, 0x407A, 0xB1, 0x18, 0x28, 0x94, 0x9C, 0xA8, 0xF3, 0x72)
__CRT_UUID_DECL(IDevice, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x01)
__CRT_UUID_DECL(IDeviceFeatures, 0xD0FDE659, 0xFFE0, 0x4373, 0x92, 0x35, 0x5D, 0x9A, 0xD0, 0x68, 0xE6, 0x9B)
__CRT_UUID_DECL(IDeviceIdentity, 0xB3AC31B1, 0x543B, 0x423F, 0x9A, 0xDC, 0x69, 0xAA, 0xCB, 0x50, 0x72, 0xE8)
__CRT_UUID_DECL(IFirmwareVersion, 0xD5306AAD, 0xB099, 0x43D3, 0xB9, 0x85, 0xDE, 0x3A, 0x8E, 0x47, 0xB9, 0xFD)
__CRT_UUID_DECL(IDeviceState, 0x77AD9430, 0x01FE, 0x4E89, 0xAD, 0xE7, 0x03, 0x07, 0x92, 0x46, 0xE6, 0x6E)
__CRT_UUID_DECL(IProfileManager, 0x6CA4F031, 0x3120, 0x4DD7, 0x9A, 0x70, 0xD8, 0xD1, 0x32, 0x50, 0x85, 0x6B)
__CRT_UUID_DECL(IDeviceProfile, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x02)
__CRT_UUID_DECL(IButtonAssignments, 0x51EAC755, 0xF10B, 0x46C7, 0xAD, 0xDE, 0x76, 0x23, 0x31, 0x36, 0x1B, 0xD3)
__CRT_UUID_DECL(IKeyAssignments, 0xD4CD0628, 0x4F69, 0x40D9, 0x96, 0x22, 0x88, 0xF1, 0x54, 0xC1, 0xCB, 0x5F)
__CRT_UUID_DECL(ILedCollection, 0x22F41CDE, 0x101B, 0x494F, 0xB0, 0x51, 0x84, 0x0E, 0xD2, 0x53, 0x09, 0x44)
__CRT_UUID_DECL(ILed, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x03)
__CRT_UUID_DECL(ILedColor, 0xF0BB08B3, 0x1B32, 0x4F53, 0x80, 0x59, 0xDB, 0xBE, 0x84, 0x08, 0x59, 0x58)
__CRT_UUID_DECL(ILedBrightness, 0x522C3934, 0xB0D7, 0x4030, 0x98, 0x69, 0x5C, 0xAF, 0x15, 0x4D, 0x3B, 0x8A)
__CRT_UUID_DECL(ILedEffect, 0xCCA09BEF, 0xF7D2, 0x4180, 0xB7, 0xC5, 0x0D, 0xD4, 0x03, 0x0C, 0xC6, 0x7B)
__CRT_UUID_DECL(IProfileProperties, 0x6C532F1F, 0x6D1C, 0x446E, 0x80, 0xF2, 0xE2, 0xD3, 0x6B, 0xE7, 0x1A, 0x02)
__CRT_UUID_DECL(IDpiSettings, 0x422FD3EB, 0x9CD5, 0x47E2, 0xB8, 0x60, 0xB0, 0xCE, 0x78, 0xE3, 0x39, 0x1B)
__CRT_UUID_DECL(IPollingRate, 0x33B98675, 0xB977, 0x4C3B, 0x9A, 0x63, 0x58, 0x4A, 0x73, 0x9E, 0x52, 0x22)
__CRT_UUID_DECL(IAcceleration, 0x86F7A21D, 0x1B53, 0x47B6, 0xA1, 0x4B, 0x72, 0x09, 0xAF, 0xC7, 0x39, 0x18)
__CRT_UUID_DECL(IPowerStatus, 0x17FF8F31, 0x2437, 0x4C7A, 0x82, 0x2C, 0x70, 0xA3, 0x63, 0x5A, 0x58, 0x1C)
__CRT_UUID_DECL(IPowerSettings, 0x7739EEEA, 0xE46B, 0x4635, 0xBB, 0xD6, 0xCC, 0xDB, 0xCA, 0xD3, 0xD3, 0x52)
__CRT_UUID_DECL(IMacroCollection, 0x8459D73E, 0x6237, 0x4F22, 0xA3, 0x69, 0xE8, 0x03, 0x0D, 0xE6, 0xD7, 0x0D)
__CRT_UUID_DECL(IDeviceMacro, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x04)
__CRT_UUID_DECL(IApplicationList, 0x926199B7, 0xF6F4, 0x4BA6, 0xAC, 0x57, 0x01, 0xDF, 0x00, 0x62, 0x8D, 0x95)
__CRT_UUID_DECL(IDeviceApplication, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x05)
__CRT_UUID_DECL(IApmStageList, 0x9B2404CC, 0xF39A, 0x4907, 0x8A, 0x3C, 0xA3, 0x82, 0xD9, 0xD9, 0xD5, 0x92)
__CRT_UUID_DECL(IApmStage, 0x5E0B7C31, 0x2A64, 0x4D1E, 0x9B, 0x3F, 0x61, 0x0C, 0x47, 0xD2, 0x88, 0x06)
__CRT_UUID_DECL(IApmButtonSettings, 0x5968593D, 0xEE38, 0x4BF1, 0xB8, 0x74, 0x26, 0xF3, 0x1C, 0x2E, 0x6A, 0x7A)
__CRT_UUID_DECL(IOtfMacroRecording, 0x4AF518E6, 0x19BC, 0x418A, 0xB6, 0x21, 0xF0, 0x9D, 0xD9, 0xEF, 0x86, 0xBF)
__CRT_UUID_DECL(IRecordingMode, 0xFCC69230, 0xAE4F, 0x47FD, 0xB3, 0xA5, 0xD5, 0x47, 0xEB, 0x7F, 0x9E, 0xDF)
__CRT_UUID_DECL(_IDPIEvents, 0x3814706F, 0x5386, 0x411C, 0x8A, 0xDC, 0x09, 0x40, 0x31, 0x24, 0x2F, 0x6C)
__CRT_UUID_DECL(_IProfileManagerEvents, 0x267B36D8, 0x6D56, 0x4B20, 0x8B, 0x88, 0xB2, 0xD4, 0xD6, 0x42, 0x9D, 0x60)
__CRT_UUID_DECL(_IApplicationEvent, 0xECD58346, 0x940B, 0x4F67, 0xA1, 0xB2, 0xA7, 0x80, 0xE5, 0xAF, 0x3D, 0x6D)
__CRT_UUID_DECL(_IOTFMacroRecordingEvents, 0x95D2B5DA, 0x7B00, 0x46BC, 0x81, 0x74, 0xAF, 0x02, 0xF9, 0x8D, 0x8C, 0xD9)
