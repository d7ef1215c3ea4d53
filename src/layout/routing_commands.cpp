/*
 * Hands out the control's routing options and reroutes all arrows as one undoable command.
 */
#include "layout/routing_commands.h"

#include "control/diagrex.h"
#include "links/arrow.h"

STDMETHODIMP CDiagrex::get_RoutingOptions(IRoutingOptions** result) { return Return(result, router.options); }

STDMETHODIMP CDiagrex::RouteAllArrows()
{
    return Command([&] {
        UndoRecord record = UndoRecorder().BeginModify();
        // The arrows go into the record before RouteEveryArrow() changes them, and the commit
        // comes after the last change.
        for (CArrow* arrow : items.arrows)
            record.AddItemWithAttachments(*arrow);

        RouteEveryArrow(*this);
        InvalidateAll();
        SetModified();
        record.Commit();
    });
}

void RouteEveryArrow(IDocument& document)
{
    for (const ItemRef& item : Snapshot(document.Items().ZOrder()))
        if (item && item->GetType() == ItemType::Arrow)
            static_cast<CArrow&>(*item).Route(nullptr, RouteWhen::Always);
}
