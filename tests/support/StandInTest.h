#pragma once
// The base fixture of tests that talk to the stand-in device service: COM on the test thread, the test program's
// private stand-in state (PrivateServiceState.cpp), the state reset before each test and injected failures cleared
// after it, and the stand-in's own view of a model's device and profiles, reached through the service's public
// interfaces only.
#include "devsim/DevSimControl.h"
#include "model/service/DeviceServiceClient.h"
#include "model/service/DeviceTable.h"
#include "platform/ComInitGuard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using DeviceTable::Model;

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Exactly these models attached.
    void AttachOnly(std::initializer_list<Model> models);
    void AttachAll();
    // The stand-in fails the named method ("IDpiSettings::SetCurrentDpi") count times, or always for -1.
    void Fail(const wchar_t* method, LONG count = -1);

    // The device of the model as the service lists it, its profile manager, its profile at index; null when the
    // service lists no such device.
    ComPtr<IDevice> Device(Model model);
    ComPtr<IProfileManager> Profiles(Model model = Model::WirelessMouse);
    ComPtr<IDeviceProfile> Profile(DWORD index, Model model = Model::WirelessMouse);
    DWORD ProfileCount(Model model = Model::WirelessMouse);

    ComPtr<IDevSimControl> m_control;

private:
    CComInitGuard m_com;
};

// The profile's name; empty for a null profile or one without a name.
std::wstring NameOf(IDeviceProfile* profile);
