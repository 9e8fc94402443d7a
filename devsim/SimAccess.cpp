/*
 * Decides whether a call has to fail on request, and supplies helpers for events and out-strings.
 * A call's names are compared with the failure rules in the shared state, first by a cheap read
 * and then, only if a rule matches, inside a change that counts it down. Events are addressed to
 * the attached models that share a mouse.
 */
#include "devsim/SimAccess.h"
#include <algorithm>
#include <cwchar>
#include <objbase.h>

namespace devsim {
namespace {

bool Names(const FailureRule& rule, std::initializer_list<std::wstring_view> names)
{
    return std::any_of(names.begin(), names.end(), [&](std::wstring_view name) {
        // The lengths must match too: comparing name.size() characters alone would let a rule
        // "GetProfileCount" match the call name "GetProfile".
        return name.size() == rule.name.size() && _wcsnicmp(name.data(), rule.name.c_str(), name.size()) == 0;
    });
}

}  // namespace

HRESULT InjectedFailure(std::initializer_list<std::wstring_view> names)
{
    CSharedStore& store = CSharedStore::Instance();
    bool listed = false;
    if (FAILED(store.Read([&](const SimState& s) {
            listed = std::any_of(s.failures.begin(), s.failures.end(),
                                 [&](const FailureRule& rule) { return Names(rule, names); });
            return S_OK;
        })))
        return S_OK;
    if (!listed)
        return S_OK;
    // Counting down is a change, made under the lock so that "once" fails exactly once across processes.
    bool fails = false;
    store.Modify([&](SimState& s, std::vector<SimEvent>&) -> HRESULT {
        auto it = std::find_if(s.failures.begin(), s.failures.end(),
                               [&](const FailureRule& rule) { return Names(rule, names); });
        if (it == s.failures.end())
            return S_FALSE;
        fails = true;
        // A negative count never runs down, so the failure is reported while nothing is committed.
        if (it->remaining < 0)
            return S_FALSE;
        // A rule at 2 is stored as 1; one at 1 reaches 0 and is removed.
        if (--it->remaining == 0)
            s.failures.erase(it);
        return S_OK;
    });
    return fails ? kInjectedFailure : S_OK;
}

uint32_t AttachedModelsOf(const SimState& state, uint32_t mouse)
{
    uint32_t mask = 0;
    for (const auto& row : DeviceTable::kModels)
        if (MouseOf(row.model) == mouse)
            mask |= ModelBit(row.model);
    return state.attachedMask & mask;
}

SimEvent MakeEvent(EventKind kind, const SimState& state, uint32_t mouse, uint32_t a, uint32_t b)
{
    SimEvent e;
    e.kind = kind;
    e.modelMask = AttachedModelsOf(state, mouse);
    e.a = a;
    e.b = b;
    return e;
}

HRESULT TaskMemString(const std::wstring& text, LPWSTR* out)
{
    if (!out)
        return E_POINTER;
    // Room for the terminator is included, so an empty string still gets an allocation.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*out)
        return E_OUTOFMEMORY;
    std::memcpy(*out, text.c_str(), bytes);
    return S_OK;
}

}  // namespace devsim
