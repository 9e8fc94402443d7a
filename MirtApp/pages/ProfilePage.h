#pragma once
// CProfilePage: the manage-profiles page and the current-profile strip: the profile list, activating,
// creating, renaming, copying, deleting, importing, exporting and linking profiles to applications.
#include "MirtApp/pages/Page.h"

class CProfilePage : public CPage {
public:
    using CPage::CPage;
};
