#include "platform/timer.h"

namespace
{
const WindowClass kTimerClass{L"DGR_TIMER"};
}

// A window of its own ties each tick to its object; a timer procedure would need a process-wide table.
Timer::Timer(std::function<void()> tick)
    : window([tick = std::move(tick)](const Message& message) -> MessageResult {
          if (message.id != WM_TIMER)
              return std::nullopt;
          tick();
          return 0;
      })
{}

void Timer::Start(UINT milliseconds)
{
    if (IsRunning())
        return;
    window.Create(kTimerClass, {.parent = HWND_MESSAGE, .style = 0});
    SetTimer(window, 1, milliseconds, nullptr);
}
