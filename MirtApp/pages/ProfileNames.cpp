#include "MirtApp/pages/ProfileNames.h"

#include <string>

#include "MirtApp/popups/MirtNameEntryPopup.h"
#include "model/IMouseConfig.h"

namespace {

// A name as the name popups let it be typed: no control characters, at most their number of characters.
CString AsTypedName(const CString& name)
{
    std::wstring text;
    for (wchar_t c : name.Str())
        if (c >= L' ' && c != 0x7F)
            text += c;
    return CString(text.substr(0, CMirtNameEntryPopup::kMaxNameChars).c_str());
}

// The file's name without its folder and extension.
CString FileStem(const CString& path)
{
    CString name = path.Mid(path.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    return dot >= 0 ? name.Left(dot) : name;
}

}  // namespace

namespace profile_names {

CString CopyNameFor(const IMouseConfig& config, const CString& name)
{
    CString base = name.GetLength() > kCopyBaseChars ? name.Left(kCopyBaseChars) : name;
    for (int n = 0; n < 100; ++n) {
        CString candidate;
        candidate.Format(L"%s%02d", base.GetString(), n);
        if (config.FindProfileByExactName(candidate) == nullptr)
            return candidate;
    }
    return CString();
}

CString ImportedProfileName(const IMouseConfig& config, const IMouseProfile& imported, const CString& path)
{
    CString name = AsTypedName(imported.GetName());
    if (name.IsEmpty())
        name = AsTypedName(FileStem(path));
    if (name.IsEmpty())
        name = kUnnamedImport;
    IMouseProfile* same = config.FindProfileByExactName(name);
    return same == nullptr || same == &imported ? name : CopyNameFor(config, name);
}

}  // namespace profile_names
