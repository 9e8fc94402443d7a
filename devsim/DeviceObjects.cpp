// The service object, the device objects and the device-level features other than profiles and macros.
#include "devsim/EventSourceObject.h"
#include "devsim/ObjectFactory.h"
#include "devsim/SimAccess.h"

namespace devsim {
namespace {

// Versions the simulated firmware reports: first 1.05, second 2.10.
constexpr DWORD kVersionAMajor = 1, kVersionAMinor = 5, kVersionBMajor = 2, kVersionBMinor = 10;

// NewDeviceFeature uses this to decide whether IPowerStatus and IPowerSettings are offered. Only
// the wired mouse is left out, so a model added to the enum gets both unless it is excluded here.
bool HasPower(Model model)
{
    return model != Model::WiredMouse;
}

// Only the charging dock has a link that can be down; other models answer true at once. For the
// dock the answer is worked out from the clock on each call, so nothing has to flip a flag when
// the delay runs out: the same state gives false before that moment and true from it on.
// GetVersion and GetReady both rely on this.
bool LinkUp(const SimState& s, Model model)
{
    if (model != Model::ChargingDock)
        return true;
    if (!s.dockReady)
        return false;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    // A FILETIME counts in units of 100 ns, so one millisecond is 10000 of them: a linkDelayMs of
    // 1500 brings the link up 15,000,000 ticks after dockAttachedAt. The delay is widened to 64
    // bits before the multiplication, because a 32-bit product would wrap above 429,496 ms, about
    // seven minutes.
    return ticks >= s.dockAttachedAt + static_cast<uint64_t>(s.linkDelayMs) * 10000;
}

class CDeviceService final : public CComObject<IDeviceService> {
public:
    // The index counts attached models in table order, not table rows. With three models attached,
    // index 1 is the second row; once that one is detached, index 1 is the third row. An index is
    // therefore good only until the next change of attachedMask, and a caller can enumerate by
    // counting up from 0 until kNotFound.
    HRESULT STDMETHODCALLTYPE GetDevice(DWORD index, IDevice** device) override
    {
        if (!device)
            return E_POINTER;
        *device = nullptr;
        // An injected failure skips the lookup but still reaches the Record call below, so the log
        // holds failed calls too.
        HRESULT hr = InjectedFailure({L"GetDevice", L"IDeviceService::GetDevice"});
        Model found{};
        if (SUCCEEDED(hr))
            hr = CSharedStore::Instance().Read([&](const SimState& s) -> HRESULT {
                DWORD i = 0;
                for (const auto& row : DeviceTable::kModels) {
                    if (!(s.attachedMask & ModelBit(row.model)))
                        continue;
                    if (i++ == index) {
                        found = row.model;
                        return S_OK;
                    }
                }
                return kNotFound;
            });
        CCallLog::Instance().Record(kServiceCall, L"IDeviceService::GetDevice", ArgNumber(index), hr);
        // found means something only when hr is a success; otherwise it is still the zero value it
        // started with. The object is built after Read has returned, from the copied model.
        return FAILED(hr) ? hr : NewDevice(found, device);
    }
};

// The object keeps nothing but its model. Tables, constants and the shared state supply the
// answers on each call, so two objects for the same model agree, and neither has to be refreshed
// after a change.
class CDevice final : public CComObject<IDevice, IDeviceFeatures, IDeviceIdentity, IFirmwareVersion, IDeviceState> {
public:
    explicit CDevice(Model model) : m_model(model) {}

