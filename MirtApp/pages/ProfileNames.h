#pragma once
// profile_names: what a copied or an imported profile is called.
#include "platform/CString.h"

class IMouseConfig;
class IMouseProfile;

// The naming rules of profiles that the profile page and the profile files share; they need no window.
namespace profile_names {
// A copy's name: the source's name, cut to its first kCopyBaseChars characters when longer, then two digits,
// so that a copy's name stays within the 20 characters a name may have.
inline constexpr int kCopyBaseChars = 18;
inline constexpr const wchar_t* kUnnamedImport = L"Imported";

// The name a copy of a profile of that name gets: the first free "<base>NN"; empty when all 100 are taken.
CString CopyNameFor(const IMouseConfig& config, const CString& name);
// The name an imported profile keeps, by the rules of a typed name: its name from the file without control
// characters and cut to a typed name's length, else the file's name, else kUnnamedImport; when another
// profile has exactly that name, the first free "<base>NN" of it, as a copy gets.
CString ImportedProfileName(const IMouseConfig& config, const IMouseProfile& imported, const CString& path);
}  // namespace profile_names
