/*
 * Paints a table, its shadow, selection handles, resize feedback and anchor marks, or passes parts
 * of that to the host through document events. Draw builds a Painter for a single drawing; it
 * reads the rectangle, pen and font once and works from back to front: interior, caption band,
 * picture, caption, cells, section buttons and finally the frame. If the picture step has the
 * whole area rendered another way, its false travels up through DrawContents and Paint, and
 * nothing more is drawn on top. Rows outside the visible area are skipped.
 */
#include "nodes/table.h"

#include "geometry/units.h"
#include "graphics/area_bitmap.h"
#include "graphics/canvas_scopes.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/button_icons.h"

using Tessel::Canvas;
using Tessel::Pen;
using Tessel::ScopedClip;
using Tessel::SolidBrush;

namespace
{
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Clip regions are measured in device units while the table's rectangles are in document units,
// hence the conversion.
Tessel::Region DeviceRegion(const Canvas& canvas, const Rect& rect)
{
    const Rect device = canvas.DocToDeviceRect(rect);
    return Tessel::Region(CreateRectRgnIndirect(&device));
}
}  // namespace

// One drawing of a table, without the host's share in it.
class CTable::Painter
{
public:
    // penWidth is the absolute thickness used for distances, while pen keeps the signed value: a
    // PenWidth of -3 gives 3 and -3.
    Painter(CTable& table, Canvas& canvas, const RenderOptions& options)
        : table(table), grid(table.grid), canvas(canvas), options(options), unit(table.GetSettings().MeasureUnit),
          rect(table.GetBoundingRect()), penWidth(table.GetFrameThickness()), pen{table.PenWidth, table.PenStyle,
                                                                                  OleColorToColorref(table.FrameColor)},
          font(EffectiveFont(table.Font.Get(), table.GetSettings().Font.Get()))
    {}

    // False when the control has drawn the whole area in the table's place.
    bool Paint()
    {
        // Without Interior the shape is still filled, but in white.
        const SolidBrush interior = options.Interior ? Fill(table.FillColor) : SolidBrush(kWhite);
        if (table.Style == tsRect)
            canvas.FillRect(interior, rect);
        else if (table.Style == tsRoundRect)
            canvas.FillRoundRect(interior, rect);

        // A table narrower than the minimum gets only its fill and frame.
        if (rect.Width() >= MinimumExtent(unit))
        {
            if (!DrawContents())
                return false;
            // The clip set in DrawContents has ended by now, so a caption below the table is not
            // cut to the outline.
            if (table.CaptionStyle == tsBelow && HasCaptionText())
                canvas.DrawTextInRect(table.Caption, font.Get(), OleColorToColorref(table.CaptionColor), tsCenterML,
                                      table.GetIconTextRect());
        }

        // The frame comes last so that fills, picture and cells cannot cover it.
        if (table.Style == tsRect)
            canvas.FrameRect(pen, rect);
        else if (table.Style == tsRoundRect)
            canvas.FrameRoundRect(pen, rect);
        return true;
    }

private:
    // Caption band and cells share the table's alpha; they have none of their own.
    SolidBrush Fill(OLE_COLOR color) const { return SolidBrush(OleColorToColorref(color), table.FillColorAlpha); }
    bool HasCaptionText() const { return options.Text && !table.Caption.empty(); }

    // A long table is mostly outside the window or the page. Frames and buttons reach a little beyond their rows.
    bool MayShow(long top, long bottom) const
    {
        // If the margin comes to 11 and the visible area starts at 100, a row ending at 95 is
        // drawn (106) and one ending at 88 is not (99). Without a visible area everything is
        // drawn.
        const long margin = Truncate(penWidth + kButtonIconPixels * UnitsPerPixel(unit));
        return !visible || (Add(bottom, margin) >= visible->top && Subtract(top, margin) <= visible->bottom);
    }

    Tessel::Region OutlineRegion() const
    {
        const long corner = table.GetCornerSize();
        return table.CreateOutlineRegion(canvas.DocToDeviceRect(rect), canvas.DocToDeviceSize({corner, corner}).cx);
    }

