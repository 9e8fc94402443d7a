#include "MirtApp/AppRegistry.h"

#include "gui/LanguageTables.h"

#include <vector>

namespace {

// Closes the key when it goes out of scope.
class CRegKey {
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    ~CRegKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    HKEY* Address() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Read access only: nothing is written, and a standard user may not change the machine's key.
bool OpenOrCreate(HKEY root, const wchar_t* subKey, CRegKey& key)
{
    if (RegOpenKeyExW(root, subKey, 0, KEY_READ, key.Address()) == ERROR_SUCCESS)
        return true;
    return RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_READ, nullptr, key.Address(), nullptr) == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::wstring> ReadRegistryString(HKEY key, const wchar_t* name)
{
    // One character more than the value may hold, so that a value stored without its terminator still ends.
    std::vector<wchar_t> buffer(kRegistryValueChars + 1, L'\0');
    DWORD type = 0;
    DWORD bytes = kRegistryValueChars * sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::nullopt;
    std::wstring text(buffer.data(), bytes / sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), text.size()));
    // A value that fills the buffer without its terminator would be cut: it does not fit.
    if (text.size() >= kRegistryValueChars)
        return std::nullopt;
    return text;
}

std::wstring StripOneTrailingBackslash(std::wstring folder)
{
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

AppRegistrySettings ReadAppRegistry(HKEY root, const wchar_t* subKey)
{
    AppRegistrySettings settings;
    CRegKey key;
    if (!OpenOrCreate(root, subKey, key))
        return settings;
    settings.keyAvailable = true;
    if (auto language = ReadRegistryString(key.Get(), L"Language"))
        settings.languageId = LanguageIdFromName(*language);
    if (auto folder = ReadRegistryString(key.Get(), L"InstallDir"))
        settings.installDir = StripOneTrailingBackslash(std::move(*folder));
    return settings;
}
