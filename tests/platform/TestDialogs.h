#pragma once
// Resource ids of the dialog templates and strings the platform tests use.
#define IDD_TEST 100
#define IDC_EDIT 1001
#define IDC_OWNERDRAW 1002
#define IDC_PLAIN 1003
#define IDS_GREETING 200
#define IDS_TIPPED_CHILD 300
