#pragma once
#include "gui/base/MacroEvent.h"
#include "model/ObjectId.h"
#include "platform/CString.h"

#include <cstdint>

// A macro: a name in a fixed field, the device's id for it, and its events in playing order.
class CMacro {
public:
    static constexpr int kNameChars = 256;  // at most 255 characters and the terminator

    CMacro() = default;
    CMacro(const wchar_t* name, const MacroEventList& events);

    const wchar_t* GetName() const { return m_name; }
    // A longer name (the device service may send one) keeps its first 255 characters.
    void SetName(const wchar_t* name);
    const ObjectId& GetId() const { return m_id; }
    void SetId(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) { m_id = MakeObjectId(id0, id1, id2, id3); }
    const MacroEventList& GetEvents() const { return m_events; }
    MacroEventList& GetEvents() { return m_events; }
    const CString& GetFilePath() const { return m_filePath; }
    void SetFilePath(const wchar_t* path) { m_filePath = path; }

    // Same id, names equal ignoring case, and the same events in the same order.
    bool Equals(const CMacro& other) const;

private:
    wchar_t m_name[kNameChars] = {};
    ObjectId m_id;  // zero until the macro exists on the device
    MacroEventList m_events;
    CString m_filePath;
};

// The id a macro assignment refers to.
void GetAssignmentTargetId(ObjectId& out, const CMacro& macro);
