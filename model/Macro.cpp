/*
 * Builds, names and compares macros; the name is copied into a fixed buffer, so the caller's
 * string need not outlive the call.
 */
#include "model/Macro.h"

#include "gui/base/NoCase.h"

#include <cwchar>

CMacro::CMacro(const wchar_t* name, const MacroEventList& events) : m_events(events)
{
    SetName(name);
}

void CMacro::SetName(const wchar_t* name)
{
    // Stopping at 255 leaves room for the terminator; null gives an empty name.
    const size_t length = name ? wcsnlen(name, kNameChars - 1) : 0;
    wmemcpy(m_name, name ? name : L"", length);
    m_name[length] = L'\0';
}

bool CMacro::Equals(const CMacro& other) const
{
    return m_id == other.m_id && EqualNoCase(m_name, other.m_name) && m_events == other.m_events;
}

void GetAssignmentTargetId(ObjectId& out, const CMacro& macro)
{
    out = macro.GetId();
}
