// The assignment pages' tests meet the pages as a user does: the program's own start-up against the stand-in
// service (its device object, its first read), the real main window from the program folder's layouts, clicks and
// key strokes sent to the X display by xdotool, and what reached the "device" read back from the stand-in.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/AssignmentRecord.h"
#include "model/service/DeviceService.h"
#include "model/service/DeviceTable.h"
#include "tests/mirtapp/MainWindowSupport.h"
#include "tests/support/RealInput.h"
#include "tests/support/StepScript.h"

class CDropdownListItem;

// The options of a script of a user's actions (one per timer tick, so also inside the modal loop of a popup that an
// earlier action opened): a script that takes too long ends the popups still open as a user would (Esc, a right
// click), so that the test goes on.
CStepScript::Options UserScriptOptions();

// Top-level windows of this thread that are visible now (tooltips aside), other than those given.
std::vector<HWND> NewVisibleWindows(const std::vector<HWND>& known);
// The steps of a choice in a drop-down of the main window: open it with a click, click the row of the entry with
// that text, and wait until the list is gone; warned (when given) tells whether a popup came up after the choice,
// which the steps close with Esc.
std::vector<CStepScript::Step> DropdownChoiceSteps(HWND main, CDropdownListItem& box, const wchar_t* entryText,
                                                   bool* warned = nullptr);

// The program's start over the stand-in (StartWith, Restart), the dock's link up at once, on the assignment pages.
class AssignmentPagesDesktop : public MainWindowDesktop {
protected:
    AssignmentPagesDesktop() { m_standIn.linkDelayMs = 0; }

    CDropdownListItem* Box(size_t page, int id) const;
    std::vector<CStepScript::Step> ChooseSteps(CDropdownListItem& box, const wchar_t* entryText, bool* warned = nullptr)
    {
        return DropdownChoiceSteps(m_window->GetSafeHwnd(), box, entryText, warned);
    }
    // Chooses the entry with its sub-list's entry of that text (a macro or profile name); with a screenshot name,
    // the open list and sub-list are saved as <name>_list.png and <name>_sublist.png.
    bool ChooseFromSubList(CDropdownListItem& box, const wchar_t* entryText, const wchar_t* subEntryText,
                           const wchar_t* screenshot = nullptr);
    // Chooses and runs the steps; false when the script did not finish.
    bool Choose(CDropdownListItem& box, const wchar_t* entryText, bool* warned = nullptr);
    // A real click on an item of the window, with the messages it causes handled; warned as for ChooseSteps.
    bool ClickItem(const CGUIItem* item, bool* warned = nullptr);
    // Apply by its button; true once the device layer has finished writing.
    bool ApplyAndWait();

    // The record that the stand-in's active profile holds for a button (14..25: the key of the keypad mode).
    std::optional<DeviceAssignment> DeviceButton(int button, int keypadMode = 0);
    void SaveScreenshot(const std::wstring& name);

    IMouseProfile& Profile() const { return *m_config->GetCurrentProfile(); }
};
