// Shared by the edit and keyboard-key tests: a parent window that logs the notifications it receives.
#pragma once

#include <windows.h>

#include <vector>

#include "LayoutTestSupport.h"

struct LoggedMessage {
    UINT message;
    WPARAM wp;
    LPARAM lp;
};

// Logs every message from WM_USER up and every WM_COMMAND, in order; handles them all.
class CNotifyLog : public CTestParent {
public:
    std::vector<LoggedMessage> m_log;

    size_t Count(UINT message) const
    {
        size_t count = 0;
        for (const LoggedMessage& entry : m_log)
            count += entry.message == message ? 1 : 0;
        return count;
    }

protected:
    bool OnUserMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override
    {
        m_log.push_back({msg, wp, lp});
        result = 0;
        return true;
    }
    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        m_log.push_back({WM_COMMAND, wp, lp});
        return TRUE;
    }
};
