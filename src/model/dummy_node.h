// The node that the free ends of arrows are attached to. A control has one, outside its lists: it is never drawn,
// saved or selected, and it does not list the arrows.
#pragma once

#include "model/node.h"

class DummyNode final : public Node
{
public:
    explicit DummyNode(IDocument& document) : Node(document) {}

    ItemType GetType() const override { return ItemType::DummyNode; }

    std::unique_ptr<CLink> CreateLink(CArrow& arrow, Point point, ArrowEnd end) override;
    bool CanLink(ArrowEnd, LinkFlags) const override { return true; }
    Point GetOutlineIntersection(Point p1, Point) const override { return p1; }

    bool HitTest(Point) const override { return false; }
    std::optional<long> HitTestHandles(Point) override { return {}; }
    std::optional<EMouseCursor> GetAllowedCursor() const override { return {}; }
    std::optional<EMouseCursor> GetForbiddenCursor() const override { return {}; }

    // A rigid arrow with a free end pulls the node along, but there is nothing to move, to record or to report.
    void StartModify(Interaction*) override {}
    void MoveBy(Point, FollowingEnds) override {}

    void Draw(Tessel::Canvas&, const RenderOptions&) override {}
    void DrawShadow(Tessel::Canvas&, COLORREF, short, const RenderOptions&) override {}
    void DrawSelectionHandles(Tessel::Canvas&, COLORREF, const RenderOptions&) override {}

    std::wstring GetEditText() const override { return {}; }
    void SetEditText(std::wstring_view) override {}
    EditKind GetEditKind() const override { return EditKind::None; }

private:
    void OnBoundsChanged() override {}
    void NormalizeBounds() override {}
};
