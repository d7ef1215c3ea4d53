// Painting an arrow, its shadow and its handles.
#include "links/arrow.h"

#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "graphics/render_options.h"
#include "links/crossed_line.h"
#include "links/polyline.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"

void CArrow::Draw(Tessel::Canvas& canvas, const RenderOptions& options)
{
    if (!IsDrawn(options))
        return;
    // The handler draws everything in this mode, so the label is left out as well.
    if (CustomDraw == cdFull)
        return document.Events().DrawArrow(canvas.GetHandle(), *this, DrawPass::Item);

    const Tessel::Pen pen{PenWidth, PenStyle, OleColorToColorref(FrameColor)};
    const auto brush = options.Interior ? Tessel::SolidBrush(OleColorToColorref(FillColor), FillColorAlpha)
                                        : Tessel::SolidBrush(RGB(255, 255, 255));
    DrawPath(canvas, pen, brush, {});

    // The event below may end the arrow's life, so the label is drawn only if the arrow is still
    // there afterwards.
    const Pin alive(*this);
    if (CustomDraw == cdAdditional)
        document.Events().DrawArrow(canvas.GetHandle(), *this, DrawPass::Item);
    if (alive && options.Text)
        DrawLabel(canvas);
}

void CArrow::DrawShadow(Tessel::Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options)
{
    const Point offset(ShadowOffsetX, ShadowOffsetY);
    // Without an offset the shadow would lie exactly under the arrow, so it is not drawn.
    if (!IsDrawn(options) || !options.Shadows || offset == Point())
        return;
    // With cdAdditional the shadow is still drawn here; only these two modes leave it to the
    // handler.
    if (CustomDraw == cdFull || CustomDraw == cdShadowOnly)
        return document.Events().DrawArrow(canvas.GetHandle(), *this, DrawPass::Shadow);

    const auto opacity = static_cast<Tessel::Alpha>(alpha);
    DrawPath(canvas, {PenWidth, PenStyle, color, opacity}, Tessel::SolidBrush(color, opacity), offset);
}

void CArrow::DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options)
{
    if (!IsDrawn(options) || !options.SelHandles)
        return;
    if (SelStyle == sstCustom)
        return document.Events().DrawSelHandles(canvas.GetHandle(), *this);

    // The dashed line comes in addition to the handles, which are drawn over it.
    if (SelStyle == sstDashFrame)
        DrawPath(canvas, {0, psDash, color}, Tessel::HollowBrush(), {});
    // A Bezier arrow has three points to a curve: points 0, 3 and 6 lie on the line, and those
    // between are control points.
    DrawPointHandles(canvas, Points, GetSettings().SelHandleSize, color, options, Style == asBezier ? 3 : 0);
}

void CArrow::DrawPath(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush, Point offset)
{
    std::vector<Point> moved;
    if (offset != Point())
        std::ranges::transform(Points, std::back_inserter(moved), [&](Point point) { return point + offset; });
    // An empty `moved` means that there is no offset, since an arrow always has points.
    const std::span<const Point> line = moved.empty() ? Points : moved;

    const Settings& settings = GetSettings();
    // The first case that applies wins: a Bezier arrow shows neither crossings nor rounded
    // corners, and crossings take precedence over rounding. The crossed line gets the unmoved
    // points and the offset separately, because the crossings belong to the arrow's real place.
    if (Style == asBezier)
        canvas.DrawBeziers(pen, line);
    else if (settings.ArrowCrossings != acStraight)
        DrawCrossedLine(canvas, pen, Points, document.Crossings().GetCrossings(*this), offset, settings);
    else if (settings.RoundedArrows)
        canvas.DrawRoundedPolyline(pen, line, settings.RoundedArrowsRadius, Tessel::LastLeg::Draw);
    else
        canvas.DrawPolyline(pen, line);

    // The stored shapes of base and head are fitted to the unmoved points and need the offset. The
    // heads between are fitted to `line`, which is already moved, so giving them the offset too
    // would shift them twice.
    BaseArrowShape.Draw(canvas, pen, brush, offset);
    if (Style != asBezier && IntermArrowHead != ahNone)
        for (size_t i = 1; i < line.size(); ++i)
        {
            ArrowHeadShape head;
            // Each head ends at the middle of its segment: from (0, 0) to (100, 0) its tip is at
            // (50, 0).
            head.FitToSegment(IntermArrowHead, IntermHeadSize, line[i - 1], MidPoint(line[i - 1], line[i]));
            head.Draw(canvas, pen, brush);
        }
    HeadArrowShape.Draw(canvas, pen, brush, offset);
}
