// What the assignment drop-downs and the profile preview show beside a record's function: the key with its
// modifiers, or the name of the macro or profile the record names.
#pragma once

#include "model/IMouseConfig.h"
#include "platform/CString.h"

// "Shift", "Ctrl", "Alt" as the record holds them, in that order, then the key's name when there is a scan code,
// all joined by "+" (Shift+Ctrl+A; Alt alone is "Alt").
CString AssignmentKeyText(const AssignmentKey& key);

// Functions 0 and 5: the key text; 6 and 21: the name of the macro or profile with the record's id; 7 and 22: the
// name of the macro or profile found by the record's name; empty otherwise and when nothing is found.
CString AssignmentDetail(const AssignmentRecord& record, const IMouseConfig& config);
