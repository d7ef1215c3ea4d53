/*
 * Holds the parts of a canvas that both engines share, while pure virtual calls do the native
 * work. It keeps the mapping and the rotation as plain values and hands them on through
 * ApplyDocMapping and ApplyRotation. Text takes two steps: MeasureWords gives widths to a
 * TextLayout, and DrawLayoutText later draws the lines that were fitted, so both need the same
 * font.
 */
#include "graphics/canvas.h"

#include "graphics/device.h"
#include "graphics/typesetter.h"

namespace Tessel
{
void Canvas::Map(const Mapping& newMapping)
{
    mapping = newMapping;
    // The copy brings the zoom as given, so this must follow it to turn 0 into 1, and must come
    // before the mapping is applied.
    SetZoom(newMapping.zoom);
    ApplyDocMapping();
}

void Canvas::AdoptMappingOf(HDC dc)
{
    Point windowOrigin, viewportOrigin;
    Size windowExtent(1, 1), viewportExtent(1, 1);
    GetWindowOrgEx(dc, &windowOrigin);
    GetViewportOrgEx(dc, &viewportOrigin);
    GetWindowExtEx(dc, &windowExtent);
    GetViewportExtEx(dc, &viewportExtent);

    mapping.origin = ToFloat(windowOrigin - viewportOrigin);
    // A window extent of 100 and a viewport extent of 150 give 150 percent. A zero extent gives 0,
    // which SetZoom stores as 1. The unit stays as it was.
    SetZoom(windowExtent.cx == 0 ? 0 : viewportExtent.cx * 100.0f / windowExtent.cx);
}

Rect Canvas::DocToDeviceRect(const Rect& rect) const
{
    const Point first = DocToDevicePoint(rect.TopLeft()), second = DocToDevicePoint(rect.BottomRight());
    return {first.x, first.y, second.x, second.y};
}

Rect Canvas::DeviceToDocRect(const Rect& rect) const
{
    const Point first = DeviceToDocPoint(rect.TopLeft()), second = DeviceToDocPoint(rect.BottomRight());
    return {first.x, first.y, second.x, second.y};
}

// The size is converted as a rectangle at (0, 0), and the difference of the mapped corners drops
// the origin.
Size Canvas::DocToDeviceSize(Size size) const { return DocToDeviceRect({0, 0, size.cx, size.cy}).Extent(); }
Size Canvas::DeviceToDocSize(Size size) const { return DeviceToDocRect({0, 0, size.cx, size.cy}).Extent(); }
int Canvas::DeviceToDocLength(int length) const { return DeviceToDocSize({length, 0}).cx; }

void Canvas::SetRotation(const Rotation& newRotation)
{
    rotation = newRotation;
    ApplyRotation();
}

void Canvas::SaveState()
{
    savedRotations.push_back(rotation);
    SaveNativeState();
}

void Canvas::RestoreState()
{
    // A restore without a matching save must not reach the native state either, or the two stacks
    // would drift apart.
    if (savedRotations.empty())
        return;
    // Set without ApplyRotation, since the native state brings its own transform back. The
    // `mapping` member is not part of what is saved.
    rotation = savedRotations.back();
    savedRotations.pop_back();
    RestoreNativeState();
}

void Canvas::IntersectClipRegion(HRGN clip, Region region)
{
    // Passing null on to SetClipRegion would remove the clipping altogether.
    if (!region)
        return;
    if (clip)
        region = IntersectRegions(clip, region);
    SetClipRegion(region);
}

void Canvas::DrawFrame(const Pen& pen, FrameStyle style, const Rect& rect)
{
    if (style == FrameStyle::Flat)
        FrameRect(pen, rect - Point(1, 1));
    else if (style == FrameStyle::Sunken)
        DrawSunkenEdge(rect);
}

void Canvas::DrawControl(IUnknown* control, const Rect& rect)
{
    if (kind != CanvasKind::Window)
        DrawHostedControl(control, rect);
}

MeasuredText Canvas::MeasureWords(const StyledText& text, IFont* font)
{
    const std::wstring_view plain = text.GetPlainText();
    if (plain.empty())
        return {};

    // The colour does not matter for measuring.
    const std::unique_ptr<Typesetter> typesetter = CreateTypesetter(font, 0);
    MeasuredText measured{text, SplitWords(plain), typesetter->LineHeight(text), typesetter->LineSpacing(),
                          typesetter->SpaceWidth(text)};
    for (Word& word : measured.words)
        if (!word.IsLineBreak())
            word.width = typesetter->MeasureText(text, plain.substr(word.position, word.length), word.position).cx;
    return measured;
}

bool Canvas::LayoutTextInPolygon(TextLayout& layout, IFont* font, std::span<const Point> polygon,
                                 const StyledText& text, VerticalAlignment alignment)
{
    return layout.Fit(MeasureWords(text, font), polygon, alignment);
}

void Canvas::DrawLayoutText(const TextLayout& layout, IFont* font, COLORREF color, Point topLeft,
                            LineAlignment alignment)
{
    if (layout.Lines().empty())
        return;

    const StyledText& text = layout.Text();
    const std::unique_ptr<Typesetter> typesetter = CreateTypesetter(font, color);
    for (const TextLayout::Line& line : layout.Lines())
    {
        // Line spans count from the corner of the polygon's bounds, so one layout can be drawn at
        // several places.
        const Rect span = line.span + topLeft;
        if (text.IsStyledText())
            typesetter->DrawStyledLine(text.GetFormatMap().Runs(line.text, line.position), span, alignment);
        else
            typesetter->DrawPlainLine(line.text, span);
    }
}
}  // namespace Tessel
