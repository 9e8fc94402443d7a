// Reading a window's skin resources ahead of it: the pictures and fonts that layout files name are read into the
// skin cache on a thread of their own while the user-interface thread goes on with its start-up, so that loading
// the layouts later finds them there. Only the cache is filled; nothing of a layout is made. A resource the loader
// asks for first is simply read by the loader (the cache reads each file once, whichever thread asks).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CWinThread;

class CLayoutPreload {
public:
    // File names in the program folder's "xml\"; a missing or broken file is passed over.
    explicit CLayoutPreload(std::vector<std::wstring> layoutFiles);
    CLayoutPreload(const CLayoutPreload&) = delete;
    CLayoutPreload& operator=(const CLayoutPreload&) = delete;
    // Waits for the thread.
    ~CLayoutPreload();

private:
    static UINT Run(void* self);
    void ReadAll() const;

    std::vector<std::wstring> m_files;
    std::unique_ptr<CWinThread> m_thread;
};
