#pragma once
// Calls on one profile of a model's mouse: the profile is looked up by id on every call and the call fails with
// kNotFound once it is gone.
#include "devsim/SimAccess.h"

namespace devsim {

template <class F>
HRESULT ReadProfile(DeviceTable::Model model, const GUID& id, std::initializer_list<std::wstring_view> names, F&& read)
{
    return ReadModel(model, names, [&](const SimState& s, const MouseState& m) -> HRESULT {
        uint32_t index = 0;
        const ProfileState* p = FindProfile(m, id, &index);
        return p ? read(s, m, *p, index) : kNotFound;
    });
}

template <class F>
HRESULT ModifyProfile(DeviceTable::Model model, const GUID& id, std::initializer_list<std::wstring_view> names,
                      F&& change)
{
    return ModifyModel(model, names, [&](SimState& s, MouseState& m, std::vector<SimEvent>& events) -> HRESULT {
        uint32_t index = 0;
        ProfileState* p = FindProfile(m, id, &index);
        return p ? change(s, m, *p, index, events) : kNotFound;
    });
}

// Profile changes that the active profile reports as events.
void SetActiveIndex(const SimState& s, MouseState& m, uint32_t mouse, uint32_t index, std::vector<SimEvent>& events);
void SetCurrentDpiOf(const SimState& s, MouseState& m, uint32_t mouse, ProfileState& p, uint32_t index, DpiPair dpi,
                     std::vector<SimEvent>& events);

} // namespace devsim
