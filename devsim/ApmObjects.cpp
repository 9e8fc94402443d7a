// The adaptive-power stage list (with its button settings) and the stage objects. No shipped model has the
// capability; a state with the test switch on (devsimctl apm on) offers them on every model.
#include "devsim/ComObject.h"
#include "devsim/ObjectFactory.h"
#include "devsim/SimAccess.h"
#include <algorithm>

namespace devsim {
namespace {

// AddStage returns this for a duplicate threshold. It is a failure code, so the FAILED check there
// ends the call before a stage object is made.
const HRESULT kThresholdTaken = HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

// Looks a stage up by id and returns null when it is gone; index is written only on a match. The
// pointer leads into apmStages, where an insert or erase can invalidate it, so callers use it only
// inside the callback that found it.
ApmStageState* FindStage(MouseState& m, uint32_t id, size_t* index = nullptr)
{
    for (size_t i = 0; i < m.apmStages.size(); ++i) {
        if (m.apmStages[i].id != id)
            continue;
        if (index)
            *index = i;
        return &m.apmStages[i];
    }
    return nullptr;
}

// A stage object holds just the model and the stage's id, not a copy of its data. Each call finds
// the stage again by id, so the object still reaches the right stage after others are added or
// removed, and answers kNotFound once its own has been removed.
class CApmStage final : public CComObject<IApmStage> {
public:
    CApmStage(Model model, uint32_t id) : m_model(model), m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetThreshold(DWORD* threshold) override
    {
        return Get(L"IApmStage::GetThreshold", threshold, [](const ApmStageState& a) { return a.threshold; });
    }
    // A stage stays between its neighbours: a threshold that would reach or pass one is refused.
    HRESULT STDMETHODCALLTYPE SetThreshold(DWORD threshold) override
    {
        const std::wstring args = ArgNumber(threshold);
        return ModifyModel(
            m_model, {L"SetThreshold", L"IApmStage::SetThreshold"},
            [&](SimState&, MouseState& m, std::vector<SimEvent>&) -> HRESULT {
                size_t i = 0;
                ApmStageState* stage = FindStage(m, m_id, &i);
                if (!stage)
                    return kNotFound;
                // Setting the present threshold again succeeds as S_FALSE and changes nothing;
                // S_OK is kept for a real change.
                if (stage->threshold == threshold)
                    return S_FALSE;
                // The end tests come first and short-circuit, so the first stage never reads index
                // i - 1 and the last never reads i + 1. With thresholds 10, 20 and 30, the middle
                // stage accepts 11 to 29 and refuses 10 or 30. This keeps the list strictly
                // ascending, which AddStage's search relies on.
                const bool belowNext = i + 1 == m.apmStages.size() || threshold < m.apmStages[i + 1].threshold;
                const bool aboveLast = i == 0 || threshold > m.apmStages[i - 1].threshold;
                if (!belowNext || !aboveLast)
                    return E_ACCESSDENIED;
                stage->threshold = threshold;
                return S_OK;
            },
            &args);
    }
    HRESULT STDMETHODCALLTYPE GetValue(DWORD* value) override
    {
        return Get(L"IApmStage::GetValue", value, [](const ApmStageState& a) { return a.value; });
    }
    HRESULT STDMETHODCALLTYPE SetValue(DWORD value) override
    {
        const std::wstring args = ArgNumber(value);
        return ModifyModel(
            m_model, {L"SetValue", L"IApmStage::SetValue"},
            [&](SimState&, MouseState& m, std::vector<SimEvent>&) -> HRESULT {
                ApmStageState* stage = FindStage(m, m_id);
                if (!stage)
                    return kNotFound;
                // As with the threshold, an unchanged value gives S_FALSE. Values have no tie to
                // the neighbouring stages, so no range is checked.
                if (stage->value == value)
                    return S_FALSE;
                stage->value = value;
                return S_OK;
            },
            &args);
    }

private:
    // Shared body of both getters: field picks the member to copy out. The output is written only
    // when the stage is found.
    template <class F>
    HRESULT Get(std::wstring_view method, DWORD* out, F field)
    {
        if (!out)
            return E_POINTER;
        return ReadModel(m_model, {method}, [&](const SimState&, const MouseState& m) -> HRESULT {
            // FindStage takes a mutable state because the setters write through its result; the
            // cast is for that signature alone, and the stage is only read here.
            const ApmStageState* stage = FindStage(const_cast<MouseState&>(m), m_id);
            if (!stage)
                return kNotFound;
            *out = field(*stage);
            return S_OK;
        });
    }

    const Model m_model;
    const uint32_t m_id;
};

// One object serves both interfaces for a model, so stages and button settings are reached from
// the same list object.
class CApmStageList final : public CComObject<IApmStageList, IApmButtonSettings> {
public:
    explicit CApmStageList(Model model) : m_model(model) {}

