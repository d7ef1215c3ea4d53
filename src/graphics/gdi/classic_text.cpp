// Text: single lines, text in a rectangle, and styled lines run by run.
#include "graphics/gdi/classic_canvas.h"

#include "graphics/canvas_scopes.h"
#include "graphics/figure_runs.h"
#include "graphics/fonts.h"
#include "graphics/gdi/turned_figures.h"
#include "graphics/typesetter.h"
#include "platform/scope.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace Tessel
{
namespace
{
// Calls `measure` with the rotation taken off.
template <class Measure>
auto Upright(ClassicCanvas& canvas, Measure measure)
{
    if (!canvas.IsTurned())
        return measure();
    const Rotation rotation = canvas.GetRotation();
    const ScopeExit turnBack([&] { canvas.SetRotation(rotation); });
    canvas.ResetRotation();
    return measure();
}

Size Extent(ClassicCanvas& canvas, std::wstring_view text)
{
    Size size;
    Upright(canvas, [&] { GetTextExtentPoint32W(canvas.GetGdiDC(), text.data(), text.size(), &size); });
    return size;
}

// Cuts what is drawn next to a text's box, as DrawText cuts its glyphs, in the coordinates the text is laid out in: a
// turned box is cut turned. An upright box is first held to what shows, so that its device points cannot overflow.
void CutTo(ClassicCanvas& canvas, const Rect& box)
{
    const HDC dc = canvas.GetGdiDC();
    if (canvas.IsTurned())
    {
        BeginPath(dc);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        EndPath(dc);
        SelectClipPath(dc, RGN_AND);
        return;
    }
    Rect visible;
    const Rect cut = GetClipBox(dc, &visible) == ERROR ? box : IntersectRects(box, visible.Inflated(2));
    IntersectClipRect(dc, cut.left, cut.top, cut.right, cut.bottom);
}

// While it lives, text too large for glyph bitmaps goes into a path, which is filled when it ends, cut to the text's
// box if it has one. The device is shrunk meanwhile, and with it the glyphs, since GDI gives no sound outlines of
// glyphs much taller than bitmaps hold.
class OutlinedWhenHuge
{
public:
    explicit OutlinedWhenHuge(ClassicCanvas& canvas, const Rect* box = nullptr) : canvas(canvas)
    {
        if (!canvas.TextNeedsOutlines())
            return;
        unshrunk.emplace(canvas.GetGdiDC());
        if (box)
            CutTo(canvas, *box);
        shrink = canvas.BeginTextPath();
        if (!shrink)
            unshrunk.reset();
    }
    OutlinedWhenHuge(const OutlinedWhenHuge&) = delete;
    OutlinedWhenHuge& operator=(const OutlinedWhenHuge&) = delete;
    ~OutlinedWhenHuge()
    {
        if (shrink)
            canvas.FillTextPath(shrink);
    }

private:
    ClassicCanvas& canvas;
    std::optional<SavedDC> unshrunk;
    int shrink = 0;
};

// The flags come from hosts and files, and one of them would let Windows write into the text. Not every
// DrawText survives shortening a line both in the middle and at the end.
int LayOut(HDC dc, std::wstring_view text, Rect& rect, UINT format)
{
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        format &= ~DT_PATH_ELLIPSIS;
    return DrawTextW(dc, text.empty() ? L"" : text.data(), text.size(), &rect,
                     (format & ~DT_MODIFYSTRING) | DT_NOPREFIX);
}

void Write(ClassicCanvas& canvas, std::wstring_view text, Rect rect, UINT format)
{
    const HDC dc = canvas.GetGdiDC();
    const OutlinedWhenHuge outlines(canvas, format & DT_NOCLIP ? nullptr : &rect);
    if (canvas.IsTurned() && TurnedText::Supports(format))
        Upright(canvas, [&] { return TurnedText(dc, text, rect, format); }).Draw(dc);
    else
        LayOut(dc, text, rect, format);
}

class Ink
{
public:
    Ink(HDC dc, IFont* font, COLORREF color) : handle(font), font(dc, handle), color(dc, color) {}

private:
    FontHandle handle;
    SelectedObject font;
    DCSetting<SetTextColor> color;
};

// Selects the form of the current font that a run needs.
class RunFont
{
public:
    RunFont(HDC dc, RunStyle style) : font(style.IsPlain() ? nullptr : Derive(dc, style)), selected(dc, font) {}

private:
    static HFONT Derive(HDC dc, RunStyle style)
    {
        LOGFONTW font{};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
        font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
        font.lfItalic = style.italic;
        font.lfUnderline = style.underline;
        if (style.IsScript())
            font.lfHeight -= font.lfHeight / 3;
        return CreateFontIndirectW(&font);
    }

    GdiObject<HFONT> font;
    SelectedObject selected;
};

// Whether all the points lie beyond one side of the area.
bool AllBeyond(std::initializer_list<PointD> points, const AreaD& area)
{
    return std::ranges::all_of(points, [&](PointD p) { return p.x < area.left; }) ||
           std::ranges::all_of(points, [&](PointD p) { return p.x > area.right; }) ||
           std::ranges::all_of(points, [&](PointD p) { return p.y < area.top; }) ||
           std::ranges::all_of(points, [&](PointD p) { return p.y > area.bottom; });
}

// Adds a cubic curve after its first point, in chords that stray less than a quarter pixel from it. A curve whose
// control points all lie beyond a side of the area becomes one chord: the two bound no part of the area between them.
void AddCurve(std::vector<PointD>& figure, PointD p0, PointD p1, PointD p2, PointD p3, const AreaD& area)
{
    if (AllBeyond({p0, p1, p2, p3}, area))
        return figure.push_back(p3);
    constexpr double kTolerance = 0.25;
    constexpr int kMostChords = 2048;
    const double bend = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                 std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int chords = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kTolerance))), 1, kMostChords);
    for (int i = 1; i <= chords; ++i)
    {
        const double t = static_cast<double>(i) / chords, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        figure.push_back({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

// The figures of a path taken down on a device shrunk by `shrink` about `origin`, at the device's own scale. Their
// curves are flattened only there, where they are as smooth as they show, and only where they meet the area.
std::vector<std::vector<PointD>> GrownFigures(std::span<const Point> points, std::span<const BYTE> types, Point origin,
                                              int shrink, const AreaD& area)
{
    const auto grown = [&](Point point) {
        return PointD{origin.x + (point.x - origin.x) * static_cast<double>(shrink),
                      origin.y + (point.y - origin.y) * static_cast<double>(shrink)};
    };
    std::vector<std::vector<PointD>> figures;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const BYTE type = types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO || figures.empty())
            figures.emplace_back();
        std::vector<PointD>& figure = figures.back();
        if (type == PT_BEZIERTO && i + 2 < points.size() && !figure.empty())
        {
            AddCurve(figure, figure.back(), grown(points[i]), grown(points[i + 1]), grown(points[i + 2]), area);
            i += 2;
        }
        else
            figure.push_back(grown(points[i]));
    }
    return figures;
}

class ClassicTypesetter final : public Typesetter
{
public:
    ClassicTypesetter(ClassicCanvas& canvas, IFont* font, COLORREF color) : canvas(canvas), ink(dc, font, color) {}

    int LineHeight(const StyledText& text) override { return MeasureText(text, text.GetPlainText(), 0).cy; }
    int SpaceWidth(const StyledText& text) override { return MeasureText(text, L" ", 0).cx; }

    int LineSpacing() override
    {
        TEXTMETRICW metrics{};
        Upright(canvas, [&] { GetTextMetricsW(dc, &metrics); });
        return metrics.tmExternalLeading;
    }

    void DrawPlainLine(std::wstring_view line, const Rect& span) override
    {
        Write(canvas, line, span, DT_CENTER | DT_SINGLELINE);
    }

    void DrawStyledLine(std::span<const TextRun> runs, const Rect& span, LineAlignment alignment) override
    {
        Rect rest = span;
        if (alignment == LineAlignment::Center)
            rest.left = Add(rest.left, Subtract(span.Width(), MeasureStyledText(runs).cx) / 2);
        for (const TextRun& run : runs)
            rest.left = Add(rest.left, DrawRun(run, rest));
    }

private:
    Size MeasurePlainText(std::wstring_view text) override { return Extent(canvas, text); }

    Size MeasureStyledText(std::span<const TextRun> runs) override
    {
        Size total, last;
        for (const TextRun& run : runs)
        {
            const RunFont font(dc, run.style);
            last = Extent(canvas, run.text);
            total = {Add(total.cx, last.cx), std::max(total.cy, last.cy)};
        }
        if (std::ranges::any_of(runs, &RunStyle::IsScript, &TextRun::style))
            total.cy = Add(total.cy, last.cy / 3);
        return total;
    }

    // Answers the run's width.
    long DrawRun(const TextRun& run, Rect rect)
    {
        const RunFont font(dc, run.style);
        const Size size = Extent(canvas, run.text), first = Extent(canvas, run.text.substr(0, 1));
        if (run.style.italic)
            rect.left = Subtract(rect.left, first.cx / 3);
        if (run.style.superscript)
            rect.top = Subtract(rect.top, size.cy / 4);
        if (run.style.subscript)
            rect.top = Subtract(rect.bottom, first.cy);
        Write(canvas, run.text, rect, DT_SINGLELINE);
        return size.cx;
    }

    ClassicCanvas& canvas;
    HDC dc = canvas.GetGdiDC();
    Ink ink;
};
}  // namespace

