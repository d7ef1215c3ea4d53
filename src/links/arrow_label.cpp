// Where an arrow's line of text goes, and drawing it there.
#include "links/arrow.h"

#include "geometry/curves.h"
#include "geometry/units.h"
#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/settings.h"

namespace
{
// In millimetres.
constexpr float kGapBelowLabel = 0.8f;
constexpr float kBackgroundPadding = 1.1f;

// The turn, clockwise, that lays text along a line without standing it on its head.
float TextAngleAlong(Point from, Point to)
{
    const float angle = 180 - LineAngle(from, to).angle;
    return angle > 90 && angle < 270 ? angle - 180 : angle;
}

Point MovedToward(Point from, Point to, float distance)
{
    return TruncatePoint(PolarToPoint(ToFloat(from), LineAngle(from, to).angle, distance));
}

// From the middle segment outwards, to each side in turn: the first that is long enough, else the longest of those.
long FindSegmentForWidth(std::span<const Point> points, long width)
{
    const auto segments = static_cast<long>(points.size()) - 1;
    long segment = (segments + 1) / 2 - 1, longest = segment;
    float greatest = -1;
    for (long step = 1; segment >= 0 && segment < segments && greatest < static_cast<float>(width); ++step)
    {
        if (const float length = LineAngle(points[segment], points[segment + 1]).length; length > greatest)
            longest = segment, greatest = length;
        segment += step % 2 == 1 ? step : -step;
    }
    return longest;
}
}  // namespace

void CArrow::SetText(std::wstring_view text)
{
    Text = text;
    LabelCenter = firstCorner;
    document.Items().NoteExtentChange(*this);
    if (!Text.empty() && !GetSettings().NowLoading)
        LabelSize = document.CreateMeasuringCanvas()->GetTextExtent(Text, GetLabelFont().Get());
}

void CArrow::SetTextPosition(long segment, long offset)
{
    LabelSegment = segment;
    LabelOffset = offset;
}

ComPtr<IFont> CArrow::GetLabelFont() const { return EffectiveFont(Font.Get(), GetSettings().Font.Get()); }

void CArrow::DrawLabel(Tessel::Canvas& canvas)
{
    const ComPtr<IFont> font = Text.empty() ? nullptr : GetLabelFont();
    const Size formerSize = std::exchange(LabelSize, Text.empty() ? Size() : canvas.GetTextExtent(Text, font.Get()));
    const LabelPlace place = PlaceLabel();
    // The label is measured where it is drawn, and that decides the area that the arrow repaints.
    if (const Point formerCenter = std::exchange(LabelCenter, place.center);
        formerSize != LabelSize || formerCenter != LabelCenter)
        document.Items().NoteExtentChange(*this);

    if (TextStyle == atsOverLongestSegment)
    {
        const float padding = kBackgroundPadding * UnitsPerMillimeter(GetSettings().MeasureUnit);
        const long width = Truncate(LabelSize.cx + padding), height = Truncate(LabelSize.cy + padding);
        const Point corner = LabelCenter - Point(width / 2, height / 2);
        canvas.FillRect(Tessel::SolidBrush(OleColorToColorref(GetSettings().BackColor)),
                        RectFromXYWH(corner.x, corner.y, width, height));
    }
    if (Text.empty())
        return;

    if (TextStyle == atsRotate)
        canvas.DrawTextAt(Text, font.Get(), OleColorToColorref(TextColor), place.center, place.angle);
    else if (TextStyle == atsCenter || TextStyle == atsOverLongestSegment)
        canvas.DrawTextCentered(Text, font.Get(), OleColorToColorref(TextColor), place.center);
}

// For the present points and LabelSize. A rotated label stands on the point; the others are centred on it.
CArrow::LabelPlace CArrow::PlaceLabel() const
{
    if (TextStyle == atsRotate)
        return PlaceRotatedLabel();
    if (TextStyle == atsOverLongestSegment)
        return {GetSegmentMidpoint(GetLongestSegmentByLength())};

    Point center = GetLabelPoint();
    if (!Text.empty())
        center.y =
            Truncate(center.y - (kGapBelowLabel * UnitsPerMillimeter(GetSettings().MeasureUnit) + LabelSize.cy / 2));
    return {center};
}

CArrow::LabelPlace CArrow::PlaceRotatedLabel() const
{
    if (Style != asBezier)
    {
        const auto [from, to] = GetSegmentEnds(FindSegmentForWidth(Points, LabelSize.cx));
        return {MidPoint(from, to), TextAngleAlong(from, to)};
    }

    const long middle = (CountSegments() - 1) / 2;
    const auto at = [&](long curve, float t) { return BezierSegmentPoint(Points, curve, t); };
    if (CountSegments() % 2 == 1)
        return {at(middle, 0.5f), TextAngleAlong(at(middle, 0.45f), at(middle, 0.55f))};
    return {Points[3 * middle + 3], TextAngleAlong(at(middle, 0.95f), at(middle + 1, 0.05f))};
}

// The point above which a centred label stands: the host's choice, or the middle of the point list.
Point CArrow::GetLabelPoint() const
{
    const long segments = CountSegments();
    if (LabelSegment <= -segments || LabelSegment >= segments)
        return MidPoint(Points[(Points.size() - 1) / 2], Points[Points.size() / 2]);

    const auto [from, to] = GetSegmentEnds(LabelSegment < 0 ? LabelSegment + segments : LabelSegment);
    const auto offset = static_cast<float>(LabelOffset);
    return LabelOffset >= 0 ? MovedToward(from, to, offset) : MovedToward(to, from, -offset);
}

// Takes in both where the label was last drawn and where it will be drawn next.
Rect CArrow::GetLabelRepaintRect() const
{
    const long margin = Truncate(std::ceil(UnitsPerMillimeter(GetSettings().MeasureUnit)));
    const Rect centers = RectFromPoints(LabelCenter, PlaceLabel().center).Inflated(margin);
    if (TextStyle == atsRotate)
        return centers.Inflated(Add(LabelSize.cx / 2, LabelSize.cy));
    return centers.Inflated(LabelSize.cx / 2, LabelSize.cy / 2);
}
