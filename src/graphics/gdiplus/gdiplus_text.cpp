// Text: single lines, text in a rectangle, and styled lines run by run.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "graphics/canvas_scopes.h"
#include "graphics/typesetter.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{
namespace
{
constexpr auto kNear = gp::StringAlignmentNear, kCenter = gp::StringAlignmentCenter, kFar = gp::StringAlignmentFar;

struct TextFormat
{
    UINT drawTextFlags;
    gp::StringAlignment across;
    gp::StringAlignment down;
};

constexpr TextFormat kTextFormats[] = {
    {tsLeftML, kNear, kNear}, {tsCenterML, kCenter, kNear}, {tsRightML, kFar, kNear}, {tsTop, kCenter, kNear},
    {tsLeft, kNear, kCenter}, {tsCenter, kCenter, kCenter}, {tsRight, kFar, kCenter}, {tsBottom, kCenter, kFar}};

// Tall and deep enough to stand for any line.
constexpr std::wstring_view kSampleWord = L"Wedge";
constexpr int kWholeLine = gp::StringFormatFlagsNoClip | gp::StringFormatFlagsNoWrap;
// So large that no run wraps in it.
constexpr float kOpenSpace = 100000;

NativeFormat MakeFormat(gp::StringAlignment across, gp::StringAlignment down, int flags = 0)
{
    auto format = Make<NativeFormat>(GdipCreateStringFormat, flags, LANG_NEUTRAL);
    GdipSetStringFormatAlign(format, across);
    GdipSetStringFormatLineAlign(format, down);
    return format;
}

// The flags are compared as a whole: any other combination is one centred line.
NativeFormat FormatFor(UINT flags)
{
    const auto known = std::ranges::find(kTextFormats, flags, &TextFormat::drawTextFlags);
    if (known == std::end(kTextFormats))
        return MakeFormat(kCenter, kCenter, gp::StringFormatFlagsNoWrap);
    return MakeFormat(known->across, known->down, flags & DT_WORDBREAK ? 0 : gp::StringFormatFlagsNoWrap);
}

// GDI+ pads its text and does not zoom glyphs evenly, so a line needs more room than the span that it was fitted into.
float SlackFor(const gp::RectF& span) { return std::max(10.0f, span.Width / 2); }

// An empty box lays the text out around its point.
gp::RectF BoxAt(Point point) { return gp::RectF(point.x, point.y, 0, 0); }

// Where a box of that start and length puts lines of the alignment.
float Anchor(gp::StringAlignment alignment, float start, float length)
{
    return alignment == kNear ? start : alignment == kCenter ? start + length / 2 : start + length;
}

// The height of the lines laid out from the top into `glyphs`. A font's line spacing holds the ink of its glyphs, so
// the last line with ink ends at the next whole line below the ink; lines after it, left empty by line feeds, still
// count.
float LinesHeight(std::wstring_view text, gp::GpPath* glyphs, gp::GpFontFamily* family, INT style, float size)
{
    UINT16 spacing = 0, em = 0;
    GdipGetLineSpacing(family, style, &spacing);
    if (GdipGetEmHeight(family, style, &em) != gp::Ok || em == 0 || spacing == 0)
        return 0;
    const float line = size * spacing / em;
    gp::RectF ink;
    const bool inked = GdipGetPathWorldBounds(glyphs, &ink, nullptr, nullptr) == gp::Ok && ink.Height > 0;
    const float inkedLines = inked ? std::ceil((ink.Y + ink.Height) / line) : 0;
    return std::max(inkedLines, static_cast<float>(std::ranges::count(text, L'\n') + 1)) * line;
}

gp::GpFont* NativeOf(const std::shared_ptr<const GdiPlusFont>& font) { return font ? font->Get() : nullptr; }

gp::RectF Measure(gp::GpGraphics* graphics, std::wstring_view text, gp::GpFont* font, const gp::RectF& box = {},
                  gp::GpStringFormat* format = nullptr)
{
    gp::RectF bounds;
    GdipMeasureString(graphics, text.data(), text.size(), font, &box, format, &bounds, nullptr, nullptr);
    return bounds;
}

Size Truncated(const gp::RectF& bounds) { return {Truncate(bounds.Width), Truncate(bounds.Height)}; }

// The form of a font that a run needs.
class RunFont
{
public:
    RunFont(const std::shared_ptr<const GdiPlusFont>& base, RunStyle style) : font(NativeOf(base))
    {
        if (!base || style.IsPlain())
            return;
        const float size = style.IsScript() ? base->Size() - base->Size() / 3 : base->Size();
        derived = base->Derive(size, (style.bold ? gp::FontStyleBold : 0) | (style.italic ? gp::FontStyleItalic : 0) |
                                         (style.underline ? gp::FontStyleUnderline : 0));
        if (derived)
            font = derived;
    }

