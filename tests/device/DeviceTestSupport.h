#pragma once
// Fixture of the device-layer tests: COM on the test thread, the test program's private stand-in state (tests/support),
// the state reset before each test, the program folder's keyboard definition loaded once, and helpers that reach the
// stand-in through its public and control interfaces.
#include "devsim/DevSimControl.h"
#include "model/MirtConfig.h"
#include "model/device/IGenDevice.h"
#include "model/device/ModelTable.h"
#include "model/service/DeviceServiceClient.h"
#include "model/service/DeviceTable.h"
#include "platform/ComInitGuard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

using DeviceTable::Model;

const ModelDescriptor* Row(Model model);

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Exactly these models attached.
    void AttachOnly(std::initializer_list<Model> models);
    // The stand-in fails the named method ("IDpiSettings::SetCurrentDpi") count times, or always for -1.
    void Fail(const wchar_t* method, LONG count = -1);

    // A write through Sync, waited for until the device layer is idle again; false when Sync refused.
    static bool WriteAndWait(IGenDevice& device, IMouseConfig& config, SyncFlags flags);
    static bool WaitIdle(IGenDevice& device, DWORD timeoutMs = 10000);
    // The outcome the device layer reports for a write through Sync; none when Sync refused it.
    static std::optional<WriteOutcome> WriteOutcomeOf(IGenDevice& device, IMouseConfig& config, SyncFlags flags);

    // The stand-in's own view, for checks that do not go through the device layer.
    ComPtr<IDevice> Device(Model model);
    ComPtr<IProfileManager> Profiles(Model model);
    ComPtr<IDeviceProfile> DeviceProfile(Model model, DWORD index);
    DWORD DeviceProfileCount(Model model);

    ComPtr<IDevSimControl> m_control;

private:
    CComInitGuard m_com;
};

ObjectId IdOf(const IMouseProfile* profile);
std::wstring NameOf(IDeviceProfile* profile);
std::wstring TempFile(const std::wstring& name);

class CMouse;
// The reads of the program's start-up and main window: the full read, every group and the keys.
bool ReadFully(CMouse& mouse, IMouseConfig& config);
// Records the test edits.
AssignmentRecord MakeRecord(int32_t function);
AssignmentRecord MakeByName(int32_t function, const wchar_t* name);
AssignmentRecord MakeKey(uint16_t scan, uint8_t flags);
// The key id of a keypad key that the stand-in's devices have.
int32_t KeyId(const wchar_t* name);
