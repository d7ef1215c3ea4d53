// A free polyline that annotates the diagram. It connects to nothing and has no text, fill or shadow.
#pragma once

#include "model/chart_object.h"

class DecorationLine final : public CChartObject
{
public:
    explicit DecorationLine(IDocument& document);
    DecorationLine(const DecorationLine& source);

    ItemType GetType() const override { return ItemType::DecorationLine; }

    void SetLine(Point from, Point to) { Points = {from, to}; }

    Rect GetBoundingRect() const override;
    Rect GetRotatedBoundingRect() const override { return GetBoundingRect(); }
    long DistanceToPoint(Point point) const { return DistanceToPolyline(point, Points); }
    bool HitTest(Point point) const override;
    bool IntersectsRect(const Rect& rect) const override;

    // A handle is the index of a point; the number of points stands for the whole line.
    std::optional<long> HitTestHandles(Point point) override;
    void GetHandlePoints(std::vector<Point>& points) const override;

    void StartCreate(Interaction& interaction) override;
    void UpdateCreate(Interaction& interaction) override;
    bool AllowCreate(Point) override { return true; }
    void CompleteCreate(Interaction& interaction) override;
    void StartModify(Interaction* interaction) override;
    void UpdateModify(Interaction& interaction) override;
    bool AllowModify(Point, Interaction&) override { return true; }
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;
    void MoveBy(Point offset, FollowingEnds ends = FollowingEnds::All) override;
    void EndModify() override;
    std::optional<EMouseCursor> GetAllowedCursor() const override { return mcArrowEnd; }
    std::optional<EMouseCursor> GetForbiddenCursor() const override { return mcArrowCannotCreate; }

    void Draw(Tessel::Canvas& canvas, const RenderOptions& options) override;
    void DrawShadow(Tessel::Canvas&, COLORREF, short, const RenderOptions&) override {}
    void DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options) override;

    void Transfer(RecordArchive& record) override;
    void SaveToStream(StreamArchive& archive) override;
    void LoadFromStream(StreamArchive& archive) override;
    std::wstring_view GetXmlClassName() const override { return L"std:DecorationLine"; }
    void TransferXml(XmlRecord& xml) override;

    // A new line has two points; a loaded one may have any number, even none. Its colour is FrameColor.
    std::vector<Point> Points = std::vector<Point>(2);

private:
    void ReportModified(long handle);

    std::vector<Point> savedPoints;
};
