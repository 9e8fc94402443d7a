#pragma once
#include "model/IMouseProfile.h"

#include <map>

// The part of a profile that every device has: name, id, linked application, the key assignments (by key id of
// the keyboard definition), the lights and the two switching flags.
class CBaseProfile : public IMouseProfile {
public:
    CString GetName() const override { return m_name; }
    void SetName(const wchar_t* name) override { m_name = name; }
    void GetId(ObjectId& id) const override { id = m_id; }
    void SetId(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) override;
    // Profiles live in the device service; none has a file of its own.
    bool HasFile() const override { return false; }
    CString GetFilePath() const override { return CString(); }
    CString GetAppPath() const override { return m_appPath; }
    void SetAppPath(const wchar_t* path) override;
    CString GetAppFileName() const override { return m_appFileName; }
    void SetAppFileName(const wchar_t* fileName) override { m_appFileName = fileName; }
    void SetAutoSwitch(bool on) override { m_autoSwitch = on; }
    bool GetAutoSwitch() const override { return m_autoSwitch; }
    void SetProfileOsd(bool on) override { m_profileOsd = on; }
    bool GetProfileOsd() const override { return m_profileOsd; }

    void SetLedOn(int light, bool on) override { Led(light).on = on ? 1 : 0; }
    bool GetLedOn(int light) const override { return FindLed(light).on != 0; }
    void SetLedColor(int light, COLORREF color) override { Led(light).color = color; }
    COLORREF GetLedColor(int light) const override { return FindLed(light).color; }
    void SetLedEffect(int light, uint32_t effect) override { Led(light).effect = effect; }
    uint32_t GetLedEffect(int light) const override { return FindLed(light).effect; }
    void SetLedBrightness(int light, uint32_t percent) override;
    uint32_t GetLedBrightness(int light) const override { return FindLed(light).brightness; }

    bool SetKeyAssignment(int key, const AssignmentRecord& rec) override;
    void GetKeyAssignment(AssignmentRecord& out, int key) override { out = m_keyAssignments[key]; }
    uint32_t GetKeyAssignmentCount() const override { return static_cast<uint32_t>(m_keyAssignments.size()); }

protected:
    explicit CBaseProfile(const wchar_t* name = L"") : m_name(name) {}
    CBaseProfile(const CBaseProfile&) = default;
    CBaseProfile& operator=(const CBaseProfile&) = delete;

    virtual bool IsKeyFunctionAllowed(uint32_t function) const = 0;
    bool AnyKeyHasFunction(int32_t function) const;

private:
    LedSetting& Led(int light);                  // inserts {off, 0, 0, 100} for a new light
    const LedSetting& FindLed(int light) const;  // a light without an entry reads as all zero

    std::map<int, AssignmentRecord> m_keyAssignments;
    std::map<int, LedSetting> m_leds;
    CString m_name;
    CString m_appPath;      // full path of the linked program
    CString m_appFileName;  // its file name and extension: what the device stores
    ObjectId m_id;          // zero until the device knows the profile
    bool m_autoSwitch = false;
    bool m_profileOsd = true;
};
