// devsimctl: drives the stand-in device service of this prefix from a shell, through its private control class.
// Exit status 0 on success; 1 when the service refused (a one-line message on stderr); 2 on a usage error.
#include "devsim/DevSimControl.h"
#include "platform/ComInitGuard.h"
#include "platform/ComPtr.h"
#include "platform/TaskMem.h"
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

// Run, ParseCharging and kEventKinds spell these words a second time, so a new command or event
// has to be added both there and here.
const wchar_t kHelp[] =
    L"usage: devsimctl <command> [arguments]\n"
    L"  attach wireless|dock|wired        attach a simulated model\n"
    L"  detach wireless|dock|wired        detach it\n"
    L"  press [model] <button-id>         press a button of the active profile (its record id)\n"
    L"  press [model] key <key-id>        press a keypad key of the active profile (its device key id)\n"
    L"  battery <level> [charging|full|discharging|none|<state>]\n"
    L"                                    set the wireless mouse's battery level and charging state\n"
    L"  ready <0|1>                       set the charging dock's readiness\n"
    L"  link-delay <ms>                   the dock's link comes up this long from now\n"
    L"  event [model] <kind> [args]       raise an event: dpi <x> <y> | profile [value] | launch <path> [kind] |\n"
    L"                                    record-started | record-stopped | record-completed <notRead> <keyId> |\n"
    L"                                    record-cancelled\n"
    L"  fail <method-or-feature> once|always|<n>|off\n"
    L"                                    inject failures (e.g. GetProfile, IPowerStatus, CreateInstance)\n"
    L"  clear-failures                    remove every injected failure\n"
    L"  apm on|off                        a test configuration: every model offers the adaptive-power stages\n"
    L"  dump                              print the whole state\n"
    L"  calls                             print the calls the programs made, oldest first\n"
    L"  clear-calls                       empty the call log\n"
    L"  reset                             back to the default state\n"
    L"  state-path                        print where the state is kept\n"
    L"  help                              this text\n"
    L"model: wireless|dock|wired (default: the first attached)\n";

int Usage(const std::wstring& message)
{
    fwprintf(stderr, L"devsimctl: %ls (see devsimctl help)\n", message.c_str());
    return kExitUsage;
}

// The numbers are the interface's model codes. An empty result need not be an error: TakeModel
// uses it to tell a model word from the next argument.
std::optional<DWORD> ParseModel(const std::wstring& word)
{
    if (word == L"wireless")
        return 0;
    if (word == L"dock")
        return 1;
    if (word == L"wired")
        return 2;
    return std::nullopt;
}

std::optional<DWORD> ParseNumber(const std::wstring& word)
{
    // wcstoul would turn an empty word into 0 with nothing left over, so it has to be refused
    // beforehand.
    if (word.empty())
        return std::nullopt;
    wchar_t* end = nullptr;
    // Base 0 reads 0x10 as 16 and 010 as 8. A word such as 12ab stops at the a and is refused; a
    // value above 32 bits comes back as 0xFFFFFFFF.
    const unsigned long value = wcstoul(word.c_str(), &end, 0);
    if (*end != L'\0' || word[0] == L'-')
        return std::nullopt;
    return static_cast<DWORD>(value);
}

std::optional<DWORD> ParseCharging(const std::wstring& word)
{
    if (word == L"discharging")
        return 0;
    if (word == L"charging" || word == L"full")
        return 1;  // full: still on the charger
    if (word == L"none")
        return 2;
    // Other states can be given as numbers, so 7 reaches the service as it is and shows how the
    // programs cope with a value outside the named ones.
    return ParseNumber(word);
}

struct EventKind {
    const wchar_t* name;
    DWORD kind;
};
constexpr EventKind kEventKinds[] = {
    {L"dpi", kSimEventDpi},
    {L"profile", kSimEventProfile},
    {L"launch", kSimEventApplication},
    {L"record-started", kSimEventRecordStarted},
    {L"record-stopped", kSimEventRecordStopped},
    {L"record-completed", kSimEventRecordCompleted},
    {L"record-cancelled", kSimEventRecordCancelled},
};

// One command line applied to one control object. The pointer is borrowed and not released here,
// so wmain's ComPtr must outlive the command. Run picks the method by the first word, and what it
// returns becomes the exit status of the process.
class CCommand {
public:
    CCommand(IDevSimControl* control, std::vector<std::wstring> args) : m_control(control), m_args(std::move(args)) {}

