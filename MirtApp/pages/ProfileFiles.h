#pragma once
// CProfileFiles: a profile written to, and read from, a profile file of the user's choice through the device layer.
#include <windows.h>

#include <cstdint>

class IMouseProfile;
class IPageHost;

class CProfileFiles {
public:
    // Import asks the device once more after this wait when its profile count differs from the configuration's.
    static constexpr DWORD kImportRecheckMs = 1500;

    // What an import did: nothing (no device, or no file chosen); nothing since the device's and the
    // configuration's profiles still differ in number; the file was refused and what it added taken back; the
    // profile added.
    enum class Import {
        kNone,
        kCountsDiffer,
        kRefused,
        kAdded
    };

    explicit CProfileFiles(IPageHost& host) : m_host(host) {}

    Import ImportFile();
    // Asks where and writes the profile there; false (nothing asked) only when the device does not hold it yet:
    // the device writes the file from what it holds.
    bool Export(IMouseProfile& profile);

private:
    // Takes back what a failed import added to the configuration.
    void DropProfilesFrom(uint32_t count);

    IPageHost& m_host;
};