void ClassicCanvas::DrawTextAt(std::wstring_view text, IFont* font, COLORREF color, Point bottomCenter, float angle)
{
    const Ink ink(dc, font, color);
    const ScopedRotation rotated(*this, {ToFloat(bottomCenter), angle});
    if (IsTurned())
    {
        const Size size = Extent(*this, text);
        const Point start = bottomCenter - Point(size.cx / 2, size.cy);
        return Write(*this, text, RectFromXYWH(start.x, start.y, size.cx, size.cy), DT_SINGLELINE);
    }
    const DCSetting<SetTextAlign> alignment(dc, TA_CENTER | TA_BOTTOM);
    const OutlinedWhenHuge outlines(*this);
    TextOutW(dc, bottomCenter.x, bottomCenter.y, text.data(), text.size());
}

Size ClassicCanvas::DrawTextCentered(std::wstring_view text, IFont* font, COLORREF color, Point center)
{
    const Ink ink(dc, font, color);
    const DCSetting<SetTextAlign> alignment(dc, TA_CENTER | TA_TOP);
    const Size size = Extent(*this, text);
    const OutlinedWhenHuge outlines(*this);
    TextOutW(dc, center.x, Subtract(center.y, size.cy / 2), text.data(), text.size());
    return size;
}

void ClassicCanvas::DrawTextInRect(std::wstring_view text, IFont* font, COLORREF color, UINT format, const Rect& rect)
{
    if (isMetafile)
    {
        // Such a target can neither measure text nor tell its previous settings.
        const SavedDC saved(dc);
        const Ink ink(dc, font, color);
        SetTextAlign(dc, TA_CENTER);
        const OutlinedWhenHuge outlines(*this, &rect);
        ExtTextOutW(dc, rect.Center().x, rect.Center().y, ETO_CLIPPED, &rect, text.data(), text.size(), nullptr);
        return;
    }
    const Ink ink(dc, font, color);
    Write(*this, text, rect, format);
}

