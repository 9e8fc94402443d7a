#pragma once
// CAssignmentPage: the assign-buttons and assign-keys pages: what each mouse button and thumb key does.
#include "MirtApp/pages/Page.h"

class CAssignmentPage : public CPage {
public:
    using CPage::CPage;
};
