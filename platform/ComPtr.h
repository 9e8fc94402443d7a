#pragma once
// ComPtr<T>: owns one reference to a COM interface and releases it when it goes out of scope or is reset.
#include <objbase.h>
#include <utility>

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already holds (no AddRef).
    explicit ComPtr(T* p) : m_p(p) {}
    ComPtr(const ComPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_p, other.m_p);
        return *this;
    }

    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Releases what is held and returns the slot for an out-parameter.
    T** GetAddressOf()
    {
        Reset();
        return &m_p;
    }
    void** GetVoidAddress() { return reinterpret_cast<void**>(GetAddressOf()); }

    void Reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    void Attach(T* p)
    {
        Reset();
        m_p = p;
    }
    [[nodiscard]] T* Detach() { return std::exchange(m_p, nullptr); }

    // Queries another interface of the same object; an empty holder on failure.
    template <class U>
    HRESULT As(ComPtr<U>& out) const
    {
        if (!m_p)
            return E_POINTER;
        return m_p->QueryInterface(__uuidof(U), out.GetVoidAddress());
    }

private:
    T* m_p = nullptr;
};
