/*
 * Lets a host read and change an arrow of the diagram through COM. Many properties just name a
 * field or a setter of CArrow together with the Notify value that suits the change. Those that
 * affect the course of the arrow do more: they first refuse what the arrow cannot take, then make
 * the change inside Change, where Reshape sets the segments and RouteIfAutomatic may replace the
 * path. Nodes from the host pass through NodeFromHost before an end is moved. The wrapper class is
 * local to these functions, and MakeArrowWrapper hands it out as a plain IDispatch.
 */
#include "automation/item_wrapper.h"
#include "links/arrow.h"
#include "links/arrowhead.h"
#include "model/node.h"
#include "model/settings.h"

namespace
{
// With fewer, a polyline from a node to itself would have no loop.
constexpr long kFewestLoopSegments = 3;
// put_Style raises a smaller count to this, while put_Segments refuses it.
constexpr long kFewestPerpendicularSegments = 2;

// For a polyline from a node to itself, 2 segments give true and 3 give false; a perpendicular
// arrow gives false for either.
bool CollapsesLoop(const CArrow& arrow, EArrowStyle style, long segments)
{
    return arrow.Reflexive && style == asPolyline && segments < kFewestLoopSegments;
}

// The count is stored in any case, but points are laid out anew only for an arrow that is both
// created and alive.
void Reshape(CArrow& arrow, long segments)
{
    arrow.SetSegmentCount(segments);
    if (arrow.created && arrow.IsAlive())
        arrow.ResetPoints(ancKeep);
}

// AutoRoute is not tested here: RouteWhen::AutoRoute leaves that to Route, and put_AutoRoute calls
// this for on and off alike. While a document loads, no route is started from here.
void RouteIfAutomatic(CArrow& arrow)
{
    if (arrow.IsAlive() && !arrow.GetSettings().NowLoading)
        arrow.Route(arrow.GetOpenUndoAction(), RouteWhen::AutoRoute);
}

// The first test must stay first, because the last line takes whatever is not a box for a table.
EActiveItem KindOf(const Node& node)
{
    if (!node.IsBoxOrTable())
        return aiNone;
    return node.GetType() == ItemType::Box ? aiBox : aiTable;
}

// Looks the object up with the arrow's own document. Require has to stop a null, as the next line
// dereferences it and the callers use the reference without a check of their own.
Node& NodeFromHost(CArrow& arrow, IDispatch* object)
{
    Node* const node = ItemFromDispatch<Node>(arrow.document, object);
    Require(node);
    return *node;
}

// Where a setter has rules of its own, S_OK means done or nothing to do, S_FALSE that the arrow in
// its present state cannot follow the request and stays as it was, and an error code that the
// argument itself is bad.
class CArrowItem final : public GraphItemWrapper<CArrow>
{
public:
    using GraphItemWrapper::GraphItemWrapper;

    STDMETHODIMP GetCArrow(ULONG_PTR* out) override { return GetAddress(out); }
    STDMETHODIMP BeginUndoRecord(VARIANT_BOOL includeLinks) override { return BeginUndo(DependantsIf(includeLinks)); }
    STDMETHODIMP get_Color(OLE_COLOR* out) override { return Get(out, &CArrow::FrameColor); }
    STDMETHODIMP put_Color(OLE_COLOR color) override { return Put(&CArrow::FrameColor, color, Notify::Repaint); }

    // Shape

    STDMETHODIMP get_Style(EArrowStyle* out) override { return Get(out, &CArrow::Style); }

    STDMETHODIMP put_Style(EArrowStyle style) override
    {
        return Call([&](CArrow& arrow) {
            if (style == arrow.Style)
                return S_OK;
            if (CollapsesLoop(arrow, style, arrow.Segments))
                return S_FALSE;
            return Change(Notify::OldAndNewWithLinks, [&](CArrow&) {
                // Stored before Reshape, because ResetPoints is not told the style and has to find
                // it in the arrow. Routing follows once the points fit the new style.
                arrow.Style = style;
                // A polyline of 1 segment that turns perpendicular gets 2, and one of 4 keeps its
                // 4. Turning to another style leaves the count alone, unless it is below 1.
                Reshape(arrow, std::max(arrow.Segments, style == asPerpendicular ? kFewestPerpendicularSegments : 1));
                RouteIfAutomatic(arrow);
            });
        });
    }

    STDMETHODIMP get_Segments(short* out) override { return Get(out, &CArrow::Segments); }

