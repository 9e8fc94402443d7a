/*
 * Stores a profile's id, linked application, lights and key assignments. Writing a light goes
 * through Led, which creates a missing entry, while reading goes through FindLed, which never
 * does. A key assignment is stored only when the derived class's IsKeyFunctionAllowed accepts its
 * function.
 */
#include "model/BaseProfile.h"

#include <algorithm>

namespace {

// Each part of a file name is limited to what a Windows path component can hold.
constexpr int kMaxNamePart = 255;

CString FileNameOfPath(const CString& path)
{
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i) {
        const wchar_t ch = path[i];
        // The last separator wins; the colon counts too, so "C:app.exe" gives "app.exe".
        if (ch == L'\\' || ch == L'/' || ch == L':')
            start = i + 1;
    }
    const CString fileName = path.Mid(start);
    const int dot = fileName.ReverseFind(L'.');
    if (dot < 0)
        return fileName.Left(kMaxNamePart);
    // Stem and extension are cut separately, so a stem of 300 characters shrinks to 255 and still
    // keeps its ".exe".
    return fileName.Left(dot).Left(kMaxNamePart) + fileName.Mid(dot).Left(kMaxNamePart);
}

// A lasting object, because FindLed returns a reference to it for an unknown light.
const LedSetting kNoLed{};

}  // namespace

void CBaseProfile::SetId(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3)
{
    m_id = MakeObjectId(id0, id1, id2, id3);
}

void CBaseProfile::SetAppPath(const wchar_t* path)
{
    m_appPath = path;
    // Replaces any name set earlier through SetAppFileName, so a differing name has to be set
    // after the path.
    m_appFileName = FileNameOfPath(m_appPath);
}

void CBaseProfile::SetLedBrightness(int light, uint32_t percent)
{
    Led(light).brightness = std::min<uint32_t>(percent, 100);
}

bool CBaseProfile::SetKeyAssignment(int key, const AssignmentRecord& rec)
{
    if (!IsKeyFunctionAllowed(static_cast<uint32_t>(rec.function)))
        return false;
    m_keyAssignments[key] = rec;
    return true;
}

bool CBaseProfile::AnyKeyHasFunction(int32_t function) const
{
    return std::any_of(m_keyAssignments.begin(), m_keyAssignments.end(),
                       [function](const auto& entry) { return entry.second.function == function; });
}

LedSetting& CBaseProfile::Led(int light)
{
    auto [it, inserted] = m_leds.try_emplace(light);
    // Only a new entry gets 100; an existing light keeps its brightness when another of its
    // settings changes.
    if (inserted)
        it->second.brightness = 100;
    return it->second;
}

const LedSetting& CBaseProfile::FindLed(int light) const
{
    const auto it = m_leds.find(light);
    return it == m_leds.end() ? kNoLed : it->second;
}
