/*
 * Implements a line item that is created by dragging out two points and later changed by dragging
 * one point or the whole line. StartModify keeps a copy of the points, UpdateModify works from it
 * when the whole line moves, and CancelModify puts it back. CompleteModify and EndModify both
 * finish through ReportModified, which fires the event; while busy is set, the modifying methods
 * and MoveBy do nothing. Hit tests go from the bounds to the exact distance, and the bounds
 * include the pen.
 */
#include "links/decoration_line.h"

#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "graphics/render_options.h"
#include "links/polyline.h"
#include "model/document.h"
#include "model/events.h"
#include "model/interaction.h"
#include "model/item_lists.h"
#include "model/object_id_table.h"
#include "model/settings.h"
#include "model/xml_record.h"
#include "storage/stream_archive.h"

DecorationLine::DecorationLine(IDocument& document) : CChartObject(document) { PenWidth = 1; }

DecorationLine::DecorationLine(const DecorationLine& source) : CChartObject(source), Points(source.Points)
{
    FrameColor = source.FrameColor;
    PenStyle = source.PenStyle;
    PenWidth = source.PenWidth;
}

Rect DecorationLine::GetBoundingRect() const
{
    Rect rect = Points.size() < 2 ? Rect() : RectFromPoints(Points.front(), Points.back());
    // The condition adds to i rather than subtracting from the size, which would wrap round for a
    // line without points. ExtendRect is applied once for each inner point, so its effect adds up:
    // three times for five points.
    for (size_t i = 1; i + 1 < Points.size(); ++i)
    {
        rect = UnionRects(rect, RectFromPoints(Points[i], Points[i]));
        ExtendRect(rect, 1, 1);
    }
    return AddPenExtent(rect, *this);
}

bool DecorationLine::HitTest(Point point) const
{
    return IsWithinHitZone(point, *this) && IsHitDistance(DistanceToPoint(point), *this);
}

bool DecorationLine::IntersectsRect(const Rect& rect) const
{
    // If the rectangle covers the whole bounds, the line need not be tested piece by piece.
    const Rect own = GetBoundingRect(), common = IntersectRects(own, rect);
    return !common.IsEmpty() && (common == own || LineMeetsRect(Points, rect));
}

std::optional<long> DecorationLine::HitTestHandles(Point point)
{
    // The handles come first because they lie on the line itself. With three points the result is
    // 0 to 2 for a handle and 3 for the line. A handle reacts up to a full SelHandleSize from its
    // centre, though it is drawn only half as far.
    const auto handle = std::ranges::find_if(
        Points, [&](Point center) { return IsHandleAt(point, center, GetSettings().SelHandleSize); });
    if (handle == Points.end() && !HitTest(point))
        return {};
    return static_cast<long>(handle - Points.begin());
}

void DecorationLine::GetHandlePoints(std::vector<Point>& points) const
{
    points.insert(points.end(), Points.begin(), Points.end());
}

void DecorationLine::StartCreate(Interaction& interaction)
{
    CChartObject::StartCreate(interaction);
    const Point start = document.SnapPoint(interaction.startPoint, *this);
    SetLine(start, start);
}

void DecorationLine::UpdateCreate(Interaction& interaction)
{
    CChartObject::UpdateCreate(interaction);
    Points[1] = document.SnapPoint(interaction.currentPoint, *this);
}

void DecorationLine::CompleteCreate(Interaction& interaction)
{
    CChartObject::CompleteCreate(interaction);
    // Registered before the event, so that a handler finds the line in the document.
    document.RegisterItem(*this);
    document.Events().FireItemCreated(*this);
}

void DecorationLine::StartModify(Interaction* interaction)
{
    reentered = busy;
    if (busy)
        return;

    savedPoints = Points;
    CChartObject::StartModify(interaction);
}

void DecorationLine::UpdateModify(Interaction& interaction)
{
    if (busy)
        return;

    const Point point = document.SnapPoint(interaction.currentPoint, *this);
    document.Items().NoteExtentChange(*this);
    // A negative handle becomes a huge number in the cast and so also means the whole line.
    if (static_cast<size_t>(interaction.handle) < Points.size())
        Points[interaction.handle] = point;
    else
    {
        // The offset is measured from the start of the drag, so it must be applied to the saved
        // points: after moves to 5 and then 8 the line is 8 away, not 13.
        Points = savedPoints;
        MoveBy(point - interaction.startPoint);
    }
}

void DecorationLine::CompleteModify(Interaction& interaction)
{
    if (busy)
        return;

    UpdateModify(interaction);
    ReportModified(interaction.handle);
}

void DecorationLine::EndModify()
{
    if (!busy)
        ReportModified(kNoHandle);
}

void DecorationLine::ReportModified(long handle)
{
    const BusyScope scope(*this);
    // Cleared before the event, so that to a handler the change is already over and can no longer
    // be cancelled.
    modifying = false;
    document.Events().FireObjectModified(*this, handle);
}

void DecorationLine::CancelModify(Interaction* interaction)
{
    // Outside a modification savedPoints may stem from an earlier one, and restoring it would undo
    // finished work.
    if (busy || !modifying)
        return;

    CChartObject::CancelModify(interaction);
    Points = savedPoints;
    document.Items().NoteExtentChange(*this);
}

void DecorationLine::MoveBy(Point offset, FollowingEnds)
{
    if (busy)
        return;
    for (Point& point : Points)
        point += offset;
    document.Items().NoteExtentChange(*this);
}

void DecorationLine::Draw(Tessel::Canvas& canvas, const RenderOptions& options)
{
    if (IsDrawn(options) && Points.size() >= 2)
        canvas.DrawPolyline({PenWidth, PenStyle, OleColorToColorref(FrameColor)}, Points);
}

void DecorationLine::DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options)
{
    if (IsDrawn(options) && options.SelHandles)
        DrawPointHandles(canvas, Points, GetSettings().SelHandleSize, color, options);
}

void DecorationLine::Transfer(RecordArchive& record)
{
    CChartObject::Transfer(record);
    document.GetObjectIdTable().TransferId(record, *this);
    record(Points, FrameColor, PenStyle);
}

void DecorationLine::SaveToStream(StreamArchive& archive)
{
    CChartObject::SaveToStream(archive);
    archive.WriteVariant(VariantTag);
}

void DecorationLine::LoadFromStream(StreamArchive& archive)
{
    CChartObject::LoadFromStream(archive);
    VariantTag = archive.ReadVariant(document.ForeignClasses());
}

void DecorationLine::TransferXml(XmlRecord& xml)
{
    CChartObject::TransferXml(xml);
    // PointList is called in both directions, but its result replaces the points only when
    // reading.
    if (auto loaded = xml.PointList(L"Points", Points); xml.IsReading())
        Points = std::move(loaded);
}