    STDMETHODIMP put_Segments(short count) override
    {
        return Call([&](CArrow& arrow) {
            // The count is judged before the arrow's state, so 1 for a perpendicular arrow is an
            // error even if the arrow is routed automatically.
            if (count < (arrow.Style == asPerpendicular ? kFewestPerpendicularSegments : 1))
                return kBadParameter;
            // The router chooses the segments of such an arrow, so the host may not. Loading is
            // exempt, as a stored count has to be set then.
            if (arrow.AutoRoute && !arrow.GetSettings().NowLoading)
                return S_FALSE;
            if (count == arrow.Segments)
                return S_OK;
            if (CollapsesLoop(arrow, arrow.Style, count))
                return S_FALSE;
            // RouteIfAutomatic is not needed here: an arrow with AutoRoute gets this far only
            // during loading, when that function does nothing.
            return Change(Notify::OldAndNewWithLinks, [&](CArrow&) { Reshape(arrow, count); });
        });
    }

    STDMETHODIMP get_PrpStartOrientation(EPrpStartOrientation* out) override
    {
        return Get(out, &CArrow::PrpStartOrientation);
    }

    STDMETHODIMP put_PrpStartOrientation(EPrpStartOrientation orientation) override
    {
        return Call([&](CArrow& arrow) {
            // The exchange stores the new value and gives back the old one. It has to be the first
            // operand: behind the style test it would be skipped for other styles, and the value
            // lost. Points are reset only for a perpendicular arrow whose value really changed.
            if (std::exchange(arrow.PrpStartOrientation, orientation) == orientation || arrow.Style != asPerpendicular)
                return S_OK;
            return Put(&CArrow::ResetPoints, ancKeep, Notify::OldAndNewWithLinks);
        });
    }

    STDMETHODIMP get_PrpHorzFirst(VARIANT_BOOL* out) override { return Get(out, &CArrow::PrpHorzFirst); }
    // Unlike put_PrpStartOrientation, this does not reset the points, so the arrow keeps its
    // present course and nothing is notified.
    STDMETHODIMP put_PrpHorzFirst(VARIANT_BOOL on) override { return Put(&CArrow::PrpHorzFirst, on, Notify::Nothing); }
    STDMETHODIMP get_Length(long* out) override { return Get(out, &CArrow::GetLength); }

    STDMETHODIMP IntersectsNode(IDispatch* node, VARIANT_BOOL* out) override
    {
        return Get(
            out, [&](CArrow& arrow) { return arrow.IntersectsNode(NodeFromHost(arrow, node)); }, E_INVALIDARG);
    }

    // Control points

    STDMETHODIMP get_CtrlPtX(long index, long* out) override { return GetCoordinate(index, &Point::x, out); }
    STDMETHODIMP put_CtrlPtX(long index, long x) override { return PutCoordinate(index, &Point::x, x); }
    STDMETHODIMP get_CtrlPtY(long index, long* out) override { return GetCoordinate(index, &Point::y, out); }
    STDMETHODIMP put_CtrlPtY(long index, long y) override { return PutCoordinate(index, &Point::y, y); }

    STDMETHODIMP get_CtrlPtCount(long* out) override
    {
        return Get(out, [](CArrow& arrow) { return static_cast<long>(arrow.Points.size()); });
    }

    STDMETHODIMP Update() override
    {
        return Call([](CArrow& arrow) {
            arrow.Update();
            // The whole document covers both the old and the new place of the arrow, neither of
            // which is worked out here.
            arrow.document.InvalidateAll();
        });
    }

    // Routing

    STDMETHODIMP get_AutoRoute(VARIANT_BOOL* out) override { return Get(out, &CArrow::AutoRoute); }

    STDMETHODIMP put_AutoRoute(VARIANT_BOOL on) override
    {
        return Change(Notify::OldAndNewWithLinks, [&](CArrow& arrow) {
            // The field must be set before the call below, since Route gets no other word of the
            // new value. An unchanged value is not filtered out, so switching on what is already
            // on asks for a route again.
            arrow.AutoRoute = on;
            RouteIfAutomatic(arrow);
        });
    }

    STDMETHODIMP Route(VARIANT_BOOL* pathFound) override
    {
        // RouteWhen::Always routes even an arrow whose AutoRoute is off. Finding no path is not a
        // failure of the call: the lambda returns nothing, and the host learns of it only through
        // pathFound.
        const auto route = [&](CArrow& arrow) {
            *pathFound = ToVariantBool(arrow.Route(arrow.GetOpenUndoAction(), RouteWhen::Always));
        };
        return Answer(pathFound, [&](CArrow&) { return Change(Notify::OldAndNewWithLinks, route); });
    }

    // Ends

