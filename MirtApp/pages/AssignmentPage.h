#pragma once
// CAssignmentPage: the assign-buttons and assign-keys pages: what each mouse button and thumb key does.
#include "MirtApp/pages/Page.h"

class CMacro;
class IMouseProfile;

class CAssignmentPage : public CPage {
public:
    using CPage::CPage;

    // Clean-up when a macro or profile goes away: every button and thumb key of every profile that names it (by
    // id, or by name ignoring case) gets its default assignment back, then the drop-downs are rebuilt. Call them
    // BEFORE deleting the macro or profile: they read its id and name.
    void ClearMacroAssignments(const CMacro& macro);
    void ClearProfileAssignments(const IMouseProfile& profile);
};
