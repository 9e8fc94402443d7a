#pragma once
// CIconHandle: owns one icon that was made for its owner (LoadImage without LR_SHARED, CreateIcon*) and destroys
// it when it goes or another is attached. Shared icons (LR_SHARED, LoadIcon) belong to the system and are never
// held here. Move-only.
#include <windows.h>

#include <utility>

class CIconHandle {
public:
    CIconHandle() = default;
    explicit CIconHandle(HICON icon) : m_icon(icon) {}
    CIconHandle(const CIconHandle&) = delete;
    CIconHandle& operator=(const CIconHandle&) = delete;
    CIconHandle(CIconHandle&& other) noexcept : m_icon(std::exchange(other.m_icon, nullptr)) {}
    CIconHandle& operator=(CIconHandle&& other) noexcept
    {
        Reset(std::exchange(other.m_icon, nullptr));
        return *this;
    }
    ~CIconHandle() { Reset(); }

    HICON Get() const { return m_icon; }
    explicit operator bool() const { return m_icon != nullptr; }

    void Reset(HICON icon = nullptr)
    {
        if (m_icon != nullptr && m_icon != icon)
            ::DestroyIcon(m_icon);
        m_icon = icon;
    }

private:
    HICON m_icon = nullptr;
};
