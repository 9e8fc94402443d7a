#pragma once
// IUnknownImpl<TInterface>: the IUnknown part of a COM object that implements one interface (an event sink,
// say). The object starts with one reference, owned by whoever made it with new; the last Release deletes it.
// QueryInterface answers IUnknown and TInterface (whose IID __uuidof must know, as widl's headers declare).
#include <objbase.h>

template <class TInterface>
class IUnknownImpl : public TInterface {
public:
    IUnknownImpl() = default;
    IUnknownImpl(const IUnknownImpl&) = delete;
    IUnknownImpl& operator=(const IUnknownImpl&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != __uuidof(TInterface)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<TInterface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

protected:
    virtual ~IUnknownImpl() = default;

private:
    LONG m_refs = 1;
};