    HRESULT STDMETHODCALLTYPE GetInfo(DeviceInfo* info) override
    {
        if (!info)
            return E_POINTER;
        // The callback reads nothing: ReadModel is called for its verdict alone, and a failure
        // ends the call before anything is written to info.
        HRESULT hr = ReadModel(m_model, {L"GetInfo", L"IDevice::GetInfo"},
                               [](const SimState&, const MouseState&) { return S_OK; });
        if (FAILED(hr))
            return hr;
        const auto& row = DeviceTable::kModels[static_cast<uint32_t>(m_model)];
        info->productId = row.productId;
        info->versionBMajor = kVersionBMajor;
        info->versionBMinor = kVersionBMinor;
        info->versionAMajor = kVersionAMajor;
        info->versionAMinor = kVersionAMinor;
        // The text comes last and its result becomes the method's result, so on a failure here the
        // numeric fields are already filled in.
        return TaskMemString(row.name, &info->text);
    }
    HRESULT STDMETHODCALLTYPE GetFeature(REFIID riid, void** feature) override
    {
        return NewDeviceFeature(m_model, riid, feature);
    }
    HRESULT STDMETHODCALLTYPE GetIds(DWORD* first, DWORD* productId) override
    {
        if (!first || !productId)
            return E_POINTER;
        // Both outputs are written only after this has succeeded, so a failed call leaves them as
        // they were, whereas GetVersion clears its outputs first.
        HRESULT hr = ReadModel(m_model, {L"GetIds", L"IDeviceIdentity::GetIds"},
                               [](const SimState&, const MouseState&) { return S_OK; });
        if (FAILED(hr))
            return hr;
        *first = DeviceTable::kVendorId;
        *productId = DeviceTable::kModels[static_cast<uint32_t>(m_model)].productId;
        return S_OK;
    }
    // Gives the first version, 1 and 5 for 1.05; the third and fourth parts stay 0. A dock whose
    // link is not up yet gets a success with zeros, so a caller has to look at the numbers and not
    // only at the result.
    HRESULT STDMETHODCALLTYPE GetVersion(BYTE* major, BYTE* minor, BYTE* third, BYTE* fourth) override
    {
        if (!major || !minor || !third || !fourth)
            return E_POINTER;
        *major = *minor = *third = *fourth = 0;
        return ReadModel(m_model, {L"GetVersion", L"IFirmwareVersion::GetVersion"},
                         [&](const SimState& s, const MouseState&) {
                             if (!LinkUp(s, m_model))
                                 return S_OK;  // 0.0 while the wireless link is down
                             *major = kVersionAMajor;
                             *minor = kVersionAMinor;
                             return S_OK;
                         });
    }
    HRESULT STDMETHODCALLTYPE Unused1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused2() override { return E_NOTIMPL; }
    // The answer can turn from 0 to 1 through the passing of time alone, with no write to the
    // state. It is cleared before the read, so a failure leaves 0 behind.
    HRESULT STDMETHODCALLTYPE GetReady(BYTE* ready) override
    {
        if (!ready)
            return E_POINTER;
        *ready = 0;
        return ReadModel(m_model, {L"GetReady", L"IDeviceState::GetReady"}, [&](const SimState& s, const MouseState&) {
            *ready = LinkUp(s, m_model) ? 1 : 0;
            return S_OK;
        });
    }

protected:
    // The wired mouse has no firmware version of its own to report.
    bool Hides(REFIID riid) const override
    {
        return m_model == Model::WiredMouse && IsEqualIID(riid, __uuidof(IFirmwareVersion));
    }

private:
    const Model m_model;
};

// Reads one device-wide value; writes one (range-checked) and commits only a change.
template <class Get>
HRESULT ReadValue(Model model, std::initializer_list<std::wstring_view> names, DWORD* out, Get get)
{
    // The null check comes before ReadModel, so a missing pointer never gets as far as the state.
    // out is written only in the callback; if that does not run, the caller's variable keeps its
    // old content.
    if (!out)
        return E_POINTER;
    return ReadModel(model, names, [&](const SimState&, const MouseState& m) {
        *out = get(m);
        return S_OK;
    });
}

// field picks the slot to compare and overwrite, and must return a reference into the MouseState
// it is given. The lambdas passed in spell out their uint32_t& return type because a deduced one
// would be a copy, which cannot bind to slot. The caller works out valid, since each setting has
// its own range; a bad value is refused before ModifyModel is called.
template <class Field>
HRESULT WriteValue(Model model, std::initializer_list<std::wstring_view> names, DWORD value, bool valid, Field field)
{
    if (!valid)
        return E_INVALIDARG;
    // Handed over by address below, so it has to stay alive until ModifyModel returns.
    const std::wstring args = ArgNumber(value);
    return ModifyModel(
        model, names,
        [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
            uint32_t& slot = field(m);
            // S_FALSE tells an unchanged value from a written one: of two equal SetLevel(5) calls
            // in a row, the second stops here.
            if (slot == value)
                return S_FALSE;
            slot = value;
            return S_OK;
        },
        &args);
}

// SetRate accepts the three kRate constants, while GetSupportedRates has its own list of the
// numbers 125, 500 and 1000. Neither is derived from the other, so a new rate has to be added in
// both places.
class CPollingRate final : public CComObject<IPollingRate> {
public:
    explicit CPollingRate(Model model) : m_model(model) {}
    HRESULT STDMETHODCALLTYPE GetRate(DWORD* code) override
    {
        return ReadValue(m_model, {L"GetRate", L"IPollingRate::GetRate"}, code,
                         [](const MouseState& m) { return m.pollingRate; });
    }
    HRESULT STDMETHODCALLTYPE SetRate(DWORD code) override
    {
        const bool valid = code == kRate1000Hz || code == kRate500Hz || code == kRate125Hz;
        return WriteValue(m_model, {L"SetRate", L"IPollingRate::SetRate"}, code, valid,
                          [](MouseState& m) -> uint32_t& { return m.pollingRate; });
    }
    HRESULT STDMETHODCALLTYPE GetSupportedRates(DWORD* count, DWORD** rates) override
    {
        if (!count || !rates)
            return E_POINTER;
        *count = 0;
        *rates = nullptr;
        HRESULT hr = ReadModel(m_model, {L"GetSupportedRates", L"IPollingRate::GetSupportedRates"},
                               [](const SimState&, const MouseState&) { return S_OK; });
        if (FAILED(hr))
            return hr;
        // The caller gets its own 12-byte copy and must release it with CoTaskMemFree. If the
        // allocation fails, the count is still 0. The count set below is a literal and has to
        // follow the length of this array.
        static constexpr DWORD kRates[] = {125, 500, 1000};
        *rates = static_cast<DWORD*>(CoTaskMemAlloc(sizeof kRates));
        if (!*rates)
            return E_OUTOFMEMORY;
        std::memcpy(*rates, kRates, sizeof kRates);
        *count = 3;
        return S_OK;
    }

private:
    const Model m_model;
};

// The switch and the level are separate fields. Disable leaves the level in place, so a later
// Enable works with the level set before, and SetLevel is accepted while acceleration is off.
class CAcceleration final : public CComObject<IAcceleration> {
public:
    explicit CAcceleration(Model model) : m_model(model) {}
    HRESULT STDMETHODCALLTYPE Enable() override { return SetOn(1, L"Enable", L"IAcceleration::Enable"); }
    HRESULT STDMETHODCALLTYPE Disable() override { return SetOn(0, L"Disable", L"IAcceleration::Disable"); }
    HRESULT STDMETHODCALLTYPE GetEnabled(DWORD* enabled) override
    {
        return ReadValue(m_model, {L"GetEnabled", L"IAcceleration::GetEnabled"}, enabled,
                         [](const MouseState& m) { return m.accelerationOn; });
    }
    HRESULT STDMETHODCALLTYPE SetLevel(DWORD level) override
    {
        // Both ends are included: 1 and 10 pass, 0 and 11 get E_INVALIDARG. Turning acceleration
        // off is the job of Disable, not of a level 0.
        return WriteValue(m_model, {L"SetLevel", L"IAcceleration::SetLevel"}, level, level >= 1 && level <= 10,
                          [](MouseState& m) -> uint32_t& { return m.accelerationLevel; });
    }
    HRESULT STDMETHODCALLTYPE GetLevel(DWORD* level) override
    {
        return ReadValue(m_model, {L"GetLevel", L"IAcceleration::GetLevel"}, level,
                         [](const MouseState& m) { return m.accelerationLevel; });
    }

private:
    // Shared by Enable and Disable, which pass only 1 and 0, so there is no range left to check.
    // The two names keep the calls distinct although both write the same field.
    HRESULT SetOn(DWORD on, std::wstring_view name, std::wstring_view qualified)
    {
        return WriteValue(m_model, {name, qualified}, on, true,
                          [](MouseState& m) -> uint32_t& { return m.accelerationOn; });
    }
    const Model m_model;
};

// Read-only: both values are given out as they are stored, without a range check or calculation.
// NewDeviceFeature makes this object only for models that pass HasPower.
class CPowerStatus final : public CComObject<IPowerStatus> {
public:
    explicit CPowerStatus(Model model) : m_model(model) {}
    HRESULT STDMETHODCALLTYPE GetBatteryLevel(DWORD* percent) override
    {
        return ReadValue(m_model, {L"GetBatteryLevel", L"IPowerStatus::GetBatteryLevel"}, percent,
                         [](const MouseState& m) { return m.batteryLevel; });
    }
    HRESULT STDMETHODCALLTYPE GetChargingState(DWORD* state) override
    {
        return ReadValue(m_model, {L"GetChargingState", L"IPowerStatus::GetChargingState"}, state,
                         [](const MouseState& m) { return m.chargingState; });
    }

private:
    const Model m_model;
};

// The two percentages accept 0 to 100; as DWORD is unsigned, testing the upper end is enough. Each
// setting is checked on its own, never against another one.
class CPowerSettings final : public CComObject<IPowerSettings> {
public:
    explicit CPowerSettings(Model model) : m_model(model) {}
    HRESULT STDMETHODCALLTYPE GetLowBatteryThreshold(DWORD* percent) override
    {
        return ReadValue(m_model, {L"GetLowBatteryThreshold", L"IPowerSettings::GetLowBatteryThreshold"}, percent,
                         [](const MouseState& m) { return m.lowBatteryThreshold; });
    }
    HRESULT STDMETHODCALLTYPE SetLowBatteryThreshold(DWORD percent) override
    {
        return WriteValue(m_model, {L"SetLowBatteryThreshold", L"IPowerSettings::SetLowBatteryThreshold"}, percent,
                          percent <= 100, [](MouseState& m) -> uint32_t& { return m.lowBatteryThreshold; });
    }
    HRESULT STDMETHODCALLTYPE GetReducedBrightness(DWORD* percent) override
    {
        return ReadValue(m_model, {L"GetReducedBrightness", L"IPowerSettings::GetReducedBrightness"}, percent,
                         [](const MouseState& m) { return m.reducedBrightness; });
    }
    HRESULT STDMETHODCALLTYPE SetReducedBrightness(DWORD percent) override
    {
        return WriteValue(m_model, {L"SetReducedBrightness", L"IPowerSettings::SetReducedBrightness"}, percent,
                          percent <= 100, [](MouseState& m) -> uint32_t& { return m.reducedBrightness; });
    }
    HRESULT STDMETHODCALLTYPE GetSleepTimeout(DWORD* seconds) override
    {
        return ReadValue(m_model, {L"GetSleepTimeout", L"IPowerSettings::GetSleepTimeout"}, seconds,
                         [](const MouseState& m) { return m.sleepTimeout; });
    }
    HRESULT STDMETHODCALLTYPE SetSleepTimeout(DWORD seconds) override
    {
        // Each DWORD is accepted as a timeout, 0 included, hence the fixed true.
        return WriteValue(m_model, {L"SetSleepTimeout", L"IPowerSettings::SetSleepTimeout"}, seconds, true,
                          [](MouseState& m) -> uint32_t& { return m.sleepTimeout; });
    }

private:
    const Model m_model;
};

// The mode can be set here but not read back. Only the begin and end constants are accepted, and
// repeating the current one leaves the state unchanged.
class CRecordingMode final : public CComObject<IRecordingMode> {
public:
    explicit CRecordingMode(Model model) : m_model(model) {}
    HRESULT STDMETHODCALLTYPE Unused1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMode(DWORD mode) override
    {
        return WriteValue(m_model, {L"SetMode", L"IRecordingMode::SetMode"}, mode,
                          mode == kRecordingEnd || mode == kRecordingBegin,
                          [](MouseState& m) -> uint32_t& { return m.recordingMode; });
    }

private:
    const Model m_model;
};

// The behaviour comes from the base template, bound here to the Recording source. The inherited
// constructors let NewDeviceFeature build the object from a model alone.
class COtfMacroRecording final : public CEventSourceObject<EventSource::Recording, IOtfMacroRecording> {
public:
    using CEventSourceObject::CEventSourceObject;
};

// A handle to one entry in the model's application list. It keeps the id and looks the entry up on
// each call, because a pointer kept between calls could be left dangling when the list changes.
class CDeviceApplication final : public CComObject<IDeviceApplication> {
public:
    CDeviceApplication(Model model, const GUID& id) : m_model(model), m_id(id) {}
    HRESULT STDMETHODCALLTYPE GetId(GUID* id) override
    {
        if (!id)
            return E_POINTER;
        // The id is already known; the lookup is there so that a handle whose entry is gone
        // reports kNotFound instead of a stale id.
        return ReadModel(m_model, {L"IDeviceApplication::GetId"}, [&](const SimState&, const MouseState& m) {
            if (!FindApplication(m, m_id))
                return kNotFound;
            *id = m_id;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Unused2() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetPath(LPCWSTR path) override
    {
        // The length excludes the terminator, so exactly kMaxPathChars characters still pass. A
        // longer path is refused, not cut, and an empty one is accepted.
        if (!path || wcslen(path) > kMaxPathChars)
            return E_INVALIDARG;
        return ModifyModel(m_model, {L"SetPath", L"IDeviceApplication::SetPath"},
                           [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
                               // Points into m, so it must not be kept beyond this callback.
                               // Unlike WriteValue, no comparison follows: setting the same path
                               // again still returns S_OK.
                               ApplicationState* app = FindApplication(m, m_id);
                               if (!app)
                                   return kNotFound;
                               app->path = path;
                               return S_OK;
                           });
    }

private:
    const Model m_model;
    const GUID m_id;
};

class CApplicationList final : public CEventSourceObject<EventSource::Application, IApplicationList> {
public:
    using CEventSourceObject::CEventSourceObject;
    HRESULT STDMETHODCALLTYPE Unused1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused2() override { return E_NOTIMPL; }
    // The entry goes into the shared state first, with an empty path; the object is then built
    // from its id, and the caller fills in the path through SetPath. On failure the output stays
    // null.
    HRESULT STDMETHODCALLTYPE CreateApplication(IDeviceApplication** application) override
    {
        if (!application)
            return E_POINTER;
        *application = nullptr;
        GUID id{};
        HRESULT hr = ModifyModel(m_model, {L"CreateApplication", L"IApplicationList::CreateApplication"},
                                 [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
                                     // The limit is tested before an id is made, so a full list is
                                     // left untouched: with kMaxApplications entries present, the
                                     // next call gets E_OUTOFMEMORY.
                                     if (m.applications.size() >= kMaxApplications)
                                         return E_OUTOFMEMORY;
                                     // id belongs to the enclosing method and is captured by
                                     // reference, which is how it gets out of the callback for the
                                     // object made below.
                                     id = MakeId(m, MouseOf(m_model));
                                     m.applications.push_back({id, {}});
                                     return S_OK;
                                 });
        if (FAILED(hr))
            return hr;
        *application = new CDeviceApplication(m_model, id);
        return S_OK;
    }
};

// Converts to the interface before the type is lost in void*. The receiver will treat the pointer
// as an I*, and the address of the whole object need not be the address of that base.
template <class T, class I>
HRESULT Give(T* object, void** out)
{
    *out = static_cast<I*>(object);
    return S_OK;
}

}  // namespace

// Like NewDevice and NewApplicationList below, this writes through out without checking it, so the
// caller must pass a valid pointer, as GetDevice does after its own null check.
HRESULT NewDeviceService(IDeviceService** out)
{
    *out = new CDeviceService;
    return S_OK;
}

HRESULT NewDevice(Model model, IDevice** out)
{
    *out = new CDevice(model);
    return S_OK;
}

HRESULT NewApplicationList(Model model, IApplicationList** out)
{
    *out = new CApplicationList(model);
    return S_OK;
}

// Finds the row for riid, asks whether the model may have it, lets ReadModel have its say and only
// then makes the object. An unknown riid falls through the loop to E_NOINTERFACE. The output is
// null on each of these refusals.
HRESULT NewDeviceFeature(Model model, REFIID riid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // One row for each interface on offer. make must produce the very interface that iid names,
    // because the caller reads the void* as that type and nothing checks it later.
    struct Feature {
        const IID& iid;
        const wchar_t* name;
        bool (*available)(Model);
        HRESULT (*make)(Model, void**);
    };
    // Without captures, a lambda converts to the plain function pointer that available needs; the
    // same holds for the make entries.
    static const auto always = [](Model) { return true; };
    static const Feature kFeatures[] = {
        {__uuidof(IProfileManager), L"IProfileManager", always,
         [](Model m, void** o) { return NewProfileManager(m, reinterpret_cast<IProfileManager**>(o)); }},
        {__uuidof(IMacroCollection), L"IMacroCollection", always,
         [](Model m, void** o) { return NewMacroCollection(m, reinterpret_cast<IMacroCollection**>(o)); }},
        {__uuidof(IPollingRate), L"IPollingRate", always,
         [](Model m, void** o) { return Give<CPollingRate, IPollingRate>(new CPollingRate(m), o); }},
        {__uuidof(IAcceleration), L"IAcceleration", always,
         [](Model m, void** o) { return Give<CAcceleration, IAcceleration>(new CAcceleration(m), o); }},
        {__uuidof(IPowerStatus), L"IPowerStatus", HasPower,
         [](Model m, void** o) { return Give<CPowerStatus, IPowerStatus>(new CPowerStatus(m), o); }},
        {__uuidof(IPowerSettings), L"IPowerSettings", HasPower,
         [](Model m, void** o) { return Give<CPowerSettings, IPowerSettings>(new CPowerSettings(m), o); }},
        {__uuidof(IApplicationList), L"IApplicationList", always,
         [](Model m, void** o) { return NewApplicationList(m, reinterpret_cast<IApplicationList**>(o)); }},
        {__uuidof(IApmStageList), L"IApmStageList", always,
         [](Model m, void** o) { return NewApmStageList(m, reinterpret_cast<IApmStageList**>(o)); }},
        {__uuidof(IOtfMacroRecording), L"IOtfMacroRecording", always,
         [](Model m, void** o) { return Give<COtfMacroRecording, IOtfMacroRecording>(new COtfMacroRecording(m), o); }},
        {__uuidof(IRecordingMode), L"IRecordingMode", always,
         [](Model m, void** o) { return Give<CRecordingMode, IRecordingMode>(new CRecordingMode(m), o); }},
    };
    // No shipped model has the adaptive-power group: IApmStageList is offered only when the state's test switch
    // is on.
    const bool apm = IsEqualIID(riid, __uuidof(IApmStageList));
    for (const Feature& f : kFeatures) {
        if (!IsEqualIID(riid, f.iid))
            continue;
        // A refusal by model ends here, before ReadModel is called: the wired mouse asking for
        // IPowerStatus gets E_NOINTERFACE whatever the state holds.
        if (!f.available(model))
            return E_NOINTERFACE;
        // The interface name serves twice, as a third name beside the two for the method and as
        // the argument text. It is passed by address, so it must outlive the ReadModel call.
        const std::wstring args = f.name;
        HRESULT hr = ReadModel(
            model, {L"GetFeature", L"IDevice::GetFeature", f.name},
            [&](const SimState& s, const MouseState&) { return apm && !s.apmOffered ? E_NOINTERFACE : S_OK; }, &args);
        // Making the object last means that a refused request leaves nothing to release.
        return FAILED(hr) ? hr : f.make(model, out);
    }
    return E_NOINTERFACE;
}

}  // namespace devsim
