/*
 * Reroutes each arrow of a document in z-order, walking a snapshot and skipping references that
 * are empty.
 */
#include "layout/route_every_arrow.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/item_lists.h"

void RouteEveryArrow(IDocument& document)
{
    for (const ItemRef& item : Snapshot(document.Items().ZOrder()))
        if (item && item->GetType() == ItemType::Arrow)
            static_cast<CArrow&>(*item).Route(nullptr, RouteWhen::Always);
}
