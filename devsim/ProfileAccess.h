#pragma once
// Calls on one profile of a model's mouse: the profile is looked up by id on every call and the call fails with
// kNotFound once it is gone. The call log names the profile by its index ("profile 2, <args>"), "profile ?" when
// it is gone.
#include "devsim/SimAccess.h"

namespace devsim {

inline std::wstring ProfileArgs(const wchar_t* index, std::wstring_view args)
{
    return std::wstring(L"profile ") + index + (args.empty() ? L"" : L", ") + std::wstring(args);
}

template <class F>
HRESULT ReadProfile(DeviceTable::Model model, const GUID& id, std::initializer_list<std::wstring_view> names, F&& read,
                    std::wstring_view args = {})
{
    std::wstring logged = ProfileArgs(L"?", args);
    return ReadModel(
        model, names,
        [&](const SimState& s, const MouseState& m) -> HRESULT {
            uint32_t index = 0;
            const ProfileState* p = FindProfile(m, id, &index);
            if (!p)
                return kNotFound;
            logged = ProfileArgs(std::to_wstring(index).c_str(), args);
            return read(s, m, *p, index);
        },
        &logged);
}

template <class F>
HRESULT ModifyProfile(DeviceTable::Model model, const GUID& id, std::initializer_list<std::wstring_view> names,
                      F&& change, std::wstring_view args = {})
{
    std::wstring logged = ProfileArgs(L"?", args);
    return ModifyModel(
        model, names,
        [&](SimState& s, MouseState& m, std::vector<SimEvent>& events) -> HRESULT {
            uint32_t index = 0;
            ProfileState* p = FindProfile(m, id, &index);
            if (!p)
                return kNotFound;
            logged = ProfileArgs(std::to_wstring(index).c_str(), args);
            return change(s, m, *p, index, events);
        },
        &logged);
}

// Profile changes that the active profile reports as events.
void SetActiveIndex(const SimState& s, MouseState& m, uint32_t mouse, uint32_t index, std::vector<SimEvent>& events);
void SetCurrentDpiOf(const SimState& s, MouseState& m, uint32_t mouse, ProfileState& p, uint32_t index, DpiPair dpi,
                     std::vector<SimEvent>& events);

}  // namespace devsim