    operator gp::GpFont*() const { return font; }

private:
    gp::GpFont* font;
    NativeFont derived;
};

// GDI+ cannot be relied on to count the spaces at the ends of a run, so they are measured apart.
std::wstring_view WithoutOuterSpaces(std::wstring_view text)
{
    if (text.starts_with(L' '))
        text.remove_prefix(1);
    if (text.ends_with(L' '))
        text.remove_suffix(1);
    return text;
}

int OuterSpaces(std::wstring_view text) { return text.size() - WithoutOuterSpaces(text).size(); }

class GdiPlusTypesetter final : public Typesetter
{
public:
    GdiPlusTypesetter(GdiPlusCanvas& canvas, gp::GpGraphics* graphics, std::shared_ptr<const GdiPlusFont> font,
                      COLORREF color)
        : canvas(canvas), graphics(graphics), font(std::move(font)), color(color)
    {}

    int LineHeight(const StyledText& text) override { return MeasureText(text, kSampleWord, 0).cy; }
    int LineSpacing() override { return 0; }
    int SpaceWidth(const StyledText&) override { return Truncate(Space()); }

    void DrawPlainLine(std::wstring_view line, const Rect& span) override
    {
        gp::RectF box = ToNative(span);
        box.Inflate(SlackFor(box), 0);
        canvas.WriteText(line, NativeOf(font), color, box, MakeFormat(kCenter, kCenter, kWholeLine));
    }

    void DrawStyledLine(std::span<const TextRun> runs, const Rect& span, LineAlignment alignment) override
    {
        gp::RectF box = ToNative(span);
        if (alignment == LineAlignment::Center)
            box.X += (box.Width - MeasureStyledText(runs).cx) / 2;
        box.Width += 2 * SlackFor(box);

        const NativeFormat format = MakeFormat(kNear, kCenter, kWholeLine);
        for (const TextRun& run : runs)
            box.X += DrawRun(run, box, format);
    }

private:
    Size MeasurePlainText(std::wstring_view text) override
    {
        return Truncated(Measure(graphics, text, NativeOf(font)));
    }

    Size MeasureStyledText(std::span<const TextRun> runs) override
    {
        long width = 0;
        float height = 0;
        for (const TextRun& run : runs)
        {
            const gp::RectF bounds = InkBounds(run.text, RunFont(font, run.style));
            width = Add(width, Add(Truncate(bounds.Width), Scale(Truncate(Space()), OuterSpaces(run.text))));
            height = std::max(height, bounds.Height);
        }
        const bool hasScript = std::ranges::any_of(runs, &RunStyle::IsScript, &TextRun::style);
        return {width, Add(Truncate(height), hasScript ? Truncate(height / 3) : 0)};
    }

    // Answers the run's width.
    float DrawRun(const TextRun& run, gp::RectF box, gp::GpStringFormat* format)
    {
        const RunFont runFont(font, run.style);
        const gp::RectF bounds = InkBounds(run.text, runFont);
        if (run.style.superscript)
            box.Y -= bounds.Height / 4;
        else if (run.style.subscript)
        {
            box.Y += box.Height - bounds.Height;
            box.Height = bounds.Height;
        }
        canvas.WriteText(run.text, runFont, color, box, format);
        return bounds.Width + OuterSpaces(run.text) * Space();
    }

    // Without the outer spaces, and without the padding that GdipMeasureString adds.
    gp::RectF InkBounds(std::wstring_view run, gp::GpFont* runFont) const
    {
        const std::wstring_view text = WithoutOuterSpaces(run);
        if (text.empty())
            return {};
        const NativeFormat format = MakeFormat(kNear, kNear);
        const gp::CharacterRange whole(0, text.size());
        GdipSetStringFormatMeasurableCharacterRanges(format, 1, &whole);

        const auto region = Make<NativeRegion>(GdipCreateRegion);
        gp::GpRegion* regions[] = {region};
        gp::RectF bounds;
        if (GdipMeasureCharacterRanges(graphics, text.data(), text.size(), runFont, {0, 0, kOpenSpace, kOpenSpace},
                                       format, 1, regions) == gp::Ok)
            GdipGetRegionBounds(region, graphics, &bounds);
        return bounds;
    }

    // A space alone measures as nothing.
    float Space()
    {
        if (!space)
            space = Measure(graphics, L"W W", NativeOf(font)).Width - Measure(graphics, L"WW", NativeOf(font)).Width;
        return *space;
    }

    GdiPlusCanvas& canvas;
    gp::GpGraphics* graphics;
    std::shared_ptr<const GdiPlusFont> font;
    COLORREF color;
    std::optional<float> space;
};
}  // namespace

