// A move or a visit reaches through groups and containers to any depth, as a host or a file may nest them. A step
// that would go one level deeper does not recurse: the outermost walk of the thread runs it from a work list, exactly
// when a plain recursion would have. The steps that one step asks for come right after it, in the order asked, and
// before those that were already waiting. So whatever a step asks for last, after its deeper steps, runs once they and
// all that they asked for are done.
#pragma once

#include "platform/scope.h"

#include <functional>
#include <utility>
#include <vector>

class GroupWalk
{
public:
    using Step = std::function<void()>;

    // Runs the step, and all that it asks for, at once when no walk runs; else after the running step.
    static void Run(Step step)
    {
        if (current)
            return current->asked.push_back(std::move(step));
        GroupWalk walk;
        const ScopedValue<GroupWalk*> running(current, &walk);
        walk.Drain(std::move(step));
    }

    // A sink that runs in the middle of a step starts walks of its own, which end before it returns.
    class [[nodiscard]] Pause
    {
    public:
        Pause() : paused(std::exchange(current, nullptr)) {}
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        ~Pause() { current = paused; }

    private:
        GroupWalk* const paused;
    };

private:
    void Drain(Step first)
    {
        waiting.push_back(std::move(first));
        while (!waiting.empty())
        {
            const Step step = std::move(waiting.back());
            waiting.pop_back();
            step();
            for (auto next = asked.rbegin(); next != asked.rend(); ++next)
                waiting.push_back(std::move(*next));
            asked.clear();
        }
    }

    std::vector<Step> waiting;  // the next one last
    std::vector<Step> asked;    // by the running step

    // For the thread, as the stack is: a sink may start a walk in another control.
    static inline thread_local GroupWalk* current = nullptr;
};