    bool DrawContents()
    {
        const bool hasPicture = table.Picture && options.Images;
        const ScopedClip clip(canvas, table.Style == tsRoundRect || hasPicture ? OutlineRegion() : Tessel::Region());
        const Rect caption = table.GetCaptionRect();
        // Adding the pen width below and then shrinking all sides leaves the bottom in place. With
        // a table from 0 to 100, a caption ending at 20 and a pen of 2, the band is 2, 2, 98, 20.
        const Rect band = Rect(rect.left, rect.top, rect.right, Add(caption.bottom, penWidth)).Inflated(-penWidth);
        // An equal colour is skipped because a second translucent coat would look denser than the
        // body.
        if (table.CaptionHeight != 0 && table.CaptionFillColor != table.FillColor && options.Interior)
            canvas.FillRect(Fill(table.CaptionFillColor), band);
        if (hasPicture && !DrawPicture())
            return false;

        // A caption band that fills the table leaves no body to divide off, so neither its text
        // nor the line is drawn.
        if (caption.bottom < rect.bottom)
        {
            if (table.CaptionHeight > 0 && table.CaptionStyle != tsBelow && HasCaptionText())
                DrawText({table.Caption, table.CaptionStyle, font.Get(), table.CaptionColor},
                         table.GetCaptionTextRect(), table.fittedCaption, Tessel::LineAlignment::Center);
            canvas.DrawHorzLine(pen, caption.bottom, rect.left, rect.right);
        }
        DrawCells();

        // Buttons, scroller and anchor marks belong to the screen, not to paper. They follow the
        // cells in order to lie on top.
        if (!options.Printing)
        {
            DrawSectionButtons();
            table.DrawInteractor(canvas);
            if (table.GetSettings().ShowAnchors == saAlways)
                table.DrawAnchorPoints(canvas);
        }
        return true;
    }

    bool DrawPicture()
    {
        const Rect area = rect.Inflated(-1);
        // Pictures other than metafiles may need the area rendered through a bitmap. The false
        // then stops the painter from drawing cells and frame over that result.
        if (options.HandleTransparentImages && !IsMetafilePicture(table.Picture.Get()))
        {
            PaintAreaAsDib(canvas, area, options, std::bind_front(&IDocument::RenderToBitmap, &table.document));
            return false;
        }
        canvas.DrawPicture(table.Picture.Get(), table.PicturePos, area);
        return true;
    }

    // Holds views and a plain pointer only, so the string and the font must outlive the DrawText
    // call.
    struct Text
    {
        std::wstring_view text;
        ETextStyle style;
        IFont* font;
        OLE_COLOR color;
    };

    // Styles with a polygon alignment go through fitted, which belongs to the table or cell and
    // outlives this painter. Other styles are drawn directly up to tsBelow; anything beyond draws
    // nothing.
    void DrawText(const Text& text, const Rect& area, FittedText& fitted, Tessel::LineAlignment lineAlignment)
    {
        const COLORREF color = OleColorToColorref(text.color);
        if (const auto alignment = PolygonAlignmentOf(text.style))
            fitted.Draw(canvas, table.document,
                        {text.text, table.EnableStyledText, *alignment, text.font, area.Corners()}, color,
                        lineAlignment);
        else if (text.style <= tsBelow)
            canvas.DrawTextInRect(text.text, text.font, color, text.style, area);
    }

    void DrawCells()
    {
        if (!grid.HasCells())
            return;
        const Rect body(Add(rect.left, Truncate(table.GetHeaderIndent())), table.GetBodyTop(), rect.right, rect.bottom);
        // With row 10 shown first and a longest span of 3, the walk starts at 8: a cell there
        // covers 8 to 10, while one at 7 ends at 9.
        const long firstShown = table.GetFirstShownRow();

        // A cell of a row that is scrolled away may span down into the body.
        for (long row = std::max(firstShown + 1 - grid.MaxRowSpan(), 0L); row < grid.RowsCount(); ++row)
        {
            if (grid.IsRowHidden(row))
                continue;
            // Rows above the body count as having no height at its top edge, so they cannot end
            // the loop. The 64-bit sum keeps a very tall row from overflowing.
            const int64_t top = std::max(table.GetRowTop(row), body.top);
            const int64_t bottom = row < firstShown ? top : top + grid.Row(row).Height();
            // Rows that do not fit are left out whole, with one unit of tolerance: for a body
            // ending at 200, a row ending at 201 is drawn and one ending at 202 ends the walk.
            if (top + 1 >= body.bottom || bottom - 1 > body.bottom)
                break;
            // Visibility is tested down to where the longest span could end, since a spanning cell
            // may show when its own row does not.
            const long reach = table.GetRowTop(std::min(row + grid.MaxRowSpan(), grid.RowsCount()));
            if (MayShow(table.GetRowTop(row), reach))
                DrawRow(row, body);
        }
    }

