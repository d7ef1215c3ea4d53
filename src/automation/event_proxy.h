// Carries the control's events to the sinks of its _IDiagrexEvents connection point. Every sink is called, whatever the
// earlier ones answered; each gets arguments of its own, and all share the variables passed by reference.
// Each sink sees the lists settled, even in the middle of a deletion of many items.
#pragma once

#include "model/events.h"
#include "model/item_lists.h"
#include "platform/connection_point.h"

class CProxy_IDiagrexEvents final : public DiagramEvents
{
public:
    CProxy_IDiagrexEvents(ConnectionPoint& sinks, const Settings& settings, ItemLists& items, ItemsByKind& selected)
        : DiagramEvents(settings), sinks(sinks), items(items), selected(selected)
    {}

    bool HasSinks() const override { return sinks.HasSinks(); }

private:
    void Raise(EventId id, std::initializer_list<EventArgument> arguments) override;

    ConnectionPoint& sinks;
    ItemLists& items;
    ItemsByKind& selected;
};
