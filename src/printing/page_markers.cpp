/*
 * Draws the lines at which printed pages end, taking the page size at the print scale as the
 * distance between them and visiting only the lines near the clip.
 */
#include "printing/page_markers.h"

#include "model/settings.h"
#include "printing/print_options.h"

namespace
{
// Calls `draw` with each of start, start + step, ... that lies before `end` and between `from` and `to`.
template <class Draw>
void ForEachMarker(long start, long end, long step, long from, long to, Draw draw)
{
    // Jumps over the whole steps before `from`: with start 0, step 100 and from 250, `skipped` is
    // 2 and the walk begins at 200. A step of 0 would divide by zero.
    const int64_t skipped = std::max<int64_t>(int64_t{from} - start, 0) / step;
    for (int64_t position = start + skipped * step; position < end && position <= to; position += step)
        draw(static_cast<long>(position));
}
}  // namespace

void DrawPageMarkers(Tessel::Canvas& canvas, const Settings& settings, const PrintOptions& options, const Rect& clip)
{
    if (!options.ShowPageMarkers)
        return;
    const Size page = options.GetPageSize(settings.MeasureUnit);
    // At a ScaleFactor of 50 a page holds twice as much of the document, so a page width of 1000
    // gives a step of 2000.
    const Size step(Scale(page.cx, 100, options.ScaleFactor), Scale(page.cy, 100, options.ScaleFactor));
    if (step.cx < 1 || step.cy < 1)
        return;

    const Tessel::Pen pen{options.PageMarkersWidth, options.PageMarkersStyle, options.PageMarkersColor};
    // A thick line spreads past its position, so lines just outside the clip are drawn too.
    const Rect reach = clip.Inflated(Saturate(std::abs(int64_t{pen.width})));
    const Rect& document = settings.DocBounds;
    ForEachMarker(document.left, document.right, step.cx, reach.left, reach.right,
                  [&](long x) { canvas.DrawVertLine(pen, x, document.top, document.bottom); });
    ForEachMarker(document.top, document.bottom, step.cy, reach.top, reach.bottom,
                  [&](long y) { canvas.DrawHorzLine(pen, y, document.left, document.right); });
}