    void DrawRow(long row, const Rect& body)
    {
        for (long column = 0; column < grid.ColumnsCount(); ++column)
        {
            const CellPosition at{column, row};
            CellRects rects = table.GetCellRects(at);
            // A reference into rects, so the extra unit given to the last column reaches DrawCell
            // too.
            Rect& area = rects.bounds;
            if (column + 1 == grid.ColumnsCount() && table.CellBorders != cbSystem3D)
                area.right = Add(area.right, 1);

            // Covered cells are left to the cell that spans them, and cells ending above the body
            // are dropped.
            if (!area.IsEmpty() && area.bottom > body.top && !grid.IsCovered(at))
            {
                CCell& cell = grid.Cell(at);
                // A spanning cell can begin above the body or run past its end, so it is clipped
                // to the body.
                const ScopedClip clip(canvas, cell.IsSpanning() ? DeviceRegion(canvas, IntersectRects(area, body))
                                                                : Tessel::Region());
                DrawCell(cell, rects);
            }
            // Once a cell comes within one unit of the right edge, no room is left for further
            // columns.
            if (area.right >= Subtract(body.right, 1))
                break;
        }
    }

    void DrawCell(CCell& cell, const CellRects& rects)
    {
        if (cell.FillColor != CCell::kTableColor && cell.FillColor != table.FillColor && options.Interior)
            canvas.FillRect(Fill(cell.FillColor), rects.bounds);
        if (cell.Picture && options.Images)
        {
            // The picture is laid out in the unclipped rectangle and cut to the visible one, so a
            // cell narrowed by the table's edge does not squeeze it.
            const ScopedClip clip(canvas, DeviceRegion(canvas, rects.bounds));
            canvas.DrawPicture(cell.Picture.Get(), cell.PicturePos, rects.unclipped);
        }
        // The cast maps by number, so ECellBorders and Tessel::FrameStyle must keep matching
        // values.
        canvas.DrawFrame(pen, static_cast<Tessel::FrameStyle>(table.CellBorders), rects.bounds);

        if (!options.Text || cell.Text.empty())
            return;
        const OLE_COLOR color = cell.TextColor == CCell::kTableColor ? table.CaptionColor : cell.TextColor;
        const auto cellFont = EffectiveFont(cell.Font.Get(), font.Get());
        // Text stays one millimetre plus the pen width away from each side of the cell.
        const Rect area = rects.bounds.Inflated(-Truncate(UnitsPerMillimeter(unit) + penWidth));
        DrawText({cell.Text, cell.TextStyle, cellFont.Get(), color}, area, cell.fittedText,
                 Tessel::LineAlignment::Left);
    }

    void DrawSectionButtons()
    {
        if (!grid.HasHeaderRows())
            return;
        const long x = Truncate(rect.left + double{UnitsPerMillimeter(unit)} / 3);
        for (long row = table.GetFirstShownRow(); row != kNoRow; row = grid.NextShownRow(row, 1))
        {
            const Rect area = table.GetRowRect(row);
            // A row crossing the bottom edge gets no button, and neither do the rows after it.
            if (area.bottom > rect.bottom)
                break;
            if (area.top == area.bottom || !table.IsHeaderRow(row) || !MayShow(area.top, area.bottom))
                continue;
            // Centres the icon: a row from 100 to 120 and a size of 8 give 106. Working in double
            // avoids overflow when the edges are added.
            const long y = Truncate((double{-RowExpanderSize(unit)} + area.top + area.bottom) / 2);
            const auto icon = table.IsRowExpanded(row) ? ButtonIcon::SectionExpanded : ButtonIcon::SectionCollapsed;
            DrawButtonIcon(canvas, icon, {x, y}, unit);
        }
    }

