// The private control object: world changes that only the test tool and the tests make.
#include "devsim/ControlObject.h"
#include "devsim/DeviceChangeBroadcast.h"
#include "devsim/ComObject.h"
#include "devsim/ObjectFactory.h"
#include "devsim/DevSimControl.h"
#include "devsim/ProfileAccess.h"
#include "devsim/StateDump.h"
#include <algorithm>

namespace devsim {
namespace {

// UTC time in 100-nanosecond ticks, so a delay in milliseconds must be multiplied by 10,000 before
// it is added to this value.
uint64_t Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// The model a control call means: the one named, or the first attached.
bool ResolveModel(const SimState& s, DWORD model, Model& out)
{
    // A named model is only range-checked here, not tested for being attached; Press and
    // RaiseEvent test attachedMask themselves afterwards. On false, out is left as it was.
    if (model != kAnyAttachedModel) {
        if (model >= DeviceTable::kModelCount)
            return false;
        out = static_cast<Model>(model);
        return true;
    }
    for (const auto& row : DeviceTable::kModels) {
        if (!(s.attachedMask & ModelBit(row.model)))
            continue;
        out = row.model;
        return true;
    }
    return false;
}

// What a press of one record does on the active profile.
HRESULT PressRecord(SimState& s, MouseState& m, uint32_t mouse, const DeviceAssignment& record,
                    std::vector<SimEvent>& events)
{
    ProfileState& p = m.profiles[m.activeProfile];
    const uint32_t stages = static_cast<uint32_t>(p.dpi.stages.size());
    // Stages are numbered from 1 but stored from 0, and the profile must have at least one. With
    // four stages, up from 4 asks for 5 and is held at 4, while down from 1 asks for 0 and is held
    // at 1; the sensitivity is set again even then.
    auto toStage = [&](uint32_t stage) {
        p.dpi.currentStage = std::clamp<uint32_t>(stage, 1, stages);
        SetCurrentDpiOf(s, m, mouse, p, m.activeProfile, p.dpi.stages[p.dpi.currentStage - 1], events);
        return S_OK;
    };
    const uint32_t count = static_cast<uint32_t>(m.profiles.size());
    switch (record.type) {
    case kAssignBasic:
        if (GetAssignmentDword(record, 12) == kBasicStageUp)
            return toStage(p.dpi.currentStage + 1);
        if (GetAssignmentDword(record, 12) == kBasicStageDown)
            return toStage(p.dpi.currentStage - 1);
        return S_FALSE;
    case kAssignStage: return toStage(GetAssignmentDword(record, 16));
    case kAssignProfileSwitch: {
        const DWORD sub = GetAssignmentDword(record, 12);
        // Adding count - 1 steps back without going below zero: with three profiles, down from 0
        // gives (0 + 2) % 3 = 2 and up from 2 gives 3 % 3 = 0. For kProfileById this value is only
        // a start that the lookup has to replace.
        uint32_t target = (m.activeProfile + (sub == kProfileUp ? 1 : count - 1)) % count;
        if (sub == kProfileById && !FindProfile(m, GetAssignmentId(record, 16), &target))
            return kNotFound;
        SetActiveIndex(s, m, mouse, target, events);
        return S_OK;
    }
    case kAssignLaunch: {
        const ApplicationState* app = FindApplication(m, GetAssignmentId(record, 12));
        if (!app)
            return kNotFound;
        SimEvent e = MakeEvent(EventKind::Application, s, mouse, kApplicationLaunch);
        // A longer path is cut, and the last element is left unwritten, so the ending NUL depends
        // on the event that MakeEvent returned.
        wcsncpy(e.path, app->path.c_str(), kEventPathChars - 1);
        events.push_back(e);
        return S_OK;
    }
    default: return S_FALSE;
    }
}

// Holds no state of its own: what it changes lives in the shared store or the call log, so
// separate control objects act on the same world. Changes to the state go through Change, whose
// callback also gets the vector that collects the events to raise.
class CControl final : public CComObject<IDevSimControl> {
public:
    // A plug or unplug that changed something is broadcast to the windows as the system would.
    HRESULT STDMETHODCALLTYPE SetAttached(DWORD model, BOOL attached) override
    {
        if (model >= DeviceTable::kModelCount)
            return E_INVALIDARG;
        bool changed = false;
        const HRESULT hr = Change([&](SimState& s, std::vector<SimEvent>&) {
            const uint32_t bit = ModelBit(static_cast<Model>(model));
            const uint32_t mask = attached ? (s.attachedMask | bit) : (s.attachedMask & ~bit);
            changed = mask != s.attachedMask;
            // Attaching what is already attached stops here, so a repeated call does not restart
            // the dock's attach time.
            if (!changed)
                return S_FALSE;
            s.attachedMask = mask;
            if (attached && static_cast<Model>(model) == Model::ChargingDock)
                s.dockAttachedAt = Now();
            return S_OK;
        });
        // Sent after Modify has returned, not from inside the change, and only for a real
        // transition. hr alone cannot tell, because Change turns S_FALSE into S_OK.
        if (SUCCEEDED(hr) && changed)
            BroadcastDeviceChange(static_cast<Model>(model), attached != FALSE);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Press(DWORD model, BOOL key, DWORD id) override
    {
        return Change([&](SimState& s, std::vector<SimEvent>& events) -> HRESULT {
            Model resolved{};
            if (!ResolveModel(s, model, resolved) || !(s.attachedMask & ModelBit(resolved)))
                return kNotConnected;
            const uint32_t mouse = MouseOf(resolved);
            MouseState& m = s.mice[mouse];
            if (m.profiles.empty())
                return kNotFound;
            ProfileState& p = m.profiles[m.activeProfile];
            // record points into the active profile itself. PressRecord therefore reads what it
            // needs from it before it changes the state, an order that new record types must keep.
            const DeviceAssignment* record = FindAssignment(key ? p.keys : p.buttons, id);
            if (!record)
                return E_INVALIDARG;
            return PressRecord(s, m, mouse, *record, events);
        });
    }
    HRESULT STDMETHODCALLTYPE SetBattery(DWORD level, DWORD chargingState) override
    {
        return Change([&](SimState& s, std::vector<SimEvent>&) {
            s.mice[0].batteryLevel = level;  // out-of-range values are kept: the programs must cope
            s.mice[0].chargingState = chargingState;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE SetDockReady(BOOL ready) override
    {
        return Change([&](SimState& s, std::vector<SimEvent>&) {
            s.dockReady = ready ? 1 : 0;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE SetLinkDelay(DWORD milliseconds) override
    {
        return Change([&](SimState& s, std::vector<SimEvent>&) {
            s.linkDelayMs = milliseconds;
            s.dockAttachedAt = Now();  // the link comes up that long from now
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE RaiseEvent(DWORD model, DWORD kind, DWORD a, DWORD b, LPCWSTR path) override
    {
        // The kinds run without a gap from 1 to 7, so two comparisons cover them. The cast to
        // EventKind below needs the event ring's codes to stay equal to these.
        if (kind < kSimEventDpi || kind > kSimEventRecordCancelled)
            return E_INVALIDARG;
        // Refused rather than cut: what passes fits into kEventPathChars - 1 characters, so the
        // copy below takes the whole path.
        if (path && wcslen(path) >= kEventPathChars)
            return E_INVALIDARG;
        return Change([&](SimState& s, std::vector<SimEvent>& events) -> HRESULT {
            Model resolved{};
            if (!ResolveModel(s, model, resolved) || !(s.attachedMask & ModelBit(resolved)))
                return kNotConnected;
            SimEvent e = MakeEvent(static_cast<EventKind>(kind), s, MouseOf(resolved), a, b);
            if (path)
                wcsncpy(e.path, path, kEventPathChars - 1);
            events.push_back(e);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE SetFailure(LPCWSTR name, LONG count) override
    {
        if (!name || !*name || wcslen(name) > kMaxNameChars)
            return E_INVALIDARG;
        return Change([&](SimState& s, std::vector<SimEvent>&) -> HRESULT {
            auto it = std::find_if(s.failures.begin(), s.failures.end(),
                                   [&](const FailureRule& f) { return _wcsicmp(f.name.c_str(), name) == 0; });
            // The old rule goes first, whatever the count. That keeps one rule for a name
            // regardless of case, makes a count of 0 a plain removal, and frees a place so that
            // replacing a rule does not run into the limit.
            if (it != s.failures.end())
                s.failures.erase(it);
            if (count == 0)
                return S_OK;
            if (s.failures.size() >= kMaxFailures)
                return E_OUTOFMEMORY;
            // Any negative count is stored as -1, so -5 and -1 both mean always.
            s.failures.push_back({name, count < 0 ? -1 : count});
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE ClearFailures() override
    {
        return Change([](SimState& s, std::vector<SimEvent>&) {
            s.failures.clear();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Dump(LPWSTR* text) override
    {
        if (!text)
            return E_POINTER;
        *text = nullptr;
        std::wstring dump;
        // The text is built while Read hands out the state; the caller's copy is allocated
        // afterwards, and after a failed read *text stays null.
        HRESULT hr = CSharedStore::Instance().Read([&](const SimState& s) {
            dump = DumpState(s, CSharedStore::Instance().FilesKeptAside());
            return S_OK;
        });
        return FAILED(hr) ? hr : TaskMemString(dump, text);
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        CCallLog::Instance().Clear();
        return Change([](SimState& s, std::vector<SimEvent>&) {
            s = MakeDefaultState();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetCalls(LPWSTR* text) override
    {
        return TaskMemString(CCallLog::Instance().Text(), text);
    }
    HRESULT STDMETHODCALLTYPE ClearCalls() override
    {
        CCallLog::Instance().Clear();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetApmOffered(BOOL offered) override
    {
        return Change([&](SimState& s, std::vector<SimEvent>&) {
            // Any nonzero BOOL becomes 1, so the comparison with the stored value works for TRUE
            // and -1 alike.
            const uint32_t on = offered ? 1 : 0;
            if (s.apmOffered == on)
                return S_FALSE;
            s.apmOffered = on;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetKeptAside(LPWSTR* text) override
    {
        std::wstring lines;
        for (const std::wstring& path : CSharedStore::Instance().FilesKeptAside())
            lines += path + L"\n";
        return TaskMemString(lines, text);
    }
    HRESULT STDMETHODCALLTYPE GetStatePath(LPWSTR* path) override
    {
        return TaskMemString(CSharedStore::Instance().StatePath(), path);
    }

private:
    // Folds S_FALSE into S_OK: a method that must know whether anything changed has to note it in
    // its own variable, as SetAttached does.
    template <class F>
    static HRESULT Change(F change)
    {
        const HRESULT hr = CSharedStore::Instance().Modify(change);
        return SUCCEEDED(hr) ? S_OK : hr;
    }
};

}  // namespace

HRESULT NewControl(REFIID riid, void** out)
{
    // Starts with one reference. A successful QueryInterface makes it two and Release leaves the
    // caller's one; if the interface is refused, the same Release drops the count to 0 and deletes
    // the object.
    auto* control = new CControl;
    const HRESULT hr = control->QueryInterface(riid, out);
    control->Release();
    return hr;
}

}  // namespace devsim
