// The macro collection and the macro objects.
#include "devsim/ComObject.h"
#include "devsim/FileIo.h"
#include "devsim/ObjectFactory.h"
#include "devsim/SimAccess.h"
#include "devsim/SimCodec.h"

namespace devsim {
namespace {

// What ImportMacro returns when the file cannot be read, is larger than kMaxFileBytes or does not
// decode.
const HRESULT kBadFile = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

// Runs read on the macro with this id, or returns kNotFound when it is gone. The reference is
// meant for use inside the callback, so callers copy out what they need later.
template <class F>
HRESULT ReadMacro(Model model, const GUID& id, std::initializer_list<std::wstring_view> names, F read)
{
    return ReadModel(model, names, [&](const SimState&, const MouseState& m) -> HRESULT {
        const MacroState* macro = FindMacro(m, id);
        return macro ? read(*macro) : kNotFound;
    });
}

// The writing counterpart of ReadMacro. The callback's result is passed on to ModifyModel, with
// S_FALSE standing for a change that altered nothing.
template <class F>
HRESULT ModifyMacro(Model model, const GUID& id, std::initializer_list<std::wstring_view> names, F change)
{
    return ModifyModel(model, names, [&](SimState&, MouseState& m, std::vector<SimEvent>&) -> HRESULT {
        MacroState* macro = FindMacro(m, id);
        return macro ? change(*macro) : kNotFound;
    });
}

// One macro, known by model and id. Since no macro data is held, two objects for the same id see
// each other's changes.
class CDeviceMacro final : public CComObject<IDeviceMacro> {
public:
    CDeviceMacro(Model model, const GUID& id) : m_model(model), m_id(id) {}

