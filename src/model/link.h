// One end of an arrow on its node. The arrow owns its two link ends and sees every kind of node through them. An end
// whose node has gone, as when a sink clears the diagram inside ArrowDeleted, behaves as a free end.
#pragma once

#include "model/node.h"

#include <optional>

class CBox;
class CTable;

class CLink : public ISaveLoad
{
public:
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;
    virtual ~CLink() = default;

    // The dummy node for a free end.
    Node& GetNode() const;
    bool IsFree() const { return !node; }
    bool IsSameNode(const CLink& other) const { return node && node == other.node.Get(); }
    // Whether an end dropped at the point of that node would be another link than this one.
    virtual bool DiffersFrom(const Node& other, Point point) const;

    // Enter the arrow in the node's list, and take it out. Both may be called twice; a dying end takes itself out.
    void AddToNode();
    void RemoveFromNode() noexcept;

    // Arrows pass their own end point first, and then the point they aim at.
    virtual Point GetIntersection(Point p1, Point p2) const;
    virtual Point GetNodeCenter() const;
    Rect GetNodeRect(Rotation rotation) const;
    bool NodeContainsPoint(Point point) const;

    // Remember where the arrow's end point lies on the node, and find that place again after the node changed.
    virtual void SaveRelativePosition();
    virtual Point PointFromRelative() const;

    // Whether the arrow may place this end anywhere on the outline.
    virtual bool IsUnanchored() const { return false; }
    virtual Point GetSidePoint(EArrowAnchor side, Rotation rotation);
    virtual AnchoredPoint GetAnchorPoint(Point point);
    // Nothing for an index that the pattern does not have.
    virtual std::optional<Point> GetAnchorPointByIndex(long index) const;

    // Load an end before it is added to its node.
    static constexpr size_t kRecordSize = 17;
    void Transfer(RecordArchive& record) override;

    CArrow& arrow;
    const ArrowEnd end;
    Point endPoint;  // of a free end
    PointF relativePosition;
    long row = kWholeTable;  // the table rewrites it when its rows move

protected:
    CLink(Node* node, CArrow& arrow, ArrowEnd end) : arrow(arrow), end(end), node(node) {}

    virtual ArrowList* GetNodeList() const;

    WeakRef<Node> node;

private:
    bool listed = false;
};

class CBoxLink final : public CLink
{
public:
    CBoxLink(CBox& box, CArrow& arrow, ArrowEnd end);
    ~CBoxLink() override { RemoveFromNode(); }

    bool IsUnanchored() const override;
};

class CTableLink final : public CLink
{
public:
    // A row that the table does not have stands for the whole table.
    CTableLink(CTable& table, CArrow& arrow, ArrowEnd end, long row);
    ~CTableLink() override { RemoveFromNode(); }

    bool DiffersFrom(const Node& other, Point point) const override;
    Point GetIntersection(Point p1, Point p2) const override;
    Point GetNodeCenter() const override;
    void SaveRelativePosition() override;
    Point PointFromRelative() const override;
    bool IsUnanchored() const override;
    Point GetSidePoint(EArrowAnchor side, Rotation rotation) override;
    AnchoredPoint GetAnchorPoint(Point point) override;
    std::optional<Point> GetAnchorPointByIndex(long index) const override;

    void Transfer(RecordArchive& record) override;

private:
    ArrowList* GetNodeList() const override;
    CTable* Table() const;
    CTable* TableOfRow() const;  // null unless the end is on a row that exists
};

class DummyLink final : public CLink
{
public:
    DummyLink(CArrow& arrow, ArrowEnd end, Point point) : CLink(nullptr, arrow, end) { endPoint = point; }

    // As if made anew at the point.
    void Renew(Point point)
    {
        endPoint = point;
        relativePosition = {};
        row = kWholeTable;
    }
};

// False for a free end.
bool NodesOverlap(const CLink& a, const CLink& b);
