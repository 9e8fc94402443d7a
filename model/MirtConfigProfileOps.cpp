// The profile-level operations of CMirtConfig: each works on P or the current profile, and the stage operations
// keep the device-wide copy of the stages in step (see IMouseConfig).
#include "model/MirtConfig.h"

void CMirtConfig::SetAppPath(IMouseProfile* p, const wchar_t* path)
{
    // Target falls back to the current profile but does not check that p is in the list, so a
    // stale pointer would be used as it is.
    if (IMouseProfile* t = Target(p))
        t->SetAppPath(path);
}

CString CMirtConfig::GetAppPath(IMouseProfile* p) const
{
    // Target gives a non-const pointer even from a const method. Holding it as const limits the
    // getter to the profile's const methods.
    const IMouseProfile* t = Target(p);
    return t ? t->GetAppPath() : CString();
}

void CMirtConfig::SetAutoSwitch(IMouseProfile* p, bool on)
{
    if (IMouseProfile* t = Target(p))
        t->SetAutoSwitch(on);
}

bool CMirtConfig::GetAutoSwitch(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    // The null test has to come first, as && then skips the call. False can thus mean either that
    // the setting is off or that there is no profile.
    return t && t->GetAutoSwitch();
}

void CMirtConfig::SetProfileOsdAll(bool on)
{
    // Goes through the list itself and not through Target, so the result does not depend on which
    // profile is current. An empty list changes nothing.
    for (uint32_t i = 0; i < m_profiles.GetCount(); ++i)
        m_profiles.GetAt(i)->SetProfileOsd(on);
}

void CMirtConfig::SetProfileOsd(bool on, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetProfileOsd(on);
}

bool CMirtConfig::GetProfileOsd(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t && t->GetProfileOsd();
}

void CMirtConfig::SetDpiOsd(bool on, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetDpiOsd(on);
}

bool CMirtConfig::GetDpiOsd(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t && t->GetDpiOsd();
}

// --- Stages: the profile first, then the device-wide copy.

bool CMirtConfig::SetStageCount(uint32_t n, IMouseProfile* p)
{
    // Zero is refused before either path, since CMouseProfile::SetStageCount resizes without
    // checking it.
    if (n == 0)
        return false;
    // Tests p itself instead of calling Target, which would turn null into the current profile and
    // leave no way to size the device-wide stages while one is current.
    if (p)
        return p->SetStageCount(n);
    // The device-wide set starts without stages, so this call with a null p has to come before the
    // stage setters for their second write to have a stage to land in.
    m_levelStages.Resize(n);
    return true;
}

uint32_t CMirtConfig::GetStageCount(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    // Falls back to the current profile, unlike the setter. After SetStageCount(3, nullptr) with a
    // current profile of 5 stages, a null p here still gives 5.
    return t ? t->GetStageCount() : m_levelStages.GetCount();
}

void CMirtConfig::SetEnabledStageCount(uint32_t n, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetEnabledStageCount(n);
    // Runs with or without a profile. The count comes from the caller, not from the profile, so
    // the two sets can differ if they hold different numbers of stages.
    m_levelStages.SetEnabledCount(n);
}

uint32_t CMirtConfig::GetEnabledStageCount(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetEnabledStageCount() : m_levelStages.GetEnabledCount();
}

void CMirtConfig::SetCurrentStage(uint32_t stage, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetCurrentStage(stage);
    // Selecting a stage leaves the profile's current DPI values alone; a caller that wants them to
    // follow sets them itself.
    m_levelStages.SetCurrent(stage);
}

uint32_t CMirtConfig::GetCurrentStage(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetCurrentStage() : m_levelStages.GetCurrent();
}

void CMirtConfig::SetStageSeparateXY(uint32_t stage, bool separate, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetStageSeparateXY(stage, separate);
    // The stage number is lost here, because one flag serves all device-wide stages. Setting stage
    // 1 to true and then stage 2 to false leaves false for both, while the profile is told about
    // each stage by number.
    m_levelSeparateXY = separate;
}

bool CMirtConfig::GetStageSeparateXY(uint32_t stage, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetStageSeparateXY(stage) : m_levelSeparateXY;
}

void CMirtConfig::SetStageDpi(uint32_t stage, uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetStageDpi(stage, dpi);
    // The copy does not remember which profile wrote it. Giving stage 2 of one profile 800 and of
    // another 1600 hands this set both values in turn, while each profile gets only its own.
    m_levelStages.SetValue(stage, &DpiStage::dpi, dpi);
}

uint32_t CMirtConfig::GetStageDpi(uint32_t stage, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetStageDpi(stage) : m_levelStages.GetValue(stage, &DpiStage::dpi);
}

void CMirtConfig::SetStageDpiX(uint32_t stage, uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetStageDpiX(stage, dpi);
    // The member pointer selects the field, so X and Y are written to their own fields of the
    // stage and not to the common dpi.
    m_levelStages.SetValue(stage, &DpiStage::dpiX, dpi);
}

uint32_t CMirtConfig::GetStageDpiX(uint32_t stage, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetStageDpiX(stage) : m_levelStages.GetValue(stage, &DpiStage::dpiX);
}

