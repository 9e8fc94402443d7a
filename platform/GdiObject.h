#pragma once
// CGdiObject: owns one GDI object and deletes it when it goes (or when another is attached). Move-only.
// CBitmap, CFont, CPen and CBrush add their typed creators; all are meant to be derived from (skin items add a
// second base), hence the virtual destructor.
//
// Never delete an object while it is selected into a DC: restore the DC first (CSelectGuard does).
#include <windows.h>

#include <utility>

class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ object) : m_hObject(object) {}
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept
    {
        Attach(other.Detach());
        return *this;
    }
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership; what was held before is deleted.
    void Attach(HGDIOBJ object)
    {
        if (object != m_hObject)
            DeleteObject();
        m_hObject = object;
    }
    [[nodiscard]] HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
    bool DeleteObject()
    {
        HGDIOBJ object = Detach();
        return object && ::DeleteObject(object);
    }
    int GetObject(int size, void* out) const { return ::GetObjectW(m_hObject, size, out); }
    explicit operator bool() const { return m_hObject != nullptr; }

protected:
    // Creators report success and keep what they made.
    bool Keep(HGDIOBJ object)
    {
        Attach(object);
        return object != nullptr;
    }
};
