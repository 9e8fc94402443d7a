#pragma once
// Fixture of the stand-in's contract tests: COM on the test thread, the private state of every test program
// (tests/support, inherited by the peer processes), the state reset before each test, and small helpers that reach the
// service only through its public interfaces.
#include "devsim/DevSimControl.h"
#include "model/service/DeviceServiceClient.h"
#include "model/service/DeviceTable.h"
#include "platform/ComInitGuard.h"
#include "platform/TaskMem.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using DeviceTable::Model;

class DevSimTest : public ::testing::Test {
protected:
    void SetUp() override;

    ComPtr<IDevSimControl> m_control;

    ComPtr<IDevice> Device(Model model);
    ComPtr<IProfileManager> Profiles(Model model = Model::WirelessMouse);
    ComPtr<IDeviceProfile> Profile(DWORD index, Model model = Model::WirelessMouse);
    template <class T>
    ComPtr<T> ProfileFeature(DWORD index, Model model = Model::WirelessMouse)
    {
        ComPtr<T> feature;
        ComPtr<IDeviceProfile> profile = Profile(index, model);
        if (profile)
            profile->GetFeature(__uuidof(T), feature.GetVoidAddress());
        return feature;
    }
    template <class T>
    ComPtr<T> DeviceFeature(Model model = Model::WirelessMouse)
    {
        ComPtr<T> feature;
        ComPtr<IDevice> device = Device(model);
        if (device)
            device->GetFeature(__uuidof(T), feature.GetVoidAddress());
        return feature;
    }
    void AttachAll();

private:
    CComInitGuard m_com;
};

std::wstring NameOf(IDeviceProfile* profile);
GUID IdOf(IDeviceProfile* profile);
DWORD ProfileCount(IProfileManager* manager);
std::wstring TempPath(const std::wstring& name);
std::wstring TestExeFolder();

// Runs a program of the build with arguments and waits; its exit code, or -1 when it could not start.
int RunProgram(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 30000);
// Pumps this thread's messages until done() or the time-out; true when done() came true.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
