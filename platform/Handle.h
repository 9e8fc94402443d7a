#pragma once
// CHandle: owns one kernel handle (file, event, mutex, mapping, thread) and closes it when it goes out of scope or
// is reset. Both null and INVALID_HANDLE_VALUE mean "no handle", since CreateFile fails with the one and most other
// creators with the other.
#include <windows.h>

#include <utility>

class CHandle {
public:
    CHandle() = default;
    explicit CHandle(HANDLE h) : m_h(h) {}
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    CHandle(CHandle&& other) noexcept : m_h(std::exchange(other.m_h, nullptr)) {}
    CHandle& operator=(CHandle&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    ~CHandle() { Close(); }

    HANDLE Get() const { return m_h; }
    bool IsValid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return IsValid(); }

    void Reset(HANDLE h = nullptr)
    {
        Close();
        m_h = h;
    }
    [[nodiscard]] HANDLE Detach() { return std::exchange(m_h, nullptr); }

    // Closes now; false when CloseHandle fails (for a written file that can mean lost data).
    bool Close()
    {
        HANDLE h = std::exchange(m_h, nullptr);
        return h == nullptr || h == INVALID_HANDLE_VALUE || ::CloseHandle(h) != FALSE;
    }

private:
    HANDLE m_h = nullptr;
};
