// The item that links two nodes: a line through control points in one of five styles, with heads and a label.
//
// An arrow always has two link ends; one that is not on a node is free. It always has as many points as its style and
// its segment count call for. Nothing here repaints unless it says so. Whatever changes the points also moves the items
// attached to the arrow, and that raises GroupDestroyed when an attachment has lost its point.
#pragma once

#include "links/arrowhead.h"
#include "model/chart_object.h"

#include <array>
#include <cstdint>

class CLink;

// In place of a segment: the arrow chooses the place of its label.
inline constexpr long kAutomaticLabelSegment = INT32_MAX;

enum class RouteWhen
{
    AutoRoute,  // only an arrow that has it set
    Always
};

// What an end is aimed at when it is put on the outline of its node.
enum class EndAim
{
    NextPoint,
    OtherEnd
};

// Whether an end that was put on the outline then goes to the nearest anchor point.
enum class EndSnap
{
    ToAnchor,
    None
};

// What a cancelled modification puts back.
struct ArrowShapeSnapshot
{
    std::vector<Point> Points;
    EArrowStyle Style;
    long Segments;
    bool PrpHorzFirst;
    long OrgnAnchor;
    long DestAnchor;
};

class CArrow final : public CChartObject
{
public:
    // Has the control's defaults and two free ends. An arrow that the mouse is to draw needs the node it starts on.
    explicit CArrow(IDocument& document, Node* startNode = nullptr);
    // A copy has the same points, but free ends.
    CArrow(const CArrow& source);
    ~CArrow() override;

    ItemType GetType() const override { return ItemType::Arrow; }

    // Ends. The node of a free end is the dummy node.
    CLink& GetLink(ArrowEnd end) const { return *links[static_cast<size_t>(end)]; }
    CLink& GetOriginLink() const { return GetLink(ArrowEnd::Origin); }
    CLink& GetDestinationLink() const { return GetLink(ArrowEnd::Destination); }
    Node& GetNode(ArrowEnd end) const;
    Node& GetOriginNode() const { return GetNode(ArrowEnd::Origin); }
    Node& GetDestinationNode() const { return GetNode(ArrowEnd::Destination); }
    Point GetEndPoint(ArrowEnd end) const { return end == ArrowEnd::Origin ? Points.front() : Points.back(); }
    long GetAnchor(ArrowEnd end) const { return end == ArrowEnd::Origin ? OrgnAnchor : DestAnchor; }
    // The row on a table, else the anchor point.
    long GetOrgnIndex() const { return GetEndIndex(ArrowEnd::Origin); }
    long GetDestIndex() const { return GetEndIndex(ArrowEnd::Destination); }
    bool BothNodesSelected() const;

    // Gives a new arrow its ends, its shape and, with AutoRoute, its route.
    void SetLinks(std::unique_ptr<CLink> origin, std::unique_ptr<CLink> destination);
    // These put the end on the centre of its new node, and straighten the arrow.
    void SetOriginLink(std::unique_ptr<CLink> link);
    void SetDestinationLink(std::unique_ptr<CLink> link);
    // These put the end on the outline or an anchor point of its new node, and straighten or route the arrow.
    void SetOrigin(Node& node);
    void SetDestination(Node& node);
    // These repaint. An index that the node does not have leaves the end where it is, without an anchor.
    void SetOrgnAnchor(long index) { SetAnchor(ArrowEnd::Origin, index); }
    void SetDestAnchor(long index) { SetAnchor(ArrowEnd::Destination, index); }
    void ReleaseLinks();  // leaves both ends free

    // Following the nodes
    void UpdateEndsFromNodes(FollowingEnds ends);
    // The same, and then an arrow with AutoRoute is routed. `undo`, if any, gets that arrow as it was before both.
    void FollowNodesAndRoute(UndoAction* undo);
    void UpdateDynamicEnds(EndAim aim);
    void UpdateEndPoint(ArrowEnd end, EndSnap snap);
    void SetEndPointsAtAnchors(EArrowAnchor originSide, EArrowAnchor destinationSide);
    void ResetPoints(EAnchoring anchoring);