Size ClassicCanvas::GetTextExtent(std::wstring_view text, IFont* font)
{
    if (text.empty())
        return {};
    const FontHandle handle(font);
    const SelectedObject selected(dc, handle);
    return Extent(*this, text);
}

Rect ClassicCanvas::DrawTextRect(std::wstring_view text, const Rect& rect, UINT format)
{
    Rect needed = rect;
    const int height = LayOut(dc, text, needed, format);
    needed.bottom = Saturate(int64_t{needed.top} + height + 1);
    return needed;
}

bool ClassicCanvas::TextNeedsOutlines() const
{
    LOGFONTW font{};
    return GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) && GlyphsAreTooLarge(font.lfHeight);
}

// Divides the device's scale by a whole number, about the viewport origin, so that the points of the path scale back
// up exactly. Answers that number, or 0 when no path could be begun. A page mapped onto a host's rectangle may have
// window extents as large as the document, and the shrink is held to what they can still be multiplied by; where the
// device cannot be shrunk at all, the path is taken down at its own scale.
int ClassicCanvas::BeginTextPath()
{
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    Size window, viewport;
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    const double wanted = std::ceil(std::abs(font.lfHeight) * PixelsPerUnit() / kLargestGlyphPixels);
    const int64_t widest = std::max({int64_t{1}, std::abs(int64_t{window.cx}), std::abs(int64_t{window.cy})});
    const int64_t most = std::max(int64_t{1}, INT_MAX / widest);
    const int shrink = static_cast<int>(std::clamp<double>(wanted, 1, static_cast<double>(most)));
    const bool shrunk = shrink > 1 && ShrinkWindow(window, viewport, shrink);
    return BeginPath(dc) ? (shrunk ? shrink : 1) : 0;
}