    CTable& table;
    TableGrid& grid;
    Canvas& canvas;
    const RenderOptions& options;
    const EUnit unit;
    const Rect rect;
    const long penWidth;
    const Pen pen;
    const ComPtr<IFont> font;
    // Initialized from canvas, so it must stay declared after it.
    const std::optional<Rect> visible = canvas.GetVisibleArea();
};

void CTable::Draw(Canvas& canvas, const RenderOptions& options)
{
    if (!IsDrawn(options))
        return;
    const Pin pin(*this);
    // With cdFull no Painter is made. With cdAdditional the host draws on top, but only if Paint
    // returned true.
    const bool hostDraws =
        CustomDraw == cdFull || (Painter(*this, canvas, options).Paint() && CustomDraw == cdAdditional);
    // The pin is tested because the table may have gone during painting.
    if (hostDraws && pin)
        document.Events().DrawTable(canvas.GetHandle(), *this, DrawPass::Item);
}

void CTable::DrawShadow(Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options)
{
    const Point offset(ShadowOffsetX, ShadowOffsetY);
    // A shadow without an offset would lie exactly beneath the table.
    if (!IsDrawn(options) || !options.Shadows || offset == Point())
        return;
    const Pen pen{PenWidth, PenStyle, color, static_cast<Tessel::Alpha>(alpha)};
    // cdShadowOnly gives the host this pass alone; Draw still paints the table itself.
    if (CustomDraw == cdFull || CustomDraw == cdShadowOnly)
        document.Events().DrawTable(canvas.GetHandle(), *this, DrawPass::Shadow);
    else if (Style == tsRect)
        canvas.DrawRect(pen, SolidBrush(color, alpha), GetBoundingRect() + offset);
    else if (Style == tsRoundRect)
        canvas.DrawRoundRect(pen, SolidBrush(color, alpha), GetBoundingRect() + offset);
}

void CTable::DrawSelectionHandles(Canvas& canvas, COLORREF color, const RenderOptions& options)
{
    if (!IsDrawn(options) || !options.SelHandles)
        return;
    if (SelStyle == sstCustom)
        document.Events().DrawSelHandles(canvas.GetHandle(), *this);
    else if (Style == tsRoundRect && SelStyle == sstDashFrame)
        canvas.FrameRoundRect({0, psDash, color}, GetBoundingRect());
    else
        canvas.DrawSelectionHandles({.style = SelStyle,
                                     .mask = static_cast<uint32_t>(GetHandlesMask()),
                                     .showDisabled = true,
                                     .color = options.Interior ? color : kWhite,
                                     .disabledColor = OleColorToColorref(GetSettings().DisabledMnpColor),
                                     .rect = GetBoundingRect(),
                                     .size = GetSettings().SelHandleSize});
}

void CTable::DrawModifyFeedback(Canvas& canvas)
{
    // The feedback is a plain rectangle even for a table with rounded corners.
    canvas.FrameRect({FeedbackPenWidth, FeedbackPenStyle, OleColorToColorref(FeedbackColor)}, GetBoundingRect());
}

// The host draws custom marks, and may change the table or the pattern while it does.
void CTable::DrawAnchorPoints(Canvas& canvas)
{
    const Pin pin(*this);
    Node::DrawAnchorPoints(canvas);
    // Row count and rectangles are read again for each row, since the host may have changed them
    // in between.
    for (long row = GetFirstShownRow(); row < RowsCount() && GetRowRect(row).top <= GetBoundingRect().bottom; ++row)
        DrawRowAnchorPoints(canvas, row);
}

void CTable::DrawRowAnchorPoints(Canvas& canvas, long row)
{
    // Holding a reference keeps the pattern alive if the host replaces it meanwhile. The point
    // count is read afresh each time, and a row without a pattern draws nothing.
    const ComPtr<::AnchorPattern> pattern = GetEffectiveRowAnchorPattern(row);
    for (long index = 0; pattern && index < std::ssize(pattern->points) && IsAlive(); ++index)
    {
        const Rect rect = GetAnchorRect(row, pattern->points[index]);
        // The first anchor whose rectangle passes the table's bottom edge ends the row's marks.
        if (rect.bottom > GetBoundingRect().bottom)
            break;
        DrawAnchorMark(canvas, *this, *pattern, index, rect, 0);
    }
}
