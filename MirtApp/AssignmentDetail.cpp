/*
 * Turns an assignment record into the short text shown for it. AssignmentDetail chooses by the
 * record's function: key functions go to AssignmentKeyText, the others look a macro or profile up
 * in the configuration and pass the result through NameOrEmpty. A function without a case gives an
 * empty text.
 */
#include "MirtApp/AssignmentDetail.h"

#include <string>
#include <utility>

#include "gui/KeyStroke.h"
#include "model/ConfigDefaults.h"
#include "model/Macro.h"

namespace {

// Takes the null of a failed lookup, so the callers can pass a Find result straight in.
CString NameOrEmpty(const CMacro* macro)
{
    return macro != nullptr ? CString(macro->GetName()) : CString();
}

CString NameOrEmpty(const IMouseProfile* profile)
{
    return profile != nullptr ? profile->GetName() : CString();
}

}  // namespace

CString AssignmentKeyText(const AssignmentKey& key)
{
    static constexpr std::pair<uint8_t, const wchar_t*> kModifiers[] = {
        {KEYFLAG_SHIFT, L"Shift"}, {KEYFLAG_CTRL, L"Ctrl"}, {KEYFLAG_ALT, L"Alt"}};
    CString text;
    for (const auto& [flag, name] : kModifiers)
        if (key.flags & flag) {
            if (!text.IsEmpty())
                text += L"+";
            text += name;
        }
    std::wstring keyName;
    // The "+" is added only once the key has a name: Ctrl with a key that GetKeyName cannot name
    // gives "Ctrl", not "Ctrl+".
    if (key.scanCode != 0 &&
        KeyStroke::GetKeyName(key.virtualKey, keyName, key.scanCode, (key.flags & KEYFLAG_EXTENDED) != 0)) {
        if (!text.IsEmpty())
            text += L"+";
        text += keyName.c_str();
    }
    return text;
}

CString AssignmentDetail(const AssignmentRecord& record, const IMouseConfig& config)
{
    const ObjectId id = record.GetTargetId();
    switch (record.function) {
    case BF_DEFAULT:
    case BF_SINGLE_KEY: return AssignmentKeyText(record.target.key);
    case BF_MACRO: return NameOrEmpty(config.FindMacroById(id.part[0], id.part[1], id.part[2], id.part[3]));
    case BF_MACRO_BY_NAME: return NameOrEmpty(config.FindMacroByName(record.target.name));
    case BF_PROFILE: return NameOrEmpty(config.FindProfileById(id.part[0], id.part[1], id.part[2], id.part[3]));
    case BF_PROFILE_BY_NAME: return NameOrEmpty(config.FindProfileByName(record.target.name));
    default: return CString();
    }
}
