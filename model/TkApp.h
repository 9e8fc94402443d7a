#pragma once
#include "model/ObjectId.h"
#include "platform/CString.h"

// An application that launch-program assignments refer to: its file name as the device stores it.
class CTkApp {
public:
    explicit CTkApp(const wchar_t* name) : m_name(name) {}

    CString m_name;
    ObjectId m_id;  // zero until the entry is created on the device
};
