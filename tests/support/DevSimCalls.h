#pragma once
// The stand-in's call log as a test reads it: what the programs called on the "device", in order. Typical use:
//   CDevSimCalls calls(m_control.Get());
//   calls.Clear();
//   ... drive the program or the device layer ...
//   EXPECT_FALSE(calls.Called(L"IPollingRate::SetRate")) << calls.Narrow();
//   EXPECT_LT(calls.IndexOf(L"IProfileManager::CreateProfile"), calls.IndexOf(L"IDeviceProfile::SetName"));
// A line reads "<model> <Interface::Method>(<arguments>) = <result>", e.g.
//   "wireless IDpiSettings::SetCurrentStage(profile 0, 3) = 0x00000000"; 0x00000001 marks a write that changed
// nothing. Header only, so any test program can use it with the stand-in's control interface.
#include "devsim/DevSimControl.h"
#include <objbase.h>

#include <string>
#include <string_view>
#include <vector>

class CDevSimCalls {
public:
    explicit CDevSimCalls(IDevSimControl* control) : m_control(control) {}

    void Clear() const { m_control->ClearCalls(); }

    // The whole log, one call per line; empty when it cannot be read.
    std::wstring Text() const
    {
        LPWSTR text = nullptr;
        if (FAILED(m_control->GetCalls(&text)) || !text)
            return {};
        std::wstring copy = text;
        CoTaskMemFree(text);
        return copy;
    }
    // The log as 8-bit text, for a failing assertion's message.
    std::string Narrow() const
    {
        const std::wstring text = Text();
        std::string out;
        for (wchar_t c : text)
            out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }

    std::vector<std::wstring> Lines() const
    {
        std::vector<std::wstring> lines;
        const std::wstring text = Text();
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find(L'\n', start);
            if (end == std::wstring::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    // The lines of calls of one method ("IPollingRate::SetRate", or just "SetRate" for any interface's).
    std::vector<std::wstring> CallsOf(std::wstring_view method) const
    {
        std::vector<std::wstring> found;
        for (const std::wstring& line : Lines())
            if (IsCallOf(line, method))
                found.push_back(line);
        return found;
    }
    bool Called(std::wstring_view method) const { return !CallsOf(method).empty(); }
    size_t Count(std::wstring_view method) const { return CallsOf(method).size(); }
    // The position of the first call of the method in the log, or -1.
    int IndexOf(std::wstring_view method) const
    {
        const std::vector<std::wstring> lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (IsCallOf(lines[i], method))
                return static_cast<int>(i);
        return -1;
    }

    // True when the line is a call of the method: "<model> [Interface::]Method(".
    static bool IsCallOf(std::wstring_view line, std::wstring_view method)
    {
        const size_t open = line.find(L'(');
        const size_t space = line.find(L' ');
        if (open == std::wstring_view::npos || space == std::wstring_view::npos || space > open)
            return false;
        const std::wstring_view called = line.substr(space + 1, open - space - 1);
        if (called == method)
            return true;
        return called.size() > method.size() + 2 && called.substr(called.size() - method.size()) == method &&
               called.substr(called.size() - method.size() - 2, 2) == L"::";
    }

private:
    IDevSimControl* m_control;
};
