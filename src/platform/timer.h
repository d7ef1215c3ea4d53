// Calls back at an interval, from the message loop of the thread that started it, until it is stopped or destroyed.
#pragma once

#include "platform/window.h"

class Timer
{
public:
    // `tick` may throw, and may destroy the timer.
    explicit Timer(std::function<void()> tick);

    // A timer that runs already keeps its pace.
    void Start(UINT milliseconds);
    void Stop() { window.Close(); }
    bool IsRunning() const { return window.Handle() != nullptr; }

private:
    Window window;
};
