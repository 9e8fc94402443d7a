// Every test program runs with a stand-in state of its own (VESK_DEVSIM_STATE), which the programs and tools it
// starts inherit, so that test processes running side by side never see each other's devices, profiles or
// failures. The variable must be set before anything loads the service: this object is constructed before every
// other static object of the program (init_priority), and its file goes when the program ends.
#include <windows.h>

#include <string>

namespace {

class CPrivateServiceState {
public:
    CPrivateServiceState()
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"vesk-test-state-" + std::to_wstring(GetCurrentProcessId()) + L".dat";
        SetEnvironmentVariableW(L"VESK_DEVSIM_STATE", m_path.c_str());
    }
    CPrivateServiceState(const CPrivateServiceState&) = delete;
    CPrivateServiceState& operator=(const CPrivateServiceState&) = delete;
    ~CPrivateServiceState()
    {
        DeleteFileW(m_path.c_str());
        DeleteFileW((m_path + L".tmp").c_str());
    }

private:
    std::wstring m_path;
};

__attribute__((init_priority(101))) const CPrivateServiceState g_privateServiceState;

}  // namespace