    // After Points was written from outside. Update also derives PrpHorzFirst from the points.
    void OnPointsChanged(FollowingEnds groupEnds = FollowingEnds::OnlyModifying);
    void Update(FollowingEnds groupEnds = FollowingEnds::All);

    // Shape
    // New points are (0, 0). A count below 1 stands for 1.
    void SetSegmentCount(long count);
    void StraightenTo(Point end);
    void OffsetPoints(Point offset);
    bool IsSplittable() const { return Style == asPolyline || Style == asPerpendicular; }
    bool IsNonRigidStyle() const { return Style != asHRigid && Style != asVRigid; }
    // Answers the index of the new point to drag.
    long SplitSegment(long segment, Point point);

    // False when nothing was routed or no route was found; a search that fails straightens the arrow.
    bool Route(UndoAction* undo = nullptr, RouteWhen when = RouteWhen::AutoRoute);

    // Call it when the arrow is shown, hidden or moved in the drawing order. Changes of the points do it themselves.
    void InvalidateCrossings();

    // Heads. A kind outside the enumeration is kept, and drawn as ahNone.
    void SetArrowHead(EArrowHead kind);
    void SetArrowHeadSize(short size);
    void SetArrowBase(EArrowHead kind);
    void SetArrowBaseSize(short size);
    void SetIntermArrowHead(EArrowHead kind) { IntermArrowHead = kind; }
    void SetIntermHeadSize(short size) { IntermHeadSize = size; }
    void UpdateArrowHeads();
    // 0 is the head, 1 the base, anything else null.
    ArrowHeadShape* GetHeadDefinition(long index);

    // Also measures the label, so that the repaint rectangle covers it before it is drawn.
    void SetText(std::wstring_view text);
    // A negative segment counts from the last, a negative offset from the segment's end.
    void SetTextPosition(long segment, long offset);

    // Measures. A segment of a Bezier arrow is a whole curve.
    long GetLength() const;
    float GetSegmentLength(long segment) const;
    Point GetSegmentMidpoint(long segment) const;
    std::vector<Point> GetFlattenedPoints(int steps) const;
    long GetLongestSegment() const;          // of those that are not vertical; the later one wins a tie
    long GetLongestSegmentByLength() const;  // the earlier one wins a tie

    // Bounds and hit testing. `segment` receives the nearest one, except for a Bezier arrow.
    Rect GetBoundingRect() const override;
    Rect GetRotatedBoundingRect() const override { return GetBoundingRect(); }
    Rect GetRepaintRect(Dependants dependants) const override;
    long DistanceToPoint(Point point, int* segment = nullptr) const;
    bool HitTest(Point point) const override;
    bool IntersectsRect(const Rect& rect) const override;
    bool IntersectsNode(const Node& node) const;
    std::optional<long> HitTestHandles(Point point) override;
    void GetHandlePoints(std::vector<Point>& points) const override;

    // The mouse. A handle is the index of a point.
    void StartCreate(Interaction& interaction) override;
    void UpdateCreate(Interaction& interaction) override;
    bool AllowCreate(Point point) override;
    void CompleteCreate(Interaction& interaction) override;
    void StartModify(Interaction* interaction) override;
    void OnNodeStartModify(Interaction* interaction);  // for a node at either end
    void UpdateModify(Interaction& interaction) override;
    bool AllowModify(Point point, Interaction& interaction) override;
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;
    void MoveBy(Point offset, FollowingEnds ends = FollowingEnds::All) override;
    void EndModify() override;
    std::optional<EMouseCursor> GetAllowedCursor() const override { return mcArrowEnd; }
    std::optional<EMouseCursor> GetForbiddenCursor() const override { return mcArrowCannotCreate; }

    // Expanding and collapsing. Reveal and Hide change only the arrow, and answer the node with which the walk goes on,
    // or null.
    Node* Reveal(ArrowEnd toward);
    Node* Hide(ArrowEnd toward);

