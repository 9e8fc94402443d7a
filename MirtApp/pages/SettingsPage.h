#pragma once
// CSettingsPage: the adjust-performance and lighting-and-maintenance pages: sensitivity, acceleration,
// polling rate, lights, power saving and the battery.
#include "MirtApp/pages/Page.h"

class CSettingsPage : public CPage {
public:
    using CPage::CPage;
};