void GdiPlusCanvas::DrawTextAt(std::wstring_view text, IFont* font, COLORREF color, Point bottomCenter, float angle)
{
    const ScopedRotation rotated(*this, {ToFloat(bottomCenter), angle});
    WriteText(text, NativeOf(FontFor(font)), color, BoxAt(bottomCenter), MakeFormat(kCenter, kFar));
}

Size GdiPlusCanvas::DrawTextCentered(std::wstring_view text, IFont* font, COLORREF color, Point center)
{
    const std::shared_ptr<const GdiPlusFont> chosen = FontFor(font);
    const NativeFormat format = MakeFormat(kCenter, kCenter);
    WriteText(text, NativeOf(chosen), color, BoxAt(center), format);
    return Truncated(Measure(graphics, text, NativeOf(chosen), BoxAt(center), format));
}

void GdiPlusCanvas::DrawTextInRect(std::wstring_view text, IFont* font, COLORREF color, UINT format, const Rect& rect)
{
    WriteText(text, NativeOf(FontFor(font)), color, ToNative(rect), FormatFor(format));
}

Size GdiPlusCanvas::GetTextExtent(std::wstring_view text, IFont* font)
{
    if (text.empty())
        return {};
    const gp::RectF bounds = Measure(graphics, text, NativeOf(FontFor(font)));
    return {Truncate(std::ceil(bounds.Width)), Truncate(std::ceil(bounds.Height))};
}

Rect GdiPlusCanvas::DrawTextRect(std::wstring_view text, const Rect& rect, UINT format)
{
    const gp::RectF bounds = Measure(graphics, text, NativeOf(FontFor(nullptr)), ToNative(rect), FormatFor(format));
    return {rect.left, rect.top, Truncate(rect.left + bounds.Width), Truncate(rect.top + bounds.Height)};
}

std::unique_ptr<Typesetter> GdiPlusCanvas::CreateTypesetter(IFont* font, COLORREF color)
{
    return std::make_unique<GdiPlusTypesetter>(*this, graphics, FontFor(font), color);
}

void GdiPlusCanvas::WriteText(std::wstring_view text, gp::GpFont* font, COLORREF color, const gp::RectF& box,
                              gp::GpStringFormat* format)
{
    float size = 0;
    if (font && GdipGetFontSize(font, &size) == gp::Ok && GlyphsAreTooLarge(size))
        return FillTextOutlines(text, font, color, box, format);
    GdipDrawString(graphics, text.data(), text.size(), font, &box, format, CreateGdiPlusBrush(SolidBrush(color)));
}

// GDI+ is not to be trusted to fit the lines of a path into a box: it has been seen to leave out a line taller than its
// box or a word wider than a line that may not wrap, and to shift lines that it aligns down a box by half the box's
// distance from the origin. So the lines are laid out from the origin down, with no limit where they may not wrap, and
// then moved to where the box anchors them. They are cut to the box as GdipDrawString cuts text: unless the format
// asks not to, and only in a box with both a width and a height.
void GdiPlusCanvas::FillTextOutlines(std::wstring_view text, gp::GpFont* font, COLORREF color, const gp::RectF& box,
                                     gp::GpStringFormat* format)
{
    INT style = 0, flags = 0;
    float size = 0;
    gp::StringAlignment across = kNear, down = kNear;
    const auto family = Make<NativeFamily>(GdipGetFamily, font);
    GdipGetFontStyle(font, &style);
    GdipGetFontSize(font, &size);
    GdipGetStringFormatFlags(format, &flags);
    GdipGetStringFormatAlign(format, &across);
    GdipGetStringFormatLineAlign(format, &down);
    const auto fromTop = Make<NativeFormat>(GdipCloneStringFormat, format);
    GdipSetStringFormatLineAlign(fromTop, kNear);

    // An empty extent is unlimited, and lines that may not wrap are aligned across about its start.
    const bool wraps = !(flags & gp::StringFormatFlagsNoWrap);
    const gp::RectF layout(0, 0, wraps ? box.Width : 0, 0);
    NativePath glyphs = Make<NativePath>(GdipCreatePath, gp::FillModeAlternate);
    GdipAddPathString(glyphs, text.data(), text.size(), family, style, size, &layout, fromTop);

    const float height = LinesHeight(text, glyphs, family, style, size);
    const SavedState saved(*this);
    if (!(flags & gp::StringFormatFlagsNoClip) && box.Width > 0 && box.Height > 0)
        GdipSetClipRect(graphics, box.X, box.Y, box.Width, box.Height, gp::CombineModeIntersect);
    GdipTranslateWorldTransform(graphics, wraps ? box.X : Anchor(across, box.X, box.Width),
                                Anchor(down, box.Y, box.Height - height), gp::MatrixOrderPrepend);
    FillCutDown(SolidBrush(color), std::move(glyphs));
}
}  // namespace Tessel