    STDMETHODIMP get_Origin(IDispatch** out) override { return GetNode(out, ArrowEnd::Origin); }
    STDMETHODIMP put_Origin(IDispatch* node) override { return PutNode(&CArrow::SetOrigin, node); }
    STDMETHODIMP get_OriginBox(IBoxItem** out) override { return GetNode(out, ArrowEnd::Origin); }
    STDMETHODIMP get_OriginTable(ITableItem** out) override { return GetNode(out, ArrowEnd::Origin); }
    // For an arrow that starts at a table this gives aiTable, get_OriginTable gives the table, and
    // get_OriginBox gives null with S_FALSE.
    STDMETHODIMP get_OriginType(EActiveItem* out) override { return GetNodeKind(out, ArrowEnd::Origin); }
    STDMETHODIMP get_OrgnIndex(long* out) override { return Get(out, &CArrow::GetOrgnIndex); }
    STDMETHODIMP get_OrgnAnchor(long* out) override { return Get(out, &CArrow::OrgnAnchor); }
    STDMETHODIMP put_OrgnAnchor(long index) override
    {
        return PutIfChanged(&CArrow::OrgnAnchor, &CArrow::SetOrgnAnchor, index, Notify::Modified);
    }

    STDMETHODIMP get_Destination(IDispatch** out) override { return GetNode(out, ArrowEnd::Destination); }
    STDMETHODIMP put_Destination(IDispatch* node) override { return PutNode(&CArrow::SetDestination, node); }
    STDMETHODIMP get_DestinationBox(IBoxItem** out) override { return GetNode(out, ArrowEnd::Destination); }
    STDMETHODIMP get_DestinationTable(ITableItem** out) override { return GetNode(out, ArrowEnd::Destination); }
    STDMETHODIMP get_DestinationType(EActiveItem* out) override { return GetNodeKind(out, ArrowEnd::Destination); }
    STDMETHODIMP get_DestIndex(long* out) override { return Get(out, &CArrow::GetDestIndex); }
    STDMETHODIMP get_DestAnchor(long* out) override { return Get(out, &CArrow::DestAnchor); }
    STDMETHODIMP put_DestAnchor(long index) override
    {
        return PutIfChanged(&CArrow::DestAnchor, &CArrow::SetDestAnchor, index, Notify::Modified);
    }

    STDMETHODIMP get_ExpectedDestination(IDispatch** out) override
    {
        // An arrow without an expected destination answers S_FALSE, so a host has to look at the
        // result and not just at failure.
        const auto expected = [&](CArrow& arrow) {
            return arrow.ExpectedDestination ? Return(out, GetItemDispatch(arrow.ExpectedDestination.Get())) : S_FALSE;
        };
        return Answer(out, expected, E_INVALIDARG);
    }