    HRESULT STDMETHODCALLTYPE GetStage(DWORD index, IApmStage** stage) override
    {
        if (!stage)
            return E_POINTER;
        *stage = nullptr;
        // The callback only carries the id out; the stage object is made afterwards, once the
        // lookup has succeeded.
        uint32_t id = 0;
        const std::wstring args = ArgNumber(index);
        HRESULT hr = ReadModel(
            m_model, {L"GetStage", L"IApmStageList::GetStage"},
            [&](const SimState&, const MouseState& m) -> HRESULT {
                // The index is a position in ascending threshold order and shifts as stages come
                // and go, which is why the new object is tied to the id instead.
                if (index >= m.apmStages.size())
                    return kNotFound;
                id = m.apmStages[index].id;
                return S_OK;
            },
            &args);
        if (FAILED(hr))
            return hr;
        *stage = new CApmStage(m_model, id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddStage(DWORD threshold, IApmStage** stage) override
    {
        if (!stage)
            return E_POINTER;
        *stage = nullptr;
        uint32_t id = 0;
        const std::wstring args = ArgNumber(threshold);
        HRESULT hr = ModifyModel(
            m_model, {L"AddStage", L"IApmStageList::AddStage"},
            [&](SimState&, MouseState& m, std::vector<SimEvent>&) -> HRESULT {
                // The limit is tested before the duplicate, so a full list answers E_OUTOFMEMORY
                // even for a threshold it already holds.
                if (m.apmStages.size() >= kMaxApmStages)
                    return E_OUTOFMEMORY;
                // Finds the first stage at or above the new threshold, which is both the insertion
                // point and the only possible duplicate. With 10, 20 and 40, adding 30 stops at 40
                // and goes in before it, 20 stops at its equal and is refused, and 50 reaches the
                // end and is appended.
                auto at = std::find_if(m.apmStages.begin(), m.apmStages.end(),
                                       [&](const ApmStageState& a) { return a.threshold >= threshold; });
                if (at != m.apmStages.end() && at->threshold == threshold)
                    return kThresholdTaken;
                // The id is drawn after both checks, so a refused add uses none up.
                id = m.nextId++;
                m.apmStages.insert(at, ApmStageState{id, threshold, 0});
                return S_OK;
            },
            &args);
        if (FAILED(hr))
            return hr;
        *stage = new CApmStage(m_model, id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveStage(IApmStage* stage) override
    {
        if (!stage)
            return E_POINTER;
        // Thresholds are unique, so the one the stage reports names it.
        DWORD threshold = 0;
        // Only the interface is used, so the stage need not be cast to CApmStage. A stage that was
        // already removed fails here and its error is passed on.
        HRESULT hr = stage->GetThreshold(&threshold);
        if (FAILED(hr))
            return hr;
        const std::wstring args = L"threshold " + ArgNumber(threshold);
        return ModifyModel(
            m_model, {L"RemoveStage", L"IApmStageList::RemoveStage"},
            [&](SimState&, MouseState& m, std::vector<SimEvent>&) -> HRESULT {
                auto at = std::find_if(m.apmStages.begin(), m.apmStages.end(),
                                       [&](const ApmStageState& a) { return a.threshold == threshold; });
                if (at == m.apmStages.end())
                    return kNotFound;
                // Erasing keeps the remaining stages in order.
                m.apmStages.erase(at);
                return S_OK;
            },
            &args);
    }

    // The numbered methods map to slots 0 to 2 of a button's row: GetValue2 reads slot 1.
    HRESULT STDMETHODCALLTYPE GetValue1(DWORD button, DWORD* value) override { return GetButton(button, 0, value); }
    HRESULT STDMETHODCALLTYPE SetValue1(DWORD button, DWORD value) override { return SetButton(button, 0, value); }
    HRESULT STDMETHODCALLTYPE GetValue2(DWORD button, DWORD* value) override { return GetButton(button, 1, value); }
    HRESULT STDMETHODCALLTYPE SetValue2(DWORD button, DWORD value) override { return SetButton(button, 1, value); }
    HRESULT STDMETHODCALLTYPE GetValue3(DWORD button, DWORD* value) override { return GetButton(button, 2, value); }
    HRESULT STDMETHODCALLTYPE SetValue3(DWORD button, DWORD value) override { return SetButton(button, 2, value); }

private:
    // The slot is not range-checked; it comes only from the fixed numbers above.
    static const wchar_t* GetName(int slot)
    {
        static const wchar_t* const kNames[] = {L"IApmButtonSettings::GetValue1", L"IApmButtonSettings::GetValue2",
                                                L"IApmButtonSettings::GetValue3"};
        return kNames[slot];
    }
    static const wchar_t* SetName(int slot)
    {
        static const wchar_t* const kNames[] = {L"IApmButtonSettings::SetValue1", L"IApmButtonSettings::SetValue2",
                                                L"IApmButtonSettings::SetValue3"};
        return kNames[slot];
    }
    HRESULT GetButton(DWORD button, int slot, DWORD* value)
    {
        if (!value)
            return E_POINTER;
        // Buttons count from 1 while the array counts from 0: button 1 is row 0 and
        // kApmButtonCount is the last row. Refusing 0 here also keeps the unsigned button - 1 from
        // wrapping.
        if (button < 1 || button > kApmButtonCount)
            return E_INVALIDARG;
        const std::wstring args = L"button " + ArgNumber(button);
        return ReadModel(
            m_model, {GetName(slot)},
            [&](const SimState&, const MouseState& m) {
                *value = m.apmButtons[button - 1][slot];
                return S_OK;
            },
            &args);
    }
    HRESULT SetButton(DWORD button, int slot, DWORD value)
    {
        if (button < 1 || button > kApmButtonCount)
            return E_INVALIDARG;
        const std::wstring args = L"button " + ArgNumber(button) + L", " + ArgNumber(value);
        return ModifyModel(
            m_model, {SetName(slot)},
            [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
                uint32_t& field = m.apmButtons[button - 1][slot];
                // The same S_FALSE convention as the stage setters.
                if (field == value)
                    return S_FALSE;
                field = value;
                return S_OK;
            },
            &args);
    }

    const Model m_model;
};

}  // namespace

// The list keeps no stage data of its own, so lists made for the same model work on the same
// stages and buttons.
HRESULT NewApmStageList(Model model, IApmStageList** out)
{
    *out = new CApmStageList(model);
    return S_OK;
}

}  // namespace devsim
