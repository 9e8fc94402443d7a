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
#include "tests/mirtapp/PopupTestSupport.h"
#include "tests/support/StepScript.h"

class CXListCtrl;

// The options of a script that answers the popups the page opens: a step that returns false (the popup it acts on
// is not up yet) runs again at the next tick; a step waiting too long, or a popup still up too long after the last
// step, gives the script up, and every popup is closed.
CStepScript::Options PopupScriptOptions();

// A left click (or right, button 3) at a point of the window's client area, as the X server delivers it.
void ClickAt(HWND window, POINT client, int button = 1);
// The keyboard focus to the window, then the text typed and Return pressed.
void TypeInto(HWND window, const std::wstring& text, bool selectAllFirst = false);
// The newest popup this thread shows owned by the window; null when none.
HWND ShownPopup(HWND owner);
// The centre of an item's window in its parent's client area.
POINT CentreInParent(HWND item);
// The text of a text item of a panel's items; empty without one.
CString TextOf(const CGUIItems& items, int id);
// The object of one of our windows, as that type; null for another window or type.
template <class T>
T* ObjectOf(HWND window)
{
    return window != nullptr ? dynamic_cast<T*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

// A script step that types a name into the name popup the window shows, presses Return, and is done once that
// popup has gone: until Return has arrived, the next step would find the name popup (its OK button too) instead of
// the warning it may be followed by.
CStepScript::Step TypeName(HWND main, std::wstring name, bool replace = false);
// A script step that presses the OK (or Cancel) button of the popup the window shows, with the real pointer; the
// popup's heading goes to heading when given.
CStepScript::Step Press(HWND main, int buttonId, CString* heading = nullptr);
// A script step that answers the file dialog the window shows with a path.
CStepScript::Step ChooseFile(HWND main, std::wstring path);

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
