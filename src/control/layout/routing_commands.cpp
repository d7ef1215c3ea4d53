// The control's members that route its arrows.
#include "control/diagrex.h"
#include "layout/route_every_arrow.h"
#include "links/arrow.h"

STDMETHODIMP CDiagrex::get_RoutingOptions(IRoutingOptions** result) { return Return(result, router.options); }

STDMETHODIMP CDiagrex::RouteAllArrows()
{
    return Command([&] {
        UndoRecord record = UndoRecorder().BeginModify();
        for (CArrow* arrow : items.arrows)
            record.AddItemWithAttachments(*arrow);

        RouteEveryArrow(*this);
        InvalidateAll();
        SetModified();
        record.Commit();
    });
}
