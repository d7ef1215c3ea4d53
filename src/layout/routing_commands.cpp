// The control's members that route all arrows at once.
#include "control/diagrex.h"
#include "links/arrow.h"

STDMETHODIMP CDiagrex::get_RoutingOptions(IRoutingOptions** result) { return Return(result, router.options); }

STDMETHODIMP CDiagrex::RouteAllArrows()
{
    return Command([&] {
        UndoRecord record = UndoRecorder().BeginModify();
        for (CArrow* arrow : items.arrows)
            record.AddItemWithAttachments(*arrow);

        RouteEveryArrow();
        InvalidateAll();
        SetModified();
        record.Commit();
    });
}

void CDiagrex::RouteEveryArrow()
{
    for (const ItemRef& item : Snapshot(items.ZOrder()))
        if (item && item->GetType() == ItemType::Arrow)
            static_cast<CArrow&>(*item).Route(nullptr, RouteWhen::Always);
}
