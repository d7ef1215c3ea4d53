/*
 * Turns a press of the left button into a MouseDrag, and picks the cursor that announces it. A
 * press goes through a fixed order of tests: the Ctrl key, a handle of the multiple selection, an
 * arrow to split, a handle of the active item, and at last a new item that depends on the mode.
 * The cursor is found from the same handles and the same test for an arrow's origin, so a change
 * to one side usually needs its match on the other. A hit test may ask the host, which can remove
 * items, so items are held by weak references and looked at again afterwards.
 */
#include "editing/behavior.h"

#include "editing/editing_commands.h"
#include "editing/highlights.h"
#include "editing/input_window.h"
#include "editing/mouse_drag.h"
#include "geometry/units.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/document.h"
#include "model/dummy_node.h"
#include "model/events.h"
#include "model/selection.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
constexpr long kPerpendicularCorner = 1;

bool DrawsArrows(EBehavior mode) { return mode == bhCreateArrow || mode == bhDiagrex || mode == bhTableRelations; }

std::unique_ptr<CChartObject> NewRubberBand(IDocument& document)
{
    return std::make_unique<CSelection>(document, CSelection::Origin::RubberBand);
}

// Only the default that belongs to the chosen style is handed to the box. For any other style the
// box stays as its constructor made it.
std::unique_ptr<CChartObject> NewBox(IDocument& document)
{
    const Settings& settings = document.GetSettings();
    auto box = std::make_unique<CBox>(document);
    if (settings.BoxStyle == bsPolygon)
        box->SetPolyShape(settings.PolyShape);
    else if (settings.BoxStyle == bsLibShape)
        box->SetLibShape(settings.DefLibShapeLibrary, settings.DefLibShapeIndex);
    else if (settings.BoxStyle == bsAxControl)
        box->SetAxControlId(settings.AxControlId);
    return box;
}

// On a rotated node the resize cursor follows the direction from the centre, in sectors of 45 degrees.
EMouseCursor ResizeCursorTowards(Point center, Point point)
{
    constexpr EMouseCursor kClockwise[] = {mcHorzResize, mcMainDgnlResize, mcVertResize, mcSecDgnlResize};
    const long clockwise = Truncate(360 - LineAngle(center, point).angle);
    // Adding 22, about half a sector, rounds to the nearest sector. 30 degrees gives 52 / 45 = 1,
    // a diagonal. 90 and 270 give 2 and 6, which both leave 2 after the division by four, so
    // opposite directions share a cursor.
    return kClockwise[(clockwise + 22) / 45 % std::size(kClockwise)];
}

EMouseCursor HandleCursor(const CChartObject& item, long handle, Point point)
{
    // Indexed by handle number: 0 to 3 resize diagonally, 4 to 7 along one axis. It must follow
    // the numbers that the nodes' hit test returns.
    constexpr EMouseCursor kByHandle[] = {mcMainDgnlResize, mcSecDgnlResize, mcMainDgnlResize, mcSecDgnlResize,
                                          mcVertResize,     mcHorzResize,    mcVertResize,     mcHorzResize};
    if (item.IsNode() && handle == kRotationHandle)
        return mcRotateShape;
    // A host that draws the handles itself may answer any number.
    if (!item.IsNode() || handle < 0 || handle >= std::ssize(kByHandle))
        return mcModify;
    // The cast holds because anything that is not a node has returned above.
    if (static_cast<const Node&>(item).GetRotationAngle() != 0)
        return ResizeCursorTowards(item.GetBoundingRect().Center(), point);
    return kByHandle[handle];
}

// The test may ask the host, so it takes a weak reference: there is a handle only if the item is still there.
std::optional<long> HandleAt(const ItemRef& item, Point point)
{
    if (!item)
        return std::nullopt;
    const Pin pin(*item);
    const auto handle = item->HitTestHandles(point);
    return pin ? handle : std::nullopt;
}
}  // namespace

void CBehavior::Select(EBehavior value)
{
    if (value >= bhModify && value <= bhDrawLines)
        mode = value;
}

std::shared_ptr<MouseDrag> CBehavior::OnMouseDown(Point point, bool controlKeyDown)
{
    if (controlKeyDown)
        return std::make_shared<MouseDrag>(editing, NewRubberBand(editing.document));
    // Comes before the other tests, so that where handles overlap, those of the multiple selection
    // win.
    if (auto move = ModifyByHandle(editing.document.GetMultiSelection(), point))
        return move;
    if (auto split = SplitArrowAt(point))
        return split;
    // Makes a hovered item active before the next test, so that one press on its handle both
    // selects and modifies it.
    ActivateHoverItemAt(point);
    if (auto modification = ModifyByHandle(editing.document.GetActiveItem(), point))
        return modification;
    return std::make_shared<MouseDrag>(editing, NewItemAt(point));
}