    void Draw(Tessel::Canvas& canvas, const RenderOptions& options) override;
    void DrawShadow(Tessel::Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options) override;
    void DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options) override;

    // Stored forms. After a binary load both ends are free until the references to their nodes are resolved.
    void Transfer(RecordArchive& record) override;
    void ResolveReferences(long field, CChartObject* item, const RecordContext& context) override;
    void SaveToStream(StreamArchive& archive) override;
    void LoadFromStream(StreamArchive& archive) override;
    std::wstring_view GetXmlClassName() const override { return L"std:DiagramLink"; }
    void TransferXml(XmlRecord& xml) override;

    // The colour of the line is FrameColor; FillColor is the inside of the heads.
    std::vector<Point> Points;
    EArrowStyle Style = asPolyline;
    long Segments = 1;
    EPrpStartOrientation PrpStartOrientation = soAuto;
    bool PrpHorzFirst = true;
    bool Reflexive = false;

    bool Dynamic = false;
    bool AutoRoute = false;
    bool Rigid = false;
    bool SnapToNodeBorder = false;
    bool AllowMoveStart = true;
    bool AllowMoveEnd = true;
    long OrgnAnchor = kNoAnchor;  // a loaded index may be one that the node does not have
    long DestAnchor = kNoAnchor;
    ESelStyle SelStyle = sstSquareHandles;

    EArrowHead ArrowHead = ahNone;
    EArrowHead ArrowBase = ahNone;
    EArrowHead IntermArrowHead = ahNone;
    short ArrowHeadSize = 0;
    short ArrowBaseSize = 0;
    short IntermHeadSize = 0;

    std::wstring Text;
    OLE_COLOR TextColor = 0;
    EArrowTextStyle TextStyle = atsCenter;
    long LabelSegment = kAutomaticLabelSegment;
    long LabelOffset = 0;
    Size LabelSize;  // these two as last drawn
    Point LabelCenter;

    WeakRef<Node> ExpectedDestination;  // under the dragged end

