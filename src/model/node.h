// The base of the items that arrows connect: boxes, tables and the dummy node. A node lists its arrows but does not own
// them; only their link ends change the lists. Every operation on "the arrows" covers those of a table's rows too.
#pragma once

#include "model/anchor_pattern.h"
#include "model/chart_object.h"
#include "model/inplace_editable.h"

#include <array>
#include <unordered_set>

class CLink;

// The values of the constraint ncMoveDirection.
inline constexpr short kMoveHorizontally = 1;
inline constexpr short kMoveVertically = 2;

using NodeConstraints = std::array<short, ncMaxHeight + 1>;

// Where an arrow end belongs: a point, and the index of the anchor point there, if any.
struct AnchoredPoint
{
    Point point;
    long anchor = kNoAnchor;
};

// Whether a question about a new link heeds AllowIncomingArrows and AllowOutgoingArrows, or only the anchors.
enum class LinkFlags
{
    Ignore,
    Consult
};

// Arrows in the order of their arrival, each once.
class ArrowSet
{
public:
    bool Add(CArrow& arrow);  // false when it is in already
    bool Contains(const CArrow& arrow) const { return members.contains(&arrow); }

    ArrowList list;

private:
    std::unordered_set<const CArrow*> members;
};

class Node : public CChartObject, public InplaceEditable
{
public:
    bool IsNode() const final { return true; }

    // Arrows
    ArrowList& Arrows(ArrowEnd end) { return end == ArrowEnd::Origin ? outgoingArrows : incomingArrows; }
    const ArrowList& Arrows(ArrowEnd end) const { return end == ArrowEnd::Origin ? outgoingArrows : incomingArrows; }
    // Outgoing then incoming, of the node and then row by row; each once.
    ArrowList GetAllLinks() const;
    void CollectOutgoingLinks(ArrowSet& arrows) const { CollectLinks(ArrowEnd::Origin, arrows); }
    void CollectIncomingLinks(ArrowSet& arrows) const { CollectLinks(ArrowEnd::Destination, arrows); }

    // These list a reflexive arrow twice.
    struct LinkedArrow
    {
        WeakRef<CArrow> arrow;
        ArrowEnd end;  // the one on this node
        long row;
    };
    std::vector<LinkedArrow> GetLinkedArrows() const;
    std::vector<LinkedArrow> GetLinkedArrowsRigidFirst() const;
    void VisitLinks(CCollectionVisitor& visitor) final;
    void VisitHierarchy(CCollectionVisitor& visitor) final;
    long GetLinkCount() const final;
    bool IsLinkedTo(const Node& destination) const final;

    // New links. The link end is not yet added to the node.
    virtual std::unique_ptr<CLink> CreateLink(CArrow& arrow, Point point, ArrowEnd end) = 0;
    virtual bool CanLink(ArrowEnd end, LinkFlags flags) const;
    bool AllowsLinks(ArrowEnd end) const;
    void SetAllowIncomingLinks(bool allow);
    void SetAllowOutgoingLinks(bool allow);

    // Anchors
    virtual AnchoredPoint GetAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end);
    virtual AnchoredPoint SnapToAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end);
    virtual void DrawAnchorPoints(Tessel::Canvas& canvas);

    // Outline
    virtual float GetRotationAngle() const { return 0; }
    virtual std::vector<Point> GetOutlinePoints() const;
    // Where the segment meets the outline.
    virtual Point GetOutlineIntersection(Point p1, Point p2) const = 0;
    Point GetSidePoint(EArrowAnchor side, Rotation rotation) const;
    Point GetTopMidPoint() const;
    Point GetTopPointAtRatio(float ratio) const;
    Point GetNearestOutlinePoint(Point point) const;
    // In percent of the unrotated rectangle.
    PointF GetRelativePosition(Point point) const;
    Point PointFromRelative(PointF percent) const;

    virtual Rect GetTextRect() const { return GetBoundingRect(); }
    Rect GetIconTextRect() const;  // for the text style tsBelow
    Size ConvertSizeToDoc(Size pixels) const;

    Rect GetRepaintRect(Dependants dependants) const override;
    bool IntersectsRect(const Rect& rect) const override;
    void GetHandlePoints(std::vector<Point>& points) const override;
    bool IsHandleEnabled(long handle) const override;
    std::optional<EMouseCursor> GetAllowedCursor() const override;
    std::optional<EMouseCursor> GetForbiddenCursor() const override { return mcCannotCreate; }

    void StartCreate(Interaction& interaction) override;
    void UpdateCreate(Interaction& interaction) override;
    bool AllowCreate(Point point) override;
    void CompleteCreate(Interaction& interaction) override;

    // The four steps of a drag handle the bounds and the arrows. Boxes and tables wrap them in a BusyScope and add the
    // matching ...Dependants step.
    void StartModify(Interaction* interaction) override;
    void UpdateModify(Interaction& interaction) override;
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;
    bool AllowModify(Point point, Interaction& interaction) override;
    void MoveBy(Point offset, FollowingEnds ends) override;
    void EndModify() override;

    // After a change of the bounds by a program, the arrows follow; those not on a row are also routed.
    enum class GroupArrows
    {
        Update,
        Skip  // the ones that SubordinateGroup moves as a whole
    };
    void UpdateLinkEnds(UndoAction* undo, GroupArrows groupArrows);
    // The arrows follow, and are not routed.
    void UpdateLinkEnds(FollowingEnds ends);

    void Transfer(RecordArchive& record) override;
    void TransferXml(XmlRecord& xml) override;

    ArrowList incomingArrows;  // without those of rows
    ArrowList outgoingArrows;
    ComPtr<::AnchorPattern> AnchorPattern;
    long MnpHandlesMask = -1;
    NodeConstraints Constraints{};  // by ENodeConstraint; a size of 0 is no limit
    bool Obstacle = true;
    std::wstring HyperLink;

protected:
    explicit Node(IDocument& document) : CChartObject(document) {}
    Node(const Node& source);

    void Unhook() noexcept override;

    // A table answers these two, and Node does the rest for the arrows of its rows.
    virtual long GetLinkRowCount() const { return 0; }
    virtual const ArrowList& GetRowArrows(long /*row*/, ArrowEnd end) const { return Arrows(end); }

    // A step of a modification changed the bounds, which may be flipped.
    virtual void OnBoundsChanged() = 0;
    // The modification is over: normalise the bounds and update what depends on them.
    virtual void NormalizeBounds() = 0;

    // The first thing in a StartModify: true, after noting it, when the start has come round to a busy node.
    bool NoteReentry(Interaction* interaction);

    // SubordinateGroup, ContainedItems and the ChangePropagator, in this order.
    void StartDependants(Interaction* interaction);
    void UpdateDependants(Interaction* interaction, FollowingEnds ends);
    void AfterDependants(std::function<void()> step);
    void EndDependants();
    void CancelDependants(Interaction* interaction);

private:
    template <class Action>
    void ForEachArrowList(Action action) const;
    void CollectLinks(ArrowEnd wanted, ArrowSet& collected) const;

    // The bounds that the dragged handle asks for.
    Rect GetModifiedRect(const Interaction& interaction);
    Rect GetMovedRect(const Interaction& interaction);
    Rect GetResizedRect(const Interaction& interaction);
    Point Constrain(Point offset) const;
    bool MovesWithSubordinates(const CArrow& arrow) const;
    template <class Action>
    void ForEachFollowingArrow(Action action);
    Point GetTopPointAbove(Point inner, long fallbackX) const;

    uint16_t linkFlags = 0xFFFF;  // only two bits have a meaning, but all are stored
};