    int Run()
    {
        if (m_args.empty() || m_args[0] == L"help")
            return Help();
        const std::wstring& command = m_args[0];
        if (command == L"attach" || command == L"detach")
            return Attach(command == L"attach");
        if (command == L"press")
            return Press();
        if (command == L"battery")
            return Battery();
        // The first 1 is how many words must follow the command, the last 1 the largest value, so
        // ready 2 is a usage error.
        if (command == L"ready")
            return Number(
                1, [&](DWORD v) { return m_control->SetDockReady(v != 0); }, 1);
        if (command == L"link-delay")
            return Number(1, [&](DWORD v) { return m_control->SetLinkDelay(v); });
        if (command == L"event")
            return Event();
        if (command == L"fail")
            return Fail();
        if (command == L"clear-failures")
            return Check(m_args.size() == 1, m_control->ClearFailures());
        if (command == L"apm")
            return Apm();
        if (command == L"dump")
            return Print(&IDevSimControl::Dump);
        if (command == L"calls")
            return Print(&IDevSimControl::GetCalls);
        if (command == L"clear-calls")
            return Check(m_args.size() == 1, m_control->ClearCalls());
        if (command == L"reset")
            return Check(m_args.size() == 1, m_control->Reset());
        if (command == L"state-path")
            return Print(&IDevSimControl::GetStatePath);
        return Usage(L"unknown command '" + command + L"'");
    }

private:
    static int Help()
    {
        fputws(kHelp, stdout);
        return kExitOk;
    }

    // Turns the service's answer into an exit status. SUCCEEDED accepts S_FALSE as well as S_OK,
    // so both end in 0. Methods that have already validated their words pass true.
    int Check(bool argumentsOk, HRESULT hr)
    {
        if (!argumentsOk)
            return Usage(L"wrong arguments for '" + m_args[0] + L"'");
        if (SUCCEEDED(hr))
            return kExitOk;
        fwprintf(stderr, L"devsimctl: %ls failed (0x%08lX)\n", m_args[0].c_str(), static_cast<unsigned long>(hr));
        return kExitFailed;
    }

    int Attach(bool attached)
    {
        const auto model = m_args.size() == 2 ? ParseModel(m_args[1]) : std::nullopt;
        if (!model)
            return Usage(L"expected wireless, dock or wired");
        return Check(true, m_control->SetAttached(*model, attached));
    }

    // An optional model word at m_args[1]; returns the index of the next argument.
    size_t TakeModel(DWORD& model)
    {
        // Without a model word the service picks the first attached model. For press dock 3 the
        // next index is 2, for press 3 it is 1.
        model = kAnyAttachedModel;
        if (m_args.size() > 1 && ParseModel(m_args[1])) {
            model = *ParseModel(m_args[1]);
            return 2;
        }
        return 1;
    }

    int Press()
    {
        DWORD model;
        size_t i = TakeModel(model);
        const bool key = i < m_args.size() && m_args[i] == L"key";
        if (key)
            ++i;
        // The id must be the last word. press wired key 5 has four words: the model moves i to 2,
        // key moves it to 3, and 3 + 1 = 4 lets the 5 be read. press key leaves i at 2 with two
        // words, so m_args[2] is not touched.
        const auto id = i + 1 == m_args.size() ? ParseNumber(m_args[i]) : std::nullopt;
        if (!id)
            return Usage(L"expected a button id (or 'key' and a key id)");
        return Check(true, m_control->Press(model, key, *id));
    }

    int Battery()
    {
        const auto level = m_args.size() >= 2 ? ParseNumber(m_args[1]) : std::nullopt;
        // Without a state the mouse is discharging. More than three words also yield this 0, which
        // is why the size is tested again below.
        const auto state = m_args.size() == 3 ? ParseCharging(m_args[2]) : std::optional<DWORD>(0);
        if (!level || !state || m_args.size() > 3)
            return Usage(L"expected a level and an optional charging state");
        return Check(true, m_control->SetBattery(*level, *state));
    }

    template <class F>
    int Number(size_t count, F call, DWORD max = 0xFFFFFFFF)
    {
        const auto value = m_args.size() == count + 1 ? ParseNumber(m_args[1]) : std::nullopt;
        if (!value || *value > max)
            return Usage(L"expected a number for '" + m_args[0] + L"'");
        return Check(true, call(*value));
    }

    int Event()
    {
        DWORD model;
        const size_t i = TakeModel(model);
        if (i >= m_args.size())
            return Usage(L"expected an event kind");
        const EventKind* kind = nullptr;
        for (const EventKind& k : kEventKinds)
            if (m_args[i] == k.name)
                kind = &k;
        if (!kind)
            return Usage(L"unknown event kind '" + m_args[i] + L"'");
        // event dock dpi 800 1600 gives i = 2, so the kind is dpi and rest holds 800 and 1600.
        std::vector<std::wstring> rest(m_args.begin() + i + 1, m_args.end());
        DWORD a = 0, b = 0;
        std::wstring path;
        bool ok = true;
        // A missing or unreadable number clears ok and leaves out unchanged. Extra words go
        // unnoticed here, so the cases compare rest.size() as well.
        auto number = [&](size_t at, DWORD& out) {
            const auto v = at < rest.size() ? ParseNumber(rest[at]) : std::nullopt;
            ok = ok && v;
            if (v)
                out = *v;
        };
        switch (kind->kind) {
        case kSimEventDpi:
            number(0, a);
            number(1, b);
            ok = ok && rest.size() == 2;
            break;
        case kSimEventProfile:
            // The value may be left out and is then 0; calling number without a word would clear
            // ok.
            if (!rest.empty())
                number(0, a);
            ok = ok && rest.size() <= 1;
            break;
        case kSimEventApplication:
            // The kind is 1 unless a second word replaces it. The size is checked before rest[0]
            // is read, since launch alone leaves rest empty.
            a = 1;
            ok = !rest.empty() && rest.size() <= 2;
            if (ok)
                path = rest[0];
            if (rest.size() == 2)
                number(1, a);
            break;
        case kSimEventRecordCompleted:
            number(0, a);
            number(1, b);
            ok = ok && rest.size() == 2;
            break;
        default: ok = rest.empty(); break;
        }
        if (!ok)
            return Usage(L"wrong arguments for event " + std::wstring(kind->name));
        // A null path tells RaiseEvent that there is none; the kinds other than launch arrive here
        // with path still empty.
        return Check(true, m_control->RaiseEvent(model, kind->kind, a, b, path.empty() ? nullptr : path.c_str()));
    }

