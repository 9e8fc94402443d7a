// Drives windows from inside whatever modal loop the call under test runs: the steps of a script run one per tick
// of a thread timer, on the test thread, so also inside the loop of a popup or list that an earlier step (or the
// call under test) opened. One mechanism for every such test, so that a fix to it reaches them all.
#pragma once

#include <windows.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// How a script runs (CStepScript::Options).
struct StepScriptOptions {
    UINT intervalMs = 100;
    // No step runs while this is false (the window every step acts on is not up yet); empty: always ready.
    std::function<bool()> ready;
    // A step waiting longer than this gives the script up; 0: a step may wait for ever.
    DWORD patienceMs = 0;
    // After the last step: something is still up that would keep the caller's modal loop waiting (given up
    // after the same patience).
    std::function<bool()> leftOpen;
    // Ends what is still open when the script gives up, as a user would, so that the test goes on.
    std::function<void()> giveUp;
};

class CStepScript {
public:
    // A step that returns bool waits for something: false runs it again at the next tick, and ticks that arrive
    // while it runs (it pumps messages, say) run nothing, so it is neither run twice nor overtaken. A step that
    // returns nothing cannot wait: it runs once, and the steps after it may run inside a modal loop it opens.
    class Step {
    public:
        template <class Action>
        Step(Action action)  // NOLINT(google-explicit-constructor): steps are written as plain lambdas
        {
            if constexpr (std::is_void_v<std::invoke_result_t<Action&>>) {
                m_action = [action]() mutable {
                    action();
                    return true;
                };
                m_once = true;
            } else {
                m_action = std::move(action);
            }
        }
        bool operator()() { return m_action(); }
        bool Once() const { return m_once; }

    private:
        std::function<bool()> m_action;
        bool m_once = false;
    };

    using Options = StepScriptOptions;

    // Starts the ticks; the script stops with its destruction. While it lives, a script made before it waits.
    explicit CStepScript(std::vector<Step> steps, Options options = {});
    ~CStepScript();
    CStepScript(const CStepScript&) = delete;
    CStepScript& operator=(const CStepScript&) = delete;

    // Pumps this thread's messages until every step ran or the script gave up; a script not finished after
    // timeoutMs gives up (checked at the ticks, so also inside a modal loop). True when every step ran.
    bool Run(DWORD timeoutMs = 20000);
    bool Finished() const { return m_next >= m_steps.size(); }
    bool GaveUp() const { return m_gaveUp; }
    // How many steps have run to their end.
    size_t StepsDone() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();
    void GiveUp();
    bool Waited(DWORD since) const;

    std::vector<Step> m_steps;
    Options m_options;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    bool m_inStep = false;
    bool m_gaveUp = false;
    DWORD m_waitingSince = 0;
    DWORD m_deadline = 0;
    bool m_hasDeadline = false;
    CStepScript* m_outer = nullptr;
    static CStepScript* s_current;
};
