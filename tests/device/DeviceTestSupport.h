#pragma once
// Fixture of the device-layer tests: the stand-in set up as StandInTest does, the program folder's keyboard definition
// loaded once, and helpers that write through the device layer and wait for it.
#include "model/MirtConfig.h"
#include "model/device/IGenDevice.h"
#include "model/device/ModelTable.h"
#include "tests/support/StandInTest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

const ModelDescriptor* Row(Model model);

class DeviceTest : public StandInTest {
protected:
    // A write through Sync, waited for until the device layer is idle again; false when Sync refused.
    static bool WriteAndWait(IGenDevice& device, IMouseConfig& config, SyncFlags flags);
    static bool WaitIdle(IGenDevice& device, DWORD timeoutMs = 10000);
    // The outcome the device layer reports for a write through Sync; none when Sync refused it.
    static std::optional<WriteOutcome> WriteOutcomeOf(IGenDevice& device, IMouseConfig& config, SyncFlags flags);
};

ObjectId IdOf(const IMouseProfile* profile);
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
