/*
 * Paints the background in two layers, the fixed one by view and the document one by clip, the
 * grid lying over the picture. The two tests on PicturePos exclude each other, so that one picture
 * is not drawn by both layers. Grid marks depend on coordinates and step alone, which makes
 * separately painted areas join up.
 */
#include "model/backdrop.h"

#include "graphics/colors.h"
#include "model/settings.h"

namespace
{
// The product of zoom and grid size below which the grid would be a grey blur.
constexpr int kDensestGrid = 360;

// The marks lie half a step after the multiples of the step.
std::vector<long> GridPositions(long from, long to, int step)
{
    // How far `from` lies past the last mark. The second remainder is for negative values: with
    // step 4, -5 gives -3, then 1, and the first mark is -5 + 3 = -2. In 64 bits the loop can step
    // past the largest long and still end.
    const int64_t beyondMark = ((int64_t{from} - step / 2) % step + step) % step;
    std::vector<long> positions;
    for (int64_t position = from + (step - beyondMark) % step; position <= to; position += step)
        positions.push_back(static_cast<long>(position));
    return positions;
}

void DrawGrid(Tessel::Canvas& canvas, const Settings& settings, const Rect& clip)
{
    // With a grid size of 36, the grid goes below a zoom of 10.
    if (settings.ZoomFactor < kDensestGrid / settings.GridSize)
        return;

    const COLORREF color = OleColorToColorref(settings.GridColor);
    const std::vector<long> columns = GridPositions(clip.left, clip.right, settings.GridSize);
    const std::vector<long> rows = GridPositions(clip.top, clip.bottom, settings.GridSize);
    if (settings.GridStyle == gsLines)
    {
        const Tessel::Pen pen{.color = color};
        for (long x : columns)
            canvas.DrawVertLine(pen, x, clip.top, clip.bottom);
        for (long y : rows)
            canvas.DrawHorzLine(pen, y, clip.left, clip.right);
    }
    else if (settings.GridStyle == gsPoints)
        canvas.SetPixels(columns, rows, color);
}
}  // namespace

void DrawBackgroundPicture(Tessel::Canvas& canvas, const Settings& settings, const Rect& view)
{
    if (!settings.Picture)
        return;
    if (settings.PicturePos < picDocument)
        return canvas.DrawPicture(settings.Picture.Get(), settings.PicturePos, view);
    // From picDocument on the placements repeat, so the difference is the placement inside
    // DocBounds. `view` is not read here.
    const auto position = static_cast<EPicturePos>(settings.PicturePos - picDocument);
    canvas.DrawPicture(settings.Picture.Get(), position, settings.DocBounds);
}

void DrawFixedBackdrop(Tessel::Canvas& canvas, const Settings& settings, const Rect& view, const Rect& area)
{
    // Smoothed edges would show as seams between the areas of two paints.
    const bool antiAliasing = canvas.GetAntiAliasing();
    canvas.SetAntiAliasing(false);
    canvas.FillRect(Tessel::SolidBrush(OleColorToColorref(settings.BackColor)), area);
    canvas.SetAntiAliasing(antiAliasing);

    if (settings.PicturePos < picDocument)
        DrawBackgroundPicture(canvas, settings, view);
}

void DrawDocumentBackdrop(Tessel::Canvas& canvas, const Settings& settings, const Rect& clip)
{
    if (settings.PicturePos >= picDocument)
        DrawBackgroundPicture(canvas, settings, {});
    if (settings.ShowGrid)
        DrawGrid(canvas, settings, clip);
}