// Gives null for no item, for a locked or hidden one, and where no handle is hit, so that the
// caller goes on to its next test. A handle also proves that the item outlived the hit test, which
// is why `*item` may be used.
std::shared_ptr<MouseDrag> CBehavior::ModifyByHandle(CChartObject* item, Point point) const
{
    const auto handle = item && !item->IsLockedOrHidden() ? HandleAt(item, point) : std::nullopt;
    return handle ? std::make_shared<MouseDrag>(editing, *item, *handle, acModify) : nullptr;
}

std::shared_ptr<MouseDrag> CBehavior::SplitArrowAt(Point point) const
{
    const Settings& settings = editing.document.GetSettings();
    if (!settings.ArrowsSplittable)
        return nullptr;
    const long tolerance = Truncate(HitTestTolerance(settings.MeasureUnit));
    const WeakRef<CArrow> arrow = editing.commands.FindNearestArrow(point, tolerance, LockedOrHidden::Skip);
    // Only the active or the hovered arrow can be split. Any other arrow near the point leaves the
    // press to the later tests.
    if (!arrow || (editing.document.GetActiveItem() != arrow.Get() && editing.highlights.hovered != arrow.Get()))
        return nullptr;

    const auto handle = HandleAt(arrow, point);
    // Tested again, because the hit test above may have asked the host and the arrow may be gone.
    if (!arrow || !arrow->IsSplittable())
        return nullptr;
    // Without a handle, DistanceToPoint fills in the segment for the point. With a handle that is
    // allowed, it stays 0.
    int segment = 0;
    if (!handle)
        arrow->DistanceToPoint(point, &segment);
    // The only corner of a perpendicular arrow cannot move without new segments.
    else if (arrow->Style != asPerpendicular || arrow->Segments != 2 || handle != kPerpendicularCorner)
        return nullptr;
    return std::make_shared<MouseDrag>(editing, *arrow, segment, acSplit);
}

void CBehavior::ActivateHoverItemAt(Point point)
{
    // A copy, since the highlight is cleared before the item is made active.
    const ItemRef hovered = editing.highlights.hovered;
    if (!HandleAt(hovered, point))
        return;
    editing.highlights.hovered = {};
    editing.document.Selection().SetActiveItem(hovered.Get());
    editing.document.Events().SelectionChanged();
}

std::unique_ptr<CChartObject> CBehavior::NewItemAt(Point point) const
{
    // An origin for an arrow goes before the mode's own item. In bhDiagrex a press on a node that
    // accepts links starts an arrow, and elsewhere a box; bhTableRelations does the same with a
    // table.
    if (Node* origin = ArrowOriginAt(point))
        return std::make_unique<CArrow>(editing.document, origin);
    switch (mode)
    {
    case bhDiagrex:
    case bhCreateBox: return NewBox(editing.document);
    case bhTableRelations:
    case bhCreateTable: return std::make_unique<CTable>(editing.document);
    case bhDrawLines: return std::make_unique<DecorationLine>(editing.document);
    case bhCreateArrow:
        // Reached when no node here can be the origin. A node that refuses links still blocks the
        // unconnected arrow, and the press falls through to a rubber band.
        if (editing.document.GetSettings().AllowUnconnectedArrows && !editing.document.GetNodeAt(point))
            return std::make_unique<CArrow>(editing.document, &editing.document.GetDummyNode());
        [[fallthrough]];
    default: return NewRubberBand(editing.document);
    }
}

Node* CBehavior::ArrowOriginAt(Point point) const
{
    Node* node = DrawsArrows(mode) ? editing.document.GetNodeAt(point) : nullptr;
    // A node that refuses an outgoing link counts as no origin, both for the press and for the
    // cursor.
    return node && node->CanLink(ArrowEnd::Origin, LinkFlags::Consult) ? node : nullptr;
}

void CBehavior::SetCursorForPoint(Point point)
{
    currentCursor = CursorAt(point);
    editing.window.SetCursor(currentCursor);
}

EMouseCursor CBehavior::CursorAt(Point point) const
{
    // The first item with a handle at the point decides, in the order multiple selection, active
    // item, hovered item.
    for (const ItemRef& item : {ItemRef(editing.document.GetMultiSelection()),
                                ItemRef(editing.document.GetActiveItem()), editing.highlights.hovered})
        if (const auto handle = HandleAt(item, point))
            return HandleCursor(*item, *handle, point);

    const Node* origin = ArrowOriginAt(point);
    // Over a node's interactor the plain pointer stays, even where an arrow could begin.
    return mode == bhDrawLines || (origin && !origin->InteractorHitTest(point)) ? mcArrowStart : mcPointer;
}