    STDMETHODIMP get_Dynamic(VARIANT_BOOL* out) override { return Get(out, &CArrow::Dynamic); }
    STDMETHODIMP put_Dynamic(VARIANT_BOOL on) override { return Put(&CArrow::Dynamic, on, Notify::Modified); }
    STDMETHODIMP get_Rigid(VARIANT_BOOL* out) override { return Get(out, &CArrow::Rigid); }
    STDMETHODIMP put_Rigid(VARIANT_BOOL on) override { return Put(&CArrow::Rigid, on, Notify::Modified); }
    STDMETHODIMP get_SnapToNodeBorder(VARIANT_BOOL* out) override { return Get(out, &CArrow::SnapToNodeBorder); }
    STDMETHODIMP put_SnapToNodeBorder(VARIANT_BOOL on) override
    {
        return Put(&CArrow::SnapToNodeBorder, on, Notify::Modified);
    }
    STDMETHODIMP get_AllowMoveStart(VARIANT_BOOL* out) override { return Get(out, &CArrow::AllowMoveStart); }
    STDMETHODIMP put_AllowMoveStart(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CArrow::AllowMoveStart, on, Notify::Modified);
    }
    STDMETHODIMP get_AllowMoveEnd(VARIANT_BOOL* out) override { return Get(out, &CArrow::AllowMoveEnd); }
    STDMETHODIMP put_AllowMoveEnd(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CArrow::AllowMoveEnd, on, Notify::Modified);
    }

    // Heads

    STDMETHODIMP get_ArrowHead(EArrowHead* out) override { return Get(out, &CArrow::ArrowHead); }
    STDMETHODIMP put_ArrowHead(EArrowHead kind) override
    {
        return PutHead(&CArrow::ArrowHead, &CArrow::SetArrowHead, kind);
    }
    STDMETHODIMP get_ArrowBase(EArrowHead* out) override { return Get(out, &CArrow::ArrowBase); }
    STDMETHODIMP put_ArrowBase(EArrowHead kind) override
    {
        return PutHead(&CArrow::ArrowBase, &CArrow::SetArrowBase, kind);
    }
    STDMETHODIMP get_IntermArrowHead(EArrowHead* out) override { return Get(out, &CArrow::IntermArrowHead); }
    STDMETHODIMP put_IntermArrowHead(EArrowHead kind) override
    {
        return PutHead(&CArrow::IntermArrowHead, &CArrow::SetIntermArrowHead, kind);
    }
    STDMETHODIMP get_ArrowHeadSize(short* out) override { return Get(out, &CArrow::ArrowHeadSize); }
    STDMETHODIMP put_ArrowHeadSize(short size) override
    {
        // The sizes pass Notify::OldAndNew where the kinds of head pass Notify::Repaint, as
        // another size changes the area that the head covers.
        return Put(&CArrow::SetArrowHeadSize, size, Notify::OldAndNew);
    }
    STDMETHODIMP get_ArrowBaseSize(short* out) override { return Get(out, &CArrow::ArrowBaseSize); }
    STDMETHODIMP put_ArrowBaseSize(short size) override
    {
        return Put(&CArrow::SetArrowBaseSize, size, Notify::OldAndNew);
    }
    STDMETHODIMP get_IntermHeadSize(short* out) override { return Get(out, &CArrow::IntermHeadSize); }
    STDMETHODIMP put_IntermHeadSize(short size) override
    {
        return Put(&CArrow::SetIntermHeadSize, size, Notify::OldAndNew);
    }

    STDMETHODIMP GetDefinition(short which, long** out) override
    {
        // A raw address goes out under the type long*, so it means something only within this
        // process and to a caller that knows the layout behind it.
        return Answer(out, [&](CArrow& arrow) { *out = reinterpret_cast<long*>(arrow.GetHeadDefinition(which)); });
    }

    // The label

    STDMETHODIMP get_Text(BSTR* out) override { return Get(out, &CArrow::Text); }
    STDMETHODIMP put_Text(BSTR text) override { return Put(&CArrow::SetText, text, Notify::OldAndNew); }
    STDMETHODIMP get_TextColor(OLE_COLOR* out) override { return Get(out, &CArrow::TextColor); }
    STDMETHODIMP put_TextColor(OLE_COLOR color) override { return Put(&CArrow::TextColor, color, Notify::Repaint); }
    STDMETHODIMP get_TextStyle(EArrowTextStyle* out) override { return Get(out, &CArrow::TextStyle); }
    STDMETHODIMP put_TextStyle(EArrowTextStyle style) override
    {
        return PutIfChanged(&CArrow::TextStyle, style, Notify::Repaint);
    }

    STDMETHODIMP SetTextPosition(long segment, long offset) override
    {
        return Change(Notify::Repaint, [&](CArrow& arrow) { arrow.SetTextPosition(segment, offset); });
    }

private:
    void OnShownOrRestacked(CArrow& arrow) override
    {
        // The crossings are extra work for a living arrow; the base class has its part to do in
        // either case, so its call must stay outside the test.
        if (arrow.IsAlive())
            arrow.InvalidateCrossings();
        GraphItemWrapper::OnShownOrRestacked(arrow);
    }

    // S_FALSE for a free end, and for a node whose wrapper is of another kind.
    template <class Interface>
    HRESULT GetNode(Interface** out, ArrowEnd end)
    {
        // Detach passes the reference that Query obtained on to the host, which has to release it.
        // Without it the ComPtr would release the object at the end of the statement.
        const auto node = [&](CArrow& arrow) {
            *out = Query<Interface>(arrow.GetNode(end).GetComObject()).Detach();
            return *out ? S_OK : S_FALSE;
        };
        return Answer(out, node, E_INVALIDARG);
    }

    // GetNode returns a reference for a free end too, so there is no null to test; KindOf gives
    // aiNone for what is neither box nor table.
    HRESULT GetNodeKind(EActiveItem* out, ArrowEnd end)
    {
        return Get(out, [&](CArrow& arrow) { return KindOf(arrow.GetNode(end)); });
    }

    // What is refused here would be drawn as no head, and read back as none from a document.
    HRESULT PutHead(EArrowHead CArrow::*field, void (CArrow::*setter)(EArrowHead), EArrowHead kind)
    {
        // The three kinds of head share this check, each with its own field and setter. An unknown
        // kind is turned away before the arrow is touched.
        return IsArrowHead(kind) ? PutIfChanged(field, setter, kind, Notify::Repaint) : E_INVALIDARG;
    }

    HRESULT PutNode(void (CArrow::*setter)(Node&), IDispatch* object)
    {
        return Call([&](CArrow& arrow) {
            // Resolved outside Change, so an object that is not a node of this document is refused
            // before a change has begun.
            Node& node = NodeFromHost(arrow, object);
            return Change(Notify::OldAndNewWithLinks, [&](CArrow&) { (arrow.*setter)(node); });
        });
    }
};
}  // namespace

ComPtr<IDispatch> MakeArrowWrapper(CArrow& arrow) { return MakeCom<CArrowItem>(arrow); }
