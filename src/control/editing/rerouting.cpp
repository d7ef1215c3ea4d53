// Which arrows find a new way after a node was created, moved or resized.
#include "control/diagrex.h"
#include "links/arrow.h"
#include "model/node.h"

// Routes arrows anew around an item that has changed, and repaints what they covered before and
// after. RerouteArrowsNearItem gathers the arrows with AutoRoute as weak references, since routing
// one may end another, and tests each just before its turn. NeedsRerouting is the stricter test,
// which looks for a node lying across the arrow.
void CDiagrex::RerouteArrowsNearItem(CChartObject& item)
{
    const bool isNode = item.IsBoxOrTable();
    if (isNode && !static_cast<Node&>(item).Obstacle)
        return;

    const Rect itemBounds = item.GetRotatedBoundingRect();
    // Without raWhenModified, a node's change reroutes only arrows that a node really crosses.
    // Otherwise overlapping bounds are enough.
    const bool byCollision = isNode && !(router.options->TriggerRerouting & raWhenModified);
    std::vector<WeakRef<CArrow>> candidates;
    for (CArrow* arrow : items.arrows)
        if (arrow->AutoRoute)
            candidates.push_back(arrow);

    Rect area = itemBounds;
    for (const auto& arrow : candidates)
    {
        if (!arrow || !(byCollision ? NeedsRerouting(*arrow) : RectsIntersect(arrow->GetBoundingRect(), itemBounds)))
            continue;
        // The old course is added before Route replaces it.
        area = UnionRects(area, arrow->GetRepaintRect(Dependants::Include));
        arrow->Route(undoHistory.GetModifyActionInProgress());
        if (arrow)
            area = UnionRects(area, arrow->GetRepaintRect(Dependants::Include));
    }
    InvalidateDocRect(area);
}

bool CDiagrex::NeedsRerouting(const CArrow& arrow)
{
    const ERerouteArrow trigger = router.options->TriggerRerouting;
    if (trigger & raWhenModified)
        return true;
    if (!(trigger & raWhenIntersectNode))
        return false;

    const Rect arrowBounds = arrow.GetBoundingRect();
    // The arrow's own end nodes are left out, as it meets them anyway. The cheap comparison of
    // bounds spares most nodes the exact test.
    return std::ranges::any_of(items.ZOrder(), [&](const CChartObject* item) {
        return item->IsBoxOrTable() && item != &arrow.GetOriginNode() && item != &arrow.GetDestinationNode() &&
               RectsIntersect(item->GetRotatedBoundingRect(), arrowBounds) &&
               arrow.IntersectsNode(static_cast<const Node&>(*item));
    });
}
