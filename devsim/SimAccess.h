#pragma once
// How every method of the stand-in reaches the shared world: an injected failure is checked first, then the call
// runs on the state of the method's mouse, and fails cleanly when the model is not attached.
#include "devsim/CallLog.h"
#include "devsim/SharedStore.h"
#include <initializer_list>
#include <string_view>

namespace devsim {

inline const HRESULT kNotConnected = HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
inline const HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
inline const HRESULT kInjectedFailure = E_FAIL;

// kInjectedFailure when a failure rule names one of the names (counting it down), else S_OK.
HRESULT InjectedFailure(std::initializer_list<std::wstring_view> names);

// The models of a mouse that are attached, as a mask of model bits (the receivers of its events).
uint32_t AttachedModelsOf(const SimState& state, uint32_t mouse);
SimEvent MakeEvent(EventKind kind, const SimState& state, uint32_t mouse, uint32_t a = 0, uint32_t b = 0);

// A call on one model: names are the method's failure names ("GetProfile", "IProfileManager::GetProfile"). Every
// call is recorded in the call log with args (read after the call, so the call may fill it in) and its result.
template <class F>
HRESULT ReadModel(DeviceTable::Model model, std::initializer_list<std::wstring_view> names, F&& read,
                  const std::wstring* args = nullptr)
{
    HRESULT hr = InjectedFailure(names);
    if (SUCCEEDED(hr)) {
        hr = CSharedStore::Instance().Read([&](const SimState& s) -> HRESULT {
            if (!(s.attachedMask & ModelBit(model)))
                return kNotConnected;
            return read(s, s.mice[MouseOf(model)]);
        });
    }
    if (SUCCEEDED(hr))
        hr = S_OK;
    CCallLog::Instance().Record(model, names, args ? *args : std::wstring(), hr);
    return hr;
}

// As ReadModel, for a change: change(state, mouse, events) returns S_OK to commit, S_FALSE when nothing changed
// (logged as S_FALSE, returned as S_OK).
template <class F>
HRESULT ModifyModel(DeviceTable::Model model, std::initializer_list<std::wstring_view> names, F&& change,
                    const std::wstring* args = nullptr)
{
    HRESULT hr = InjectedFailure(names);
    if (SUCCEEDED(hr)) {
        hr = CSharedStore::Instance().Modify([&](SimState& s, std::vector<SimEvent>& events) -> HRESULT {
            if (!(s.attachedMask & ModelBit(model)))
                return kNotConnected;
            return change(s, s.mice[MouseOf(model)], events);
        });
    }
    CCallLog::Instance().Record(model, names, args ? *args : std::wstring(), hr);
    return SUCCEEDED(hr) ? S_OK : hr;
}

// Copies of state into task memory for out-parameters.
HRESULT TaskMemString(const std::wstring& text, LPWSTR* out);

}  // namespace devsim
