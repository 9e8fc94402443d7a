#pragma once
// CTaskMem<T>: owns a block from the COM task allocator (CoTaskMemAlloc), as the device service hands out its strings
// and arrays; freed with CoTaskMemFree when it goes out of scope or is reset.
#include <objbase.h>
#include <utility>

template <class T>
class CTaskMem {
public:
    CTaskMem() = default;
    explicit CTaskMem(T* p) : m_p(p) {}
    CTaskMem(const CTaskMem&) = delete;
    CTaskMem& operator=(const CTaskMem&) = delete;
    CTaskMem(CTaskMem&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CTaskMem& operator=(CTaskMem&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    ~CTaskMem() { Reset(); }

    // Allocates room for count elements; false when the allocator refuses.
    [[nodiscard]] bool Allocate(size_t count)
    {
        Reset(static_cast<T*>(CoTaskMemAlloc(count * sizeof(T))));
        return m_p != nullptr;
    }

    T* Get() const { return m_p; }
    T& operator[](size_t i) const { return m_p[i]; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

    // Frees what is held and returns the slot for an out-parameter.
    T** GetAddressOf()
    {
        Reset();
        return &m_p;
    }
    void Reset(T* p = nullptr)
    {
        if (T* old = std::exchange(m_p, p))
            CoTaskMemFree(old);
    }
    [[nodiscard]] T* Detach() { return std::exchange(m_p, nullptr); }

private:
    T* m_p = nullptr;
};
