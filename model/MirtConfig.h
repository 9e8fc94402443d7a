#pragma once
#include "gui/base/AppDir.h"
#include "model/ConfigDefaults.h"
#include "model/MouseConfig.h"

// The configuration program's one in-memory copy of the whole mouse configuration (see IMouseConfig). The
// application creates it at start-up and deletes it at exit; the device layer fills it and writes it back, the
// main window and its popups read and change it.
class CMirtConfig : public CMouseConfig {
public:
    // programFolder ends in a backslash; the profile and macro file dialogs start in its "save\" folder.
    explicit CMirtConfig(const CString& programFolder = g_szAppDir);
    // Public here although CMouseConfig keeps its copy constructor protected, so outside code
    // copies the complete class rather than the mouse part alone.
    CMirtConfig(const CMirtConfig&) = default;

    const CString& GetProfileFolder() const { return m_profileFolder; }
    const CString& GetMacroFolder() const { return m_macroFolder; }
    int GetKeypadMode() const override { return m_keypadMode; }
    void SetKeypadMode(int mode) override { m_keypadMode = mode; }

    std::unique_ptr<IMouseConfig> Clone() const override;

    void RestoreDefaults(IMouseProfile* p) override;
    void RestoreDeviceDefaults() override;
    void GetDefaultButtonAssignment(AssignmentRecord& out, int button) override;
    void GetDefaultKeyAssignment(AssignmentRecord& out, int key) override;

    uint32_t GetProfileCount() const override { return m_profiles.GetCount(); }
    // Null for an index at or past GetProfileCount(). The pointer is the list's own object, so the
    // caller must not delete it.
    IMouseProfile* GetProfile(uint32_t index) const override { return m_profiles.GetAt(index); }
    IMouseProfile* AddProfile(const wchar_t* name) override;
    IMouseProfile* AddProfileCopy(const IMouseProfile* p) override;
    IMouseProfile* FindProfileById(uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3) const override;
    IMouseProfile* FindProfileByName(const wchar_t* name) const override;
    IMouseProfile* FindProfileByExactName(const wchar_t* name) const override;
    IMouseProfile* RenameProfile(IMouseProfile* p, const wchar_t* name) override;
    IMouseProfile* DuplicateProfile(IMouseProfile* p, const wchar_t* name) override;
    void DeleteProfile(IMouseProfile* p) override;
    void DeleteAllProfiles() override;
    IMouseProfile* GetCurrentProfile() const override { return m_current; }
    // Find accepts only pointers that are in the list. Null or a profile from elsewhere, such as
    // one of a clone, therefore leaves no current profile.
    void SetCurrentProfile(IMouseProfile* p) override { m_current = m_profiles.Find(p); }

    void SetAppPath(IMouseProfile* p, const wchar_t* path) override;
    CString GetAppPath(IMouseProfile* p) const override;
    void SetAutoSwitch(IMouseProfile* p, bool on) override;
    bool GetAutoSwitch(IMouseProfile* p) const override;
    void SetProfileOsdAll(bool on) override;
    void SetProfileOsd(bool on, IMouseProfile* p) override;
    bool GetProfileOsd(IMouseProfile* p) const override;
    void SetDpiOsd(bool on, IMouseProfile* p) override;
    bool GetDpiOsd(IMouseProfile* p) const override;

    // A null p does not mean the current profile here: it sizes the device-wide stages alone,
    // while a given p sizes that profile alone.
    bool SetStageCount(uint32_t n, IMouseProfile* p) override;
    uint32_t GetStageCount(IMouseProfile* p) const override;
    void SetEnabledStageCount(uint32_t n, IMouseProfile* p) override;
    uint32_t GetEnabledStageCount(IMouseProfile* p) const override;
    void SetCurrentStage(uint32_t stage, IMouseProfile* p) override;
    uint32_t GetCurrentStage(IMouseProfile* p) const override;
    void SetStageSeparateXY(uint32_t stage, bool separate, IMouseProfile* p) override;
    bool GetStageSeparateXY(uint32_t stage, IMouseProfile* p) const override;
    void SetStageDpi(uint32_t stage, uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetStageDpi(uint32_t stage, IMouseProfile* p) const override;
    void SetStageDpiX(uint32_t stage, uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetStageDpiX(uint32_t stage, IMouseProfile* p) const override;
    void SetStageDpiY(uint32_t stage, uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetStageDpiY(uint32_t stage, IMouseProfile* p) const override;
    void SetDpiRange(uint32_t min, uint32_t max, uint32_t step, IMouseProfile* p) override;
    bool GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step, IMouseProfile* p) const override;
    void SetCurrentSeparateXY(bool separate, IMouseProfile* p) override;
    bool GetCurrentSeparateXY(IMouseProfile* p) const override;
    // The current sensitivity has no device-wide copy, unlike the separate X/Y flag above: without
    // a profile the value is dropped and the getter gives 0.
    void SetCurrentDpi(uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetCurrentDpi(IMouseProfile* p) const override;
    void SetCurrentDpiX(uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetCurrentDpiX(IMouseProfile* p) const override;
    void SetCurrentDpiY(uint32_t dpi, IMouseProfile* p) override;
    uint32_t GetCurrentDpiY(IMouseProfile* p) const override;

    bool SetButtonAssignment(int button, const AssignmentRecord& rec, IMouseProfile* p) override;
    // Not const because the profile's own lookup may add an entry to its button map.
    void GetButtonAssignment(AssignmentRecord& out, int button, IMouseProfile* p) override;
    bool HasClickButton(IMouseProfile* p) const override;
    bool SetKeyAssignment(int key, const AssignmentRecord& rec, IMouseProfile* p) override;
    void GetKeyAssignment(AssignmentRecord& out, int key, IMouseProfile* p) override;
    uint32_t GetKeyAssignmentCount(IMouseProfile* p) const override;
    void SetKeysEnabled(bool on, IMouseProfile* p) override;
    bool GetKeysEnabled(IMouseProfile* p) const override;

    void SetLedOn(int light, bool on, IMouseProfile* p) override;
    bool GetLedOn(int light, IMouseProfile* p) const override;
    void SetLedColor(int light, COLORREF color, IMouseProfile* p) override;
    COLORREF GetLedColor(int light, IMouseProfile* p) const override;
    void SetLedEffect(int light, uint32_t effect, IMouseProfile* p) override;
    uint32_t GetLedEffect(int light, IMouseProfile* p) const override;
    void SetLedBrightness(int light, uint32_t percent, IMouseProfile* p) override;
    uint32_t GetLedBrightness(int light, IMouseProfile* p) const override;

private:
    // Appends unless the list is full (null then).
    CMirtProfile* AppendProfile(std::unique_ptr<CMirtProfile> profile);
    // The profile an operation works on: P, else the current profile, else null.
    IMouseProfile* Target(IMouseProfile* p) const { return p ? p : m_current; }
    // The profile-level half of RestoreDefaults: everything but the device-wide settings.
    void RestoreProfileDefaults(IMouseProfile* p);
    void RestoreAssignmentDefaults(IMouseProfile* p);
    void RestoreStageDefaults(IMouseProfile* p);
    void RestoreLightDefaults(IMouseProfile* p);

    CString m_profileFolder;
    CString m_macroFolder;
    int m_keypadMode = KEYPAD_MODE_DIGIT_ROW;
};
