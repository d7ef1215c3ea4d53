// An arrow's life, its heads, and its part in expanding and collapsing.
#include "links/arrow.h"

#include "links/crossings.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/link.h"
#include "model/settings.h"

CArrow::CArrow(IDocument& document, Node* startNode) : CChartObject(document), StartNode(startNode)
{
    const Settings& defaults = GetSettings();
    FrameColor = defaults.ArrowColor;
    FillColor = defaults.ArrowFillColor;
    FillColorAlpha = defaults.ArrowFillColorAlpha;
    PenStyle = defaults.PenStyle;
    PenWidth = defaults.PenWidth;
    SelStyle = defaults.ArrowSelStyle;

    Style = defaults.ArrowStyle;
    PrpStartOrientation = defaults.PrpArrowStartOrnt;
    Dynamic = defaults.DynamicArrows;
    AutoRoute = defaults.RouteArrows;
    SnapToNodeBorder = defaults.ArrowsSnapToNodeBorders;
    AllowMoveStart = AllowMoveEnd = defaults.ArrowEndsMovable;

    ArrowHead = defaults.ArrowHead;
    ArrowBase = defaults.ArrowBase;
    IntermArrowHead = defaults.IntermArrowHead;
    ArrowHeadSize = defaults.ArrowHeadSize;
    ArrowBaseSize = defaults.ArrowBaseSize;
    IntermHeadSize = defaults.IntermHeadSize;

    TextColor = defaults.TextColor;
    TextStyle = defaults.ArrowTextStyle;
    SetText(defaults.ArrowText);

    // ReleaseLinks puts the free ends at the first and last point, so the points must exist before
    // it runs.
    ResizePoints(defaults.ArrowSegments);
    ReleaseLinks();
}

CArrow::CArrow(const CArrow& source)
    : CChartObject(source), Points(source.Points), Style(source.Style), Segments(source.Segments),
      PrpStartOrientation(source.PrpStartOrientation), PrpHorzFirst(source.PrpHorzFirst), Dynamic(source.Dynamic),
      AutoRoute(source.AutoRoute), Rigid(source.Rigid), SnapToNodeBorder(source.SnapToNodeBorder),
      AllowMoveStart(source.AllowMoveStart), AllowMoveEnd(source.AllowMoveEnd), SelStyle(source.SelStyle),
      ArrowHead(source.ArrowHead), ArrowBase(source.ArrowBase), IntermArrowHead(source.IntermArrowHead),
      ArrowHeadSize(source.ArrowHeadSize), ArrowBaseSize(source.ArrowBaseSize), IntermHeadSize(source.IntermHeadSize),
      Text(source.Text), TextColor(source.TextColor), TextStyle(source.TextStyle), LabelSegment(source.LabelSegment),
      LabelOffset(source.LabelOffset), LabelSize(source.LabelSize)
{
    FrameColor = source.FrameColor;
    FillColor = source.FillColor;
    PenStyle = source.PenStyle;
    PenWidth = source.PenWidth;

    // The links of a copy start out null, so this creates two new free ends at the copied first
    // and last points. The anchors are not copied either and stay kNoAnchor, as a free end has no
    // node to supply them.
    ReleaseLinks();
    FinishChange();
}

CArrow::~CArrow() = default;

void CArrow::Unhook() noexcept
{
    for (ArrowEnd end : kEnds)
        GetLink(end).RemoveFromNode();
    // Uses the extent last reported rather than the present bounds, because that is the area where
    // other arrows have reckoned with this one.
    document.Crossings().Invalidate(crossingExtent);
    CChartObject::Unhook();
}

void CArrow::InvalidateCrossings()
{
    document.Items().NoteExtentChange(*this);
    CrossingCache& crossings = document.Crossings();
    // Stores the new extent and keeps the old one, since the arrow may have left crossings in one
    // area and made them in the other. This happens before the early return below, so the extent
    // is up to date even while crossings are drawn straight.
    const Rect former = std::exchange(crossingExtent, GetBoundingRect());
    if (GetSettings().ArrowCrossings == acStraight)
        return crossings.InvalidateAll();

    crossings.Invalidate(former);
    crossings.Invalidate(crossingExtent);
    if (modifying)
        document.MarkViewChanged();
}

void CArrow::SetArrowHead(EArrowHead kind)
{
    // The head is fitted to the line from the last point but one to the last. It must be fitted
    // again whenever these points, the kind or the size change; SetArrowHeadSize does so by
    // setting the present kind once more.
    ArrowHead = kind;
    HeadArrowShape.FitToSegment(ArrowHead, ArrowHeadSize, NextPoint(ArrowEnd::Destination), Points.back());
}

void CArrow::SetArrowHeadSize(short size)
{
    ArrowHeadSize = size;
    SetArrowHead(ArrowHead);
}

void CArrow::SetArrowBase(EArrowHead kind)
{
    ArrowBase = kind;
    // The base points the other way, from the second point to the first, so the arrow needs at
    // least two points here.
    BaseArrowShape.FitToSegment(ArrowBase, ArrowBaseSize, Points[1], Points[0]);
}

void CArrow::SetArrowBaseSize(short size)
{
    ArrowBaseSize = size;
    SetArrowBase(ArrowBase);
}

void CArrow::UpdateArrowHeads()
{
    // With the points (0, 0), (50, 0), (50, 0) the last two coincide and give no direction, so the
    // head below is fitted from (0, 0) to (50, 0) instead.
    SetArrowBase(ArrowBase);

    // The last segment of a straight perpendicular arrow has no length.
    if (Points.size() > 2 && NextPoint(ArrowEnd::Destination) == Points.back())
        HeadArrowShape.FitToSegment(ArrowHead, ArrowHeadSize, Points[Points.size() - 3], Points.back());
    else
        SetArrowHead(ArrowHead);
}

ArrowHeadShape* CArrow::GetHeadDefinition(long index)
{
    return index == 0 ? &HeadArrowShape : index == 1 ? &BaseArrowShape : nullptr;
}

Node* CArrow::Reveal(ArrowEnd toward)
{
    // An arrow that is already visible answers null, so a walk around a ring of nodes ends where
    // it meets an arrow it has already revealed. A loop answers null too, as it only leads back to
    // the same node.
    if (!hidden)
        return nullptr;

    // Noted before the flag changes, while the arrow still has the state that undo is to bring
    // back.
    document.UndoRecorder().NoteVisibilityChange(*this);
    hidden = false;
    InvalidateCrossings();
    return Reflexive ? nullptr : &GetNode(toward);
}

Node* CArrow::Hide(ArrowEnd toward)
{
    if (hidden)
        return nullptr;

    // Consulted after the arrow has left the selection: if it did not survive that, the walk stops
    // with null instead of following its links.
    const Pin alive(*this);
    document.UndoRecorder().NoteVisibilityChange(*this);
    hidden = true;
    InvalidateCrossings();
    document.RemoveItemFromSelection(*this);
    return Reflexive || !alive ? nullptr : &GetNode(toward);
}