    HRESULT STDMETHODCALLTYPE GetId(GUID* id) override
    {
        if (!id)
            return E_POINTER;
        // The id is known already, but the lookup makes the call fail once the macro is deleted.
        // DeleteMacro gets that answer through IdOfMacro.
        return ReadMacro(m_model, m_id, {L"IDeviceMacro::GetId"}, [&](const MacroState&) {
            *id = m_id;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetName(LPWSTR* name) override
    {
        if (!name)
            return E_POINTER;
        *name = nullptr;
        return ReadMacro(m_model, m_id, {L"IDeviceMacro::GetName"},
                         [&](const MacroState& macro) { return TaskMemString(macro.name, name); });
    }
    HRESULT STDMETHODCALLTYPE SetName(LPCWSTR name) override
    {
        // Null and an overlong name give the same error. The length is counted without the
        // terminator, so exactly kMaxNameChars characters are accepted.
        if (!name || wcslen(name) > kMaxNameChars)
            return E_INVALIDARG;
        return ModifyMacro(m_model, m_id, {L"IDeviceMacro::SetName"}, [&](MacroState& macro) {
            if (macro.name == name)
                return S_FALSE;
            macro.name = name;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Export(LPCWSTR path) override
    {
        if (!path)
            return E_POINTER;
        std::vector<uint8_t> bytes;
        // Only the encoding happens inside the state callback; the file is written after it, so
        // the disk work does not run within the state access.
        HRESULT hr = ReadMacro(m_model, m_id, {L"IDeviceMacro::Export"}, [&](const MacroState& macro) {
            bytes = EncodeMacro(macro);
            return S_OK;
        });
        if (FAILED(hr))
            return hr;
        return ReplaceFileAtomically(path, bytes) ? S_OK : HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    }
    HRESULT STDMETHODCALLTYPE GetEvents(DeviceMacroEvents** events) override
    {
        if (!events)
            return E_POINTER;
        *events = nullptr;
        // The events are copied out first, so the allocation and its failure path stay outside the
        // state callback.
        std::vector<DeviceMacroEvent> copy;
        HRESULT hr = ReadMacro(m_model, m_id, {L"GetEvents", L"IDeviceMacro::GetEvents"}, [&](const MacroState& macro) {
            copy = macro.events;
            return S_OK;
        });
        if (FAILED(hr))
            return hr;
        // The block comes from the COM task allocator, so the caller frees it with CoTaskMemFree.
        // A macro without events still yields a block, with count 0.
        const size_t bytes = DeviceMacroEventsBytes(copy.size());
        auto* block = static_cast<DeviceMacroEvents*>(CoTaskMemAlloc(bytes));
        if (!block)
            return E_OUTOFMEMORY;
        std::memset(block, 0, bytes);
        block->count = static_cast<DWORD>(copy.size());
        std::copy(copy.begin(), copy.end(), block->events);
        *events = block;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetEvents(const DeviceMacroEvents* events) override
    {
        if (!events)
            return E_POINTER;
        // The count is bounded before it is used to copy the caller's array.
        if (events->count > kMaxMacroEvents)
            return E_INVALIDARG;
        // The check runs on this copy, so the events stored are the very ones that were checked.
        // One bad event rejects the whole list before the state is touched.
        std::vector<DeviceMacroEvent> copy(events->events, events->events + events->count);
        for (const DeviceMacroEvent& e : copy)
            if (!IsValidMacroEvent(e))
                return E_INVALIDARG;
        return ModifyMacro(m_model, m_id, {L"SetEvents", L"IDeviceMacro::SetEvents"}, [&](MacroState& macro) {
            macro.events = std::move(copy);
            return S_OK;
        });
    }

private:
    const Model m_model;
    const GUID m_id;
};

// The macros of one model. Hand serves the calls that look up an existing macro and Add those that
// append one; both leave the caller's pointer null on failure.
class CMacroCollection final : public CComObject<IMacroCollection> {
public:
    explicit CMacroCollection(Model model) : m_model(model) {}

    HRESULT STDMETHODCALLTYPE GetMacro(DWORD index, IDeviceMacro** macro) override
    {
        return Hand(macro, {L"GetMacro", L"IMacroCollection::GetMacro"}, [&](const MouseState& m, GUID& id) {
            if (index >= m.macros.size())
                return kNotFound;
            id = m.macros[index].id;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE FindMacro(DWORD id0, DWORD id1, DWORD id2, DWORD id3, IDeviceMacro** macro) override
    {
        const GUID wanted = WordsToGuid(id0, id1, id2, id3);
        return Hand(macro, {L"FindMacro", L"IMacroCollection::FindMacro"}, [&](const MouseState& m, GUID& id) {
            // The devsim:: prefix is needed because the method of the same name hides the free
            // function.
            if (!devsim::FindMacro(m, wanted))
                return kNotFound;
            id = wanted;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE CreateMacro(IDeviceMacro** macro) override
    {
        return Add(macro, {L"CreateMacro", L"IMacroCollection::CreateMacro"}, [&](MouseState& m) {
            // The new macro has an empty name and no events. Its id is made inside the modify
            // callback, against the list it is about to join.
            return std::optional<MacroState>(MacroState{MakeId(m, MouseOf(m_model)), L"", {}});
        });
    }
    HRESULT STDMETHODCALLTYPE DeleteMacro(IDeviceMacro* macro) override
    {
        GUID id{};
        // The id is asked of the object through its interface, so a null pointer or a macro
        // already gone ends the call here.
        HRESULT hr = IdOfMacro(macro, id);
        if (FAILED(hr))
            return hr;
        return ModifyModel(m_model, {L"DeleteMacro", L"IMacroCollection::DeleteMacro"},
                           [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
                               // Searched again because the macro can vanish between the GetId
                               // call and this one. The index is what erase needs.
                               uint32_t index = 0;
                               if (!devsim::FindMacro(m, id, &index))
                                   return kNotFound;
                               m.macros.erase(m.macros.begin() + index);
                               return S_OK;
                           });
    }
    HRESULT STDMETHODCALLTYPE Unused5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ImportMacro(LPCWSTR path, IDeviceMacro** macro) override
    {
        if (!path)
            return E_POINTER;
        std::vector<uint8_t> bytes;
        std::optional<MacroState> imported;
        // The file is read and decoded before the state is opened. A failure just leaves imported
        // empty, and Add turns that into kBadFile.
        if (ReadWholeFile(path, bytes, kMaxFileBytes))
            imported = DecodeMacro(bytes);
        return Add(macro, {L"ImportMacro", L"IMacroCollection::ImportMacro"}, [&](MouseState& m) {
            // The id from the file is replaced, so importing one file twice gives two separate
            // macros.
            if (imported)
                imported->id = MakeId(m, MouseOf(m_model));
            return imported;
        });
    }

private:
    // The find callback reports an id instead of a pointer, as the object is created after the
    // state callback has ended.
    template <class F>
    HRESULT Hand(IDeviceMacro** macro, std::initializer_list<std::wstring_view> names, F find)
    {
        if (!macro)
            return E_POINTER;
        *macro = nullptr;
        GUID id{};
        HRESULT hr = ReadModel(m_model, names, [&](const SimState&, const MouseState& m) { return find(m, id); });
        if (FAILED(hr))
            return hr;
        *macro = new CDeviceMacro(m_model, id);
        return S_OK;
    }
    template <class F>
    HRESULT Add(IDeviceMacro** macro, std::initializer_list<std::wstring_view> names, F make)
    {
        if (!macro)
            return E_POINTER;
        *macro = nullptr;
        GUID id{};
        HRESULT hr = ModifyModel(m_model, names, [&](SimState&, MouseState& m, std::vector<SimEvent>&) {
            // A full list is reported before make runs, so it takes precedence over a bad import
            // file.
            if (m.macros.size() >= kMaxMacros)
                return E_OUTOFMEMORY;
            std::optional<MacroState> added = make(m);
            if (!added)
                return kBadFile;
            // The id is saved outside the callback because the macro itself moves into the list.
            id = added->id;
            m.macros.push_back(std::move(*added));
            return S_OK;
        });
        if (FAILED(hr))
            return hr;
        *macro = new CDeviceMacro(m_model, id);
        return S_OK;
    }

    const Model m_model;
};

}  // namespace

HRESULT NewMacroCollection(Model model, IMacroCollection** out)
{
    *out = new CMacroCollection(model);
    return S_OK;
}

// Goes through GetId, so it also fails for a macro that no longer exists.
HRESULT IdOfMacro(IDeviceMacro* macro, GUID& id)
{
    if (!macro)
        return E_POINTER;
    return macro->GetId(&id);
}

}  // namespace devsim