    int Apm()
    {
        const bool on = m_args.size() == 2 && m_args[1] == L"on";
        const bool off = m_args.size() == 2 && m_args[1] == L"off";
        if (!on && !off)
            return Usage(L"expected apm on or apm off");
        return Check(true, m_control->SetApmOffered(on));
    }

    int Fail()
    {
        if (m_args.size() != 3)
            return Usage(L"expected a method or feature and once|always|<n>|off");
        const std::wstring& how = m_args[2];
        std::optional<LONG> count;
        // The words become the interface's signed count. A typed number must lie between 1 and
        // 0x7FFFFFFE: a much larger one would turn negative as a LONG and so mean always, and
        // removing a rule has to be written as off.
        if (how == L"once")
            count = 1;
        else if (how == L"always")
            count = -1;
        else if (how == L"off")
            count = 0;
        else if (auto n = ParseNumber(how); n && *n > 0 && *n < 0x7FFFFFFF)
            count = static_cast<LONG>(*n);
        if (!count)
            return Usage(L"expected once, always, off or a count");
        return Check(true, m_control->SetFailure(m_args[1].c_str(), *count));
    }

    int Print(HRESULT (STDMETHODCALLTYPE IDevSimControl::*get)(LPWSTR*))
    {
        if (m_args.size() != 1)
            return Usage(L"'" + m_args[0] + L"' takes no arguments");
        CTaskMem<wchar_t> text;
        const HRESULT hr = (m_control->*get)(text.GetAddressOf());
        if (SUCCEEDED(hr) && text) {
            const std::wstring out = text.Get();
            fputws(out.c_str(), stdout);
            // A text without a final newline, such as the state path, gets one. An empty text
            // prints nothing, so calls stays silent when the log is empty.
            if (!out.empty() && out.back() != L'\n')
                fputws(L"\n", stdout);
        }
        return Check(true, hr);
    }

    IDevSimControl* m_control;
    std::vector<std::wstring> m_args;
};

// A damaged state file is never silently replaced: every command says where it was kept until it is dealt with.
void WarnAboutKeptAside(IDevSimControl* control)
{
    CTaskMem<wchar_t> text;
    if (FAILED(control->GetKeptAside(text.GetAddressOf())) || !text)
        return;
    std::wstring lines = text.Get();
    // For the text a, newline, b, newline, start goes 0, 2, 4 and stops at the length. A last line
    // without a newline takes the length as its end, which puts start past it and ends the loop
    // too.
    for (size_t start = 0, end; start < lines.size(); start = end + 1) {
        end = lines.find(L'\n', start);
        if (end == std::wstring::npos)
            end = lines.size();
        fwprintf(stderr, L"devsimctl: warning: a damaged state file was kept aside as %ls (the state started afresh)\n",
                 lines.substr(start, end - start).c_str());
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> args(argv + 1, argv + argc);
    // Handled before COM starts, so the help is available even when the service is not registered.
    // Giving no words prints the same text but counts as a usage error.
    if (args.empty() || args[0] == L"help") {
        fputws(kHelp, stdout);
        return args.empty() ? kExitUsage : kExitOk;
    }
    CComInitGuard com(COINIT_MULTITHREADED);
    // Declared after com and so destroyed before it: the interface is released while COM is still
    // initialised.
    ComPtr<IDevSimControl> control;
    // Loads the service DLL into this process. The call log lasts only while some process holds
    // its mapping, so the calls command can show earlier calls only if another process has kept it
    // open.
    const HRESULT hr = CoCreateInstance(CLSID_DevSimControl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDevSimControl),
                                        control.GetVoidAddress());
    if (FAILED(hr)) {
        fwprintf(stderr, L"devsimctl: the stand-in device service is not registered (0x%08lX)\n",
                 static_cast<unsigned long>(hr));
        return kExitFailed;
    }
    // The status is kept across the warning, which goes to stderr and changes neither the
    // command's output nor its exit status.
    const int result = CCommand(control.Get(), std::move(args)).Run();
    WarnAboutKeptAside(control.Get());
    return result;
}
