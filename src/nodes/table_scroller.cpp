#include "nodes/table_scroller.h"

#include "geometry/units.h"
#include "graphics/canvas.h"
#include "model/document.h"
#include "model/settings.h"
#include "nodes/table.h"

#include <cmath>

namespace
{
constexpr int kUp = -1;
constexpr int kDown = 1;

Tessel::Brush Gray(BYTE level) { return Tessel::SolidBrush(RGB(level, level, level)); }
}  // namespace

CScroller::CScroller(CTable& table) : CInteractor(table), table(table) {}

float CScroller::ButtonWidth(const IDocument& document)
{
    constexpr float kDefaultMillimeters = 3;
    const EUnit unit = document.GetSettings().MeasureUnit;
    const ButtonPictures& pictures = document.GetButtonPictures();
    return pictures.Scroll ? pictures.ScrollSize.cx * UnitsPerPixel(unit)
                           : kDefaultMillimeters * UnitsPerMillimeter(unit);
}

long CScroller::TargetRow(int step) const { return table.Grid().NextShownRow(table.GetCurrScrollRow(), step); }

bool CScroller::HitTest(Point point) const
{
    const Rect caption = table.GetCaptionRect();
    return caption.top < point.y && point.y < caption.bottom &&
           caption.right - double{ButtonWidth(table.document)} < point.x && point.x < caption.right;
}

Rect CScroller::GetHitRect() const
{
    const Rect caption = table.GetCaptionRect();
    const long left = Saturate(static_cast<int64_t>(std::floor(caption.right - double{ButtonWidth(table.document)})));
    return {left, caption.top, caption.right, caption.bottom};
}

bool CScroller::OnClick(Point point)
{
    if (!HitTest(point))
        return false;
    const long middle = Add(table.GetCaptionRect().top, table.GetCaptionHeight() / 2);
    const long row = TargetRow(point.y < middle ? kUp : kDown);
    if (row == kNoRow)
        return true;

    CTable& scrolled = table;  // moving the arrows raises events, and a sink may remove this button
    const Pin pin(scrolled);
    UndoRecord undo = scrolled.document.UndoRecorder().BeginTableScroll(scrolled);
    scrolled.Invalidate();
    scrolled.SetCurrScrollRow(row);
    scrolled.Invalidate();
    undo.Commit();
    return true;
}

void CScroller::Draw(Tessel::Canvas& canvas)
{
    const float least = MinimumExtent(table.GetSettings().MeasureUnit);
    if (table.GetWidth() < 2 * least || table.GetHeight() < 4 * least || table.GetHeight() < table.GetCaptionHeight())
        return;
    if (IPicture* picture = table.document.GetButtonPictures().Scroll.Get())
        DrawWithPicture(canvas, *picture);
    else
        DrawWithTriangles(canvas);
}

void CScroller::DrawWithPicture(Tessel::Canvas& canvas, IPicture& picture) const
{
    const auto background = [&](int step) { return Gray(TargetRow(step) != kNoRow ? 200 : 100); };
    const Rect caption = table.GetCaptionRect();
    const long left = Truncate(caption.right - double{ButtonWidth(table.document)});
    const long right = Subtract(caption.right, 1);
    const long half = table.GetCaptionHeight() / 2;
    const long middle = Add(caption.top, half);
    canvas.FillRect(background(kUp), {left, Add(caption.top, 1), right, middle});
    canvas.FillRect(background(kDown), {left, middle, right, Add(middle, half - 1)});
    canvas.DrawPicture(&picture, picCenterRight, caption.Inflated(0, -1));
}

void CScroller::DrawWithTriangles(Tessel::Canvas& canvas) const
{
    const auto background = [&](int step) { return Gray(TargetRow(step) != kNoRow ? 220 : 150); };
    const Tessel::Pen black;
    Rect buttons = table.GetCaptionRect();
    buttons.left = Truncate(buttons.right - double{ButtonWidth(table.document)});
    const long middle = Add(buttons.top, table.GetCaptionHeight() / 2);
    const Rect upper(buttons.left, buttons.top, buttons.right, middle);
    const Rect lower(buttons.left, middle, buttons.right, buttons.bottom);
    canvas.FillRect(background(kUp), upper);
    canvas.FillRect(background(kDown), lower);
    canvas.FrameRect(black, buttons);

    const long margin = Truncate(2 * UnitsPerMillimeter(table.GetSettings().MeasureUnit) / 3);
    const Rect up = upper.Inflated(-margin);
    const Rect down = lower.Inflated(-margin);
    const long centerX = buttons.Center().x;
    canvas.DrawPolygon(black, Gray(0), std::array{Point(centerX, up.top), up.BottomRight(), up.BottomLeft()});
    canvas.DrawPolygon(black, Gray(0), std::array{Point(centerX, down.bottom), down.TopLeft(), down.TopRight()});
}