// False, with the mapping as it was, when the device refuses the extents.
bool ClassicCanvas::ShrinkWindow(Size window, Size viewport, int shrink)
{
    const int mode = GetMapMode(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    if (SetWindowExtEx(dc, window.cx * shrink, window.cy * shrink, nullptr) &&
        SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr))
        return true;
    SetMapMode(dc, mode);
    SetWindowExtEx(dc, window.cx, window.cy, nullptr);
    SetViewportExtEx(dc, viewport.cx, viewport.cy, nullptr);
    return false;
}

// In device pixels, where the path is kept: the document's units may be coarser than the glyphs' curves.
void ClassicCanvas::FillTextPath(int shrink)
{
    EndPath(dc);
    {
        const SavedDC saved(dc);
        Point origin;
        GetViewportOrgEx(dc, &origin);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
        const int count = GetPath(dc, nullptr, nullptr, 0);
        std::vector<Point> points(std::max(count, 0));
        std::vector<BYTE> types(points.size());
        Rect visible;
        if (count > 0 && GetPath(dc, points.data(), types.data(), count) == count && GetClipBox(dc, &visible) != ERROR)
        {
            const Rect shown = visible.Inflated(2);
            const AreaD area{static_cast<double>(shown.left), static_cast<double>(shown.top),
                             static_cast<double>(shown.right), static_cast<double>(shown.bottom)};
            FillOutlines(GetTextColor(dc), GrownFigures(points, types, origin, shrink, area), area);
        }
    }
    AbortPath(dc);
}

void ClassicCanvas::FillOutlines(COLORREF color, std::vector<std::vector<PointD>> figures, const AreaD& area)
{
    std::vector<Point> corners;
    std::vector<INT> counts;
    for (std::vector<PointD>& figure : figures)
    {
        figure = ClippedPolygon(std::move(figure), area);
        if (figure.size() < 3)
            continue;
        for (const PointD corner : figure)
            corners.emplace_back(Round(corner.x), Round(corner.y));
        counts.push_back(figure.size());
    }
    const auto selected = Select(kNoPen, SolidBrush(color));
    const DCSetting<SetPolyFillMode> filling(dc, ALTERNATE);
    PolyPolygon(dc, corners.data(), counts.data(), counts.size());
}

std::unique_ptr<Typesetter> ClassicCanvas::CreateTypesetter(IFont* font, COLORREF color)
{
    return std::make_unique<ClassicTypesetter>(*this, font, color);
}
}  // namespace Tessel
