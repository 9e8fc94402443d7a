/*
 * Puts up warning popups for profile operations. The two refusal tests ask the configuration
 * first, show their popup when the operation must not go on, and then return true so that the
 * caller stops; otherwise they return false without opening a window.
 */
#include "MirtApp/pages/ProfileWarnings.h"

#include "MirtApp/pages/PageHost.h"
#include "MirtApp/popups/MirtWarningDlg.h"
#include "gui/LangTable.h"
#include "gui/LanguageTables.h"
#include "model/IMouseConfig.h"

INT_PTR CProfileWarnings::ShowHeaded(const wchar_t* layoutFile, const wchar_t* headingKey)
{
    CMirtWarningDlg popup(&m_host.Window(), layoutFile);
    // The key doubles as the fallback, so a missing translation shows the key itself.
    popup.SetMessage(TranslateOr(g_pLangTable, headingKey, headingKey));
    return popup.DoModal();
}

INT_PTR CProfileWarnings::ShowNamed(const wchar_t* layoutFile, const CString& name)
{
    CString message = L": ";
    message += name;
    return m_host.ShowWarning(layoutFile, message);
}

bool CProfileWarnings::RefusedAtLimit(const wchar_t* headingKey)
{
    if (m_host.Config().GetProfileCount() < IMouseConfig::kMaxProfiles)
        return false;
    (void)ShowHeaded(L"ProfileLimitReachedPopup.xml", headingKey);
    return true;
}

bool CProfileWarnings::RefusedAsDuplicate(const CString& name)
{
    IMouseProfile* same = m_host.Config().FindProfileByExactName(name);
    if (same == nullptr)
        return false;
    (void)ShowNamed(L"DuplicateProfileWarningPopup.xml", same->GetName());
    return true;
}
