#pragma once
// CMacroPage: the manage-macros page: the macro list, recording, editing, previewing, creating,
// deleting, importing and exporting macros.
#include "MirtApp/pages/Page.h"

class CMacroPage : public CPage {
public:
    using CPage::CPage;
};
