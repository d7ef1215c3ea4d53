// Carries the control's events to the sinks of its _IDiagrexEvents connection point. Every sink is called, whatever the
// earlier ones answered; each gets arguments of its own, and all share the variables passed by reference.
#pragma once

#include "model/events.h"
#include "platform/connection_point.h"

class CProxy_IDiagrexEvents final : public DiagramEvents
{
public:
    CProxy_IDiagrexEvents(ConnectionPoint& sinks, const Settings& settings) : DiagramEvents(settings), sinks(sinks) {}

    bool HasSinks() const override { return sinks.HasSinks(); }

private:
    void Raise(EventId id, std::initializer_list<EventArgument> arguments) override;

    ConnectionPoint& sinks;
};