private:
    struct LabelPlace
    {
        Point center;
        float angle = 0;
    };

    // Whether routing first puts the ends on their nodes anew.
    enum class EndPlacement
    {
        Keep,
        Renew
    };

    struct DropResult
    {
        long handle;
        std::optional<ArrowEnd> relinked{};
        ItemRef formerNode{};
        bool madeLoop = false;
    };

    // What a loaded arrow keeps until it knows its nodes.
    struct PendingEnds
    {
        std::array<std::vector<BYTE>, 2> linkRecords;
        int unresolved = 2;
        bool pointsAreUnfit = false;
    };

    static constexpr std::array kEnds{ArrowEnd::Origin, ArrowEnd::Destination};

    void Unhook() noexcept override;

    // Shape (arrow_shape.cpp)
    Point& EndPoint(ArrowEnd end) { return end == ArrowEnd::Origin ? Points.front() : Points.back(); }
    Point& NextPoint(ArrowEnd end) { return Points[end == ArrowEnd::Origin ? 1 : Points.size() - 2]; }
    long LastIndex() const { return static_cast<long>(Points.size()) - 1; }
    long CountSegments() const { return Style == asBezier ? LastIndex() / 3 : LastIndex(); }
    std::pair<Point, Point> GetSegmentEnds(long segment) const;
    Point ConstrainToStyle(Point point) const;
    void ResizePoints(long segments);
    void SpaceInnerPoints();
    void MakeSelfLoop();
    void LayOutSelfLoop();
    void CloseSelfLoop(Point firstSide, Point lastSide);
    void SyncCornerPoints();
    // What follows every change of the points. The second also updates the corners and the attached items.
    void RefreshShape();
    void FinishChange(Interaction* interaction = nullptr, FollowingEnds groupEnds = FollowingEnds::OnlyModifying);

    // The perpendicular style (arrow_perpendicular.cpp)
    bool IsSegmentHorizontal(long segment) const { return PrpHorzFirst == (segment % 2 == 0); }
    bool IsLastSegmentHorizontal() const { return IsSegmentHorizontal(LastIndex() - 1); }
    void ChooseCascadeStart();
    void UpdateCascadeStart();
    void LayOutPerpendicular();
    void AlignNextPoint(ArrowEnd end);
    void AlignNeighbours(long index);
    void FixPerpendicular();
    void AdjustPerpendicular(Interaction& interaction);
    bool PullsAcrossEndSegment(const Interaction& interaction) const;
    void Transpose(const Interaction& interaction);
    void ToggleEndSegment(Interaction& interaction);
    bool KeepsEndsOnNodes(long index) const;
    void MergeSegmentsAt(long index);

    // Ends (arrow_ends.cpp, arrow_reset.cpp)
    long& Anchor(ArrowEnd end) { return end == ArrowEnd::Origin ? OrgnAnchor : DestAnchor; }
    std::optional<Point> FindAnchorPoint(ArrowEnd end) const;
    long GetEndIndex(ArrowEnd end) const;
    void SetAnchor(ArrowEnd end, long index);
    void ReplaceLink(std::unique_ptr<CLink> link);
    void AttachLink(std::unique_ptr<CLink> link);
    void Reshape();
    void MoveEndToNode(ArrowEnd end, Node& node);
    bool EndNodesOverlap() const;
    void ClipEnd(ArrowEnd end, Point toward);
    void SnapToAnchor(CLink& link);
    void SaveRelativePositions();
    void ComputeEndPoints(const CLink& destination, Point pending);
    void ChooseSidePoints(const CLink& destination);
    void UpdateDynamicEndsBetween(EndAim aim, CLink& destination);
    void FollowNodes(FollowingEnds ends);
    void FollowNodeAsLoop(FollowingEnds ends);
    void ResetEnds(EAnchoring anchoring);
    void ResetPerpendicular(EAnchoring anchoring);
    void ResetPerpendicularLoop();

    // The mouse (arrow_creation.cpp, arrow_modification.cpp)
    Node& NodeOrDummyAt(Point point) const;
    bool IsRoutedWhileCreating() const;
    void EndDrawingAt(Point point);
    bool MayEndOn(ArrowEnd end, const Node& target) const;
    bool IsPointHandle(long handle) const { return handle >= 0 && handle <= LastIndex(); }
    std::optional<ArrowEnd> EndOfHandle(long handle) const;
    void AdjustAfterPointMoved(Interaction& interaction);
    void AdjustBezier(const Interaction& interaction);
    bool AllowsEndOn(ArrowEnd end, Node& target);
    DropResult Drop(Interaction& interaction);
    Node* PlaceDroppedPoint(Interaction& interaction);
    void RemoveNeedlessPoints(long index);
    void RemovePoints(long index, long count);
    bool RelinkEnd(ArrowEnd end, Node& node);
    bool IsTooShortForLoop() const;
    void RerouteIfNeeded();

    // Routing (arrow_routing.cpp)
    bool IsRoutable(RouteWhen when) const;
    void RouteToCursor(Point cursor);
    bool RouteBetween(CLink& destination, EndPlacement placement);
    void ApplyRoute(std::vector<Point> corners);
    void StraightenUnrouted();

    // Drawing (arrow_drawing.cpp, arrow_label.cpp)
    void DrawPath(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush, Point offset);
    void DrawLabel(Tessel::Canvas& canvas);
    ComPtr<IFont> GetLabelFont() const;
    LabelPlace PlaceLabel() const;
    LabelPlace PlaceRotatedLabel() const;
    Point GetLabelPoint() const;
    Rect GetLabelRepaintRect() const;

    // Stored forms (arrow_record.cpp, arrow_xml.cpp)
    void TransferLaterFields(RecordArchive& record);
    void AwaitNodes(const std::array<long, 2>& nodeIds, PendingEnds ends, const RecordContext& context);
    void ReattachEnd(ArrowEnd end, CChartObject* item, const RecordContext& context);
    void TransferEndsXml(XmlRecord& xml);
    std::unique_ptr<CLink> LoadedLink(ArrowEnd end, CChartObject* item, long row);
    bool AdoptPoints(std::vector<Point> loaded);
    void FinishLoading(bool pointsAreUnfit);

    std::array<std::unique_ptr<CLink>, 2> links;
    ArrowHeadShape HeadArrowShape;
    ArrowHeadShape BaseArrowShape;
    Rect crossingExtent;  // where the crossings of other arrows last had to reckon with this one
    WeakRef<Node> StartNode;
    std::unique_ptr<ArrowShapeSnapshot> SavedShape;
    std::unique_ptr<PendingEnds> pendingEnds;
};