void CMirtConfig::SetStageDpiY(uint32_t stage, uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetStageDpiY(stage, dpi);
    m_levelStages.SetValue(stage, &DpiStage::dpiY, dpi);
}

uint32_t CMirtConfig::GetStageDpiY(uint32_t stage, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetStageDpiY(stage) : m_levelStages.GetValue(stage, &DpiStage::dpiY);
}

void CMirtConfig::SetDpiRange(uint32_t min, uint32_t max, uint32_t step, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetDpiRange(min, max, step);
    m_levelStages.SetRange(min, max, step);
}

bool CMirtConfig::GetDpiRange(uint32_t& min, uint32_t& max, uint32_t& step, IMouseProfile* p) const
{
    // The profile's own result is passed on; CMouseProfile fills all three references and returns
    // true.
    if (const IMouseProfile* t = Target(p))
        return t->GetDpiRange(min, max, step);
    m_levelStages.GetRange(min, max, step);
    return true;
}

void CMirtConfig::SetCurrentSeparateXY(bool separate, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetCurrentSeparateXY(separate);
    // The same flag that SetStageSeparateXY writes, so without a profile both getters report
    // whichever of the two setters ran last.
    m_levelSeparateXY = separate;
}

bool CMirtConfig::GetCurrentSeparateXY(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetCurrentSeparateXY() : m_levelSeparateXY;
}

void CMirtConfig::SetCurrentDpi(uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetCurrentDpi(dpi);
}

uint32_t CMirtConfig::GetCurrentDpi(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    // 0 stands for no profile here, but also for a CMouseProfile whose current DPI has not been
    // set yet.
    return t ? t->GetCurrentDpi() : 0;
}

void CMirtConfig::SetCurrentDpiX(uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetCurrentDpiX(dpi);
}

uint32_t CMirtConfig::GetCurrentDpiX(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetCurrentDpiX() : 0;
}

void CMirtConfig::SetCurrentDpiY(uint32_t dpi, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetCurrentDpiY(dpi);
}

uint32_t CMirtConfig::GetCurrentDpiY(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetCurrentDpiY() : 0;
}

// --- Assignments.

bool CMirtConfig::SetButtonAssignment(int button, const AssignmentRecord& rec, IMouseProfile* p)
{
    IMouseProfile* t = Target(p);
    // False either for no profile or for a profile that refuses the record, for example because
    // its function is not allowed on that button.
    return t && t->SetButtonAssignment(button, rec);
}

void CMirtConfig::GetButtonAssignment(AssignmentRecord& out, int button, IMouseProfile* p)
{
    // Both branches write out, so a record reused from an earlier call does not keep its old
    // contents when there is no profile.
    if (IMouseProfile* t = Target(p))
        t->GetButtonAssignment(out, button);
    else
        out = AssignmentRecord{};
}

bool CMirtConfig::HasClickButton(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t && t->HasClickButton();
}

bool CMirtConfig::SetKeyAssignment(int key, const AssignmentRecord& rec, IMouseProfile* p)
{
    // Key ids, not button ids: a thumb-keypad button is reached through the key that it sends in
    // the current keypad mode.
    IMouseProfile* t = Target(p);
    return t && t->SetKeyAssignment(key, rec);
}

void CMirtConfig::GetKeyAssignment(AssignmentRecord& out, int key, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->GetKeyAssignment(out, key);
    else
        out = AssignmentRecord{};
}

uint32_t CMirtConfig::GetKeyAssignmentCount(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetKeyAssignmentCount() : 0;
}

void CMirtConfig::SetKeysEnabled(bool on, IMouseProfile* p)
{
    // In CMouseProfile this flips a flag and erases nothing, so the key assignments are still
    // there when it is turned on again.
    if (IMouseProfile* t = Target(p))
        t->SetKeysEnabled(on);
}

bool CMirtConfig::GetKeysEnabled(IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t && t->GetKeysEnabled();
}

// --- Lights.

void CMirtConfig::SetLedOn(int light, bool on, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetLedOn(light, on);
}

bool CMirtConfig::GetLedOn(int light, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t && t->GetLedOn(light);
}

void CMirtConfig::SetLedColor(int light, COLORREF color, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetLedColor(light, color);
}

COLORREF CMirtConfig::GetLedColor(int light, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    // 0 is black as a COLORREF, so a caller cannot tell a missing profile from a black light by
    // the color alone.
    return t ? t->GetLedColor(light) : 0;
}

void CMirtConfig::SetLedEffect(int light, uint32_t effect, IMouseProfile* p)
{
    if (IMouseProfile* t = Target(p))
        t->SetLedEffect(light, effect);
}

uint32_t CMirtConfig::GetLedEffect(int light, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetLedEffect(light) : 0;
}

void CMirtConfig::SetLedBrightness(int light, uint32_t percent, IMouseProfile* p)
{
    // The percentage is handed on without a range check at this level.
    if (IMouseProfile* t = Target(p))
        t->SetLedBrightness(light, percent);
}

uint32_t CMirtConfig::GetLedBrightness(int light, IMouseProfile* p) const
{
    const IMouseProfile* t = Target(p);
    return t ? t->GetLedBrightness(light) : 0;
}
