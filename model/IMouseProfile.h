#pragma once
#include "model/AssignmentRecord.h"
#include "model/ObjectId.h"
#include "model/ProfileRecords.h"
#include "platform/CString.h"

#include <cstdint>
#include <vector>

// One profile: name and id, linked application, button and key assignments, sensitivity stages, lights and the
// on-screen-display flags. Profiles are owned by the configuration (IMouseConfig) and handed out as this view.
//
// Conventions: stage numbers count from 1; a number above the stage count addresses the last stage and 0 the first.
// Stage operations on a profile without stages (before its first SetStageCount) do nothing and read 0.
// Getters of an assignment that has no entry insert one of function BF_NONE and return it, so even a reader
// changes the maps: no other thread may call them on a profile of the live configuration.
class IMouseProfile {
public:
    virtual ~IMouseProfile() = default;

    // Sensitivity stages. SetStageCount brings n into 1..10, zeroes every stage and selects stage 1.
    virtual bool SetStageCount(uint32_t n) = 0;
    virtual uint32_t GetStageCount() const = 0;
    virtual uint32_t GetEnabledStageCount() const = 0;
    virtual void SetEnabledStageCount(uint32_t n) = 0;  // at most the stage count
    virtual void SetStageSeparateXY(uint32_t stage, bool separate) = 0;
    virtual bool GetStageSeparateXY(uint32_t stage) const = 0;
    virtual void SetCurrentStage(uint32_t stage) = 0;            // 0 = none; above the count = the last
    virtual uint32_t GetCurrentStage() const = 0;                // 1-based, 0 = none
    virtual void SetStageDpi(uint32_t stage, uint32_t dpi) = 0;  // clamped into the DPI range
    virtual uint32_t GetStageDpi(uint32_t stage) const = 0;
    virtual void SetStageDpiX(uint32_t stage, uint32_t dpi) = 0;
    virtual uint32_t GetStageDpiX(uint32_t stage) const = 0;
    virtual void SetStageDpiY(uint32_t stage, uint32_t dpi) = 0;
    virtual uint32_t GetStageDpiY(uint32_t stage) const = 0;
    virtual void SetCurrentDpi(uint32_t dpi) = 0;
    virtual uint32_t GetCurrentDpi() const = 0;
    virtual void SetCurrentDpiX(uint32_t dpi) = 0;
    virtual uint32_t GetCurrentDpiX() const = 0;
    virtual void SetCurrentDpiY(uint32_t dpi) = 0;
    virtual uint32_t GetCurrentDpiY() const = 0;
    virtual void SetCurrentSeparateXY(bool separate) = 0;
    virtual bool GetCurrentSeparateXY() const = 0;
    virtual void SetDpiRange(uint32_t min, uint32_t max, uint32_t step) = 0;           // stored unchanged
    virtual bool GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step) const = 0;  // always true

    // Identity and linked application.
    virtual CString GetName() const = 0;
    virtual void SetName(const wchar_t* name) = 0;
    virtual void GetId(ObjectId& id) const = 0;
    virtual void SetId(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) = 0;
    virtual bool HasFile() const = 0;         // false: nothing gives a profile a file of its own
    virtual CString GetFilePath() const = 0;  // empty
    virtual CString GetAppPath() const = 0;
    virtual void SetAppPath(const wchar_t* path) = 0;  // also sets the file name (name and extension of the path)
    virtual CString GetAppFileName() const = 0;
    virtual void SetAppFileName(const wchar_t* fileName) = 0;  // stored unchanged
    virtual void SetAutoSwitch(bool on) = 0;
    virtual bool GetAutoSwitch() const = 0;
    virtual void SetDpiOsd(bool on) = 0;
    virtual bool GetDpiOsd() const = 0;
    virtual void SetProfileOsd(bool on) = 0;
    virtual bool GetProfileOsd() const = 0;

    // Lights, by light index. The first write to a light without an entry creates {off, 0, 0, 100}.
    virtual void SetLedOn(int light, bool on) = 0;
    virtual bool GetLedOn(int light) const = 0;
    virtual void SetLedColor(int light, COLORREF color) = 0;
    virtual COLORREF GetLedColor(int light) const = 0;
    virtual void SetLedEffect(int light, uint32_t effect) = 0;
    virtual uint32_t GetLedEffect(int light) const = 0;
    virtual void SetLedBrightness(int light, uint32_t percent) = 0;  // above 100 becomes 100
    virtual uint32_t GetLedBrightness(int light) const = 0;

    // Lighting snapshots of light 0 and light 3: the first keeps edits not yet applied, the second the lights as
    // they were when the main window last took its snapshot. A copied profile carries no valid snapshot.
    virtual void StoreLightingSnapshot1() = 0;
    virtual void StoreLightingSnapshot2() = 0;
    virtual const LightingSnapshot& GetLightingSnapshot1() const = 0;
    virtual const LightingSnapshot& GetLightingSnapshot2() const = 0;
    virtual bool RestoreLightingSnapshot(const LightingSnapshot& snapshot) = 0;  // false when not valid

    // Assignments: setters store only an allowed function and say whether they stored.
    virtual bool SetButtonAssignment(int button, const AssignmentRecord& rec) = 0;
    virtual void GetButtonAssignment(AssignmentRecord& out, int button) = 0;
    virtual bool HasClickButton() const = 0;  // some button clicks, or (keys enabled) some key does
    virtual bool SetKeyAssignment(int key, const AssignmentRecord& rec) = 0;
    virtual void GetKeyAssignment(AssignmentRecord& out, int key) = 0;
    virtual uint32_t GetKeyAssignmentCount() const = 0;
    virtual void SetKeysEnabled(bool on) = 0;
    virtual bool GetKeysEnabled() const = 0;
    virtual bool IsFunctionAllowed(uint32_t function, int button) const = 0;
    virtual void GetAllowedFunctions(std::vector<int>& out, int button) const = 0;
};
