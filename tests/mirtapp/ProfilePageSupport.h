// Shared by the profile page's tests: the main window over the stand-in service with one model attached, real
// clicks and keys through xdotool, scripted steps that run inside the modal popups the page opens, and what the
// stand-in holds.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/MirtConfig.h"
#include "model/service/DeviceService.h"
#include "model/service/DeviceTable.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/mirtapp/PopupAnswers.h"
#include "tests/mirtapp/PopupTestSupport.h"
#include "tests/support/StepScript.h"

class CXListCtrl;

// The program's start over the stand-in, on the profile page.
class ProfilePageDesktop : public MainWindowDesktop {
protected:
    // The main window over the stand-in with only that model attached, shown on the profile page.
    bool Open(DeviceTable::Model model);
    CXListCtrl* List() const;
    // An item of the profile page, bound by the window or not.
    CGUIItem* PageItem(int id) const;
    // A real right click on a row of the list, the row menu's entry (by its text) chosen with a real click.
    void ChooseFromRowMenu(int row, const wchar_t* entry, std::vector<CStepScript::Step> then = {});
    // A real click on the item while the script answers what it opens; false when the script gave up.
    bool ClickItemAnswering(const CGUIItem* item, std::vector<CStepScript::Step> steps);
    // Apply, then waits until the device layer has written.
    bool Apply();

    // What the stand-in holds for the model: the names of its profiles, in order.
    std::vector<std::wstring> DeviceProfileNames() const;
    // How many button records of the device's profile at that index are of that type (-1: none readable).
    int DeviceButtonRecords(DWORD index, DWORD type) const;
    int DeviceProfileSwitches(DWORD index) const { return DeviceButtonRecords(index, kAssignProfileSwitch); }
    // The lights of the device's profile at that index, one "id <id> on|off <colour> <brightness>% effect <mode>"
    // each, in the device's order; empty when they cannot be read.
    std::vector<std::wstring> DeviceLights(DWORD index) const;
    // The name of the profile the device has active; empty when it cannot be read.
    std::wstring DeviceActiveProfileName() const;
    // The first button record of the device's profile at that index launches an application (a record only a
    // file or another program could have given it).
    bool PutLaunchRecordOnDevice(DWORD index) const;
};

// The warning and name popups' layout files are in the program folder.
bool PopupLayoutsPresent();
// The model's name in screenshot file names.
const wchar_t* ModelFileName(DeviceTable::Model model);
// build/screenshots/<name>.png
std::wstring ScreenshotPath(const std::wstring& name);
