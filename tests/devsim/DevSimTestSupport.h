#pragma once
// Fixture of the stand-in's contract tests (StandInTest; the private state is inherited by the peer processes), and
// small helpers that reach the service only through its public interfaces.
#include "platform/TaskMem.h"
#include "tests/support/StandInTest.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

class DevSimTest : public StandInTest {
protected:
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
};

GUID IdOf(IDeviceProfile* profile);
std::wstring TempPath(const std::wstring& name);
std::wstring TestExeFolder();

// Runs a program of the build with arguments and waits; its exit code, or -1 when it could not start.
int RunProgram(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 30000);
// Pumps this thread's messages until done() or the time-out; true when done() came true.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
