/*
 * Draws a box, its shadow, its selection handles and its modify feedback onto a canvas. Draw and
 * DrawShadow choose the pen and brush and hand over to a short-lived BoxPainter. The pass decides
 * how far that goes: a shadow ends after the body, while the item goes on to picture, host
 * drawing, text, interactor and anchor points. Later layers cover earlier ones, so the order of
 * the calls matters. Host events can run in between, which is why the painter pins the box and
 * tests the pin.
 */
#include "nodes/box.h"

#include "geometry/units.h"
#include "graphics/area_bitmap.h"
#include "graphics/canvas_scopes.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/gdi_objects.h"
#include "graphics/text_measurer.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/plugin_manager.h"
#include "nodes/shape_instance.h"

using Tessel::Brush;
using Tessel::Canvas;
using Tessel::Pen;

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kPlaceholderColor = RGB(255, 0, 0);
constexpr long kWindowShadowInset = 4;

// Below this zoom a picture covers the frame, whose width has shrunk to less than its one unit of margin.
constexpr float kFrameRedrawZoom = 99;
}  // namespace

// One drawing of a box or of its shadow. A sink that draws may change the box in any way, or delete it.
class BoxPainter
{
public:
    BoxPainter(CBox& box, Canvas& canvas, const RenderOptions& options, DrawPass pass, const Pen& pen)
        : box(box), pin(box), canvas(canvas), options(options), pass(pass), pen(pen),
          offset(pass == DrawPass::Shadow ? Point(box.ShadowOffsetX, box.ShadowOffsetY) : Point()),
          rect(box.GetBoundingRect() + offset)
    {}

    void DrawBox(const Brush& brush);

private:
    bool IsShadow() const { return pass == DrawPass::Shadow; }
    _PluginSystem::LibraryShape LibraryShape() const { return {box.LibShapeId, box.LibShapeIndex}; }
    Tessel::Rotation Turn(bool applies = true) const;
    Tessel::Region OutlineRegion(const Rect& margins = {}) const;
    void AskHostToDraw() { box.document.Events().CustomDraw(canvas.GetHandle(), box, pass, rect); }

    ComPtr<IPicture> ChoosePicture() const;
    void DrawBody(const Brush& brush, IPicture* picture);
    void DrawPictureAsShadow(const Brush& brush, IPicture* picture);
    void FillGradient(const Brush& brush);
    void DrawStyleContents(const Brush& brush);
    void DrawShape(const Brush& brush);
    Tessel::Alpha DecorationAlpha() const;
    void DrawLibraryShape(const Brush& brush);
    void DrawHostedControl();
    void DrawBoundWindow();
    void DrawPlaceholder(std::wstring_view text);

    void DrawOverlays(IPicture* picture);
    void DrawPicture(IPicture* picture);
    Rect GetPictureRect(const Rect& area) const;
    void RedrawFrame();

    void DrawText();
    Rect GetCaptionStrip() const;
    void DrawFittedText(VerticalAlignment alignment, float angle);

    CBox& box;
    const Pin pin;
    Canvas& canvas;
    const RenderOptions& options;
    const DrawPass pass;
    const Pen pen;
    const Point offset;
    const Rect rect;
    bool drawnAsBitmap = false;  // and with it the text inside the box
};

Tessel::Rotation BoxPainter::Turn(bool applies) const
{
    // A shadow turns about its own shifted centre, not the box's. With applies false the angle is
    // 0, so callers can open the rotation scope unconditionally and still draw upright.
    const Point center = box.GetCenter() + offset;
    return {{static_cast<float>(center.x), static_cast<float>(center.y)}, applies ? box.GetRotationAngle() : 0};
}

// The margins are added to the sides of the rectangle in pixels.
Tessel::Region BoxPainter::OutlineRegion(const Rect& margins) const
{
    const Rect pixels = canvas.DocToDeviceRect(rect);
    const Point topLeft = pixels.TopLeft() + margins.TopLeft();
    const Point bottomRight = pixels.BottomRight() + margins.BottomRight();
    return box.CreateDeviceRegion({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, canvas);
}

void BoxPainter::DrawBox(const Brush& brush)
{
    // Chosen before the body because a library shape's shadow may be drawn from it. The smart
    // pointer holds a reference for the whole drawing, so a host that changes the box's picture
    // meanwhile can't release it.
    const auto picture = ChoosePicture();
    if (!box.Transparent)
        DrawBody(brush, picture.Get());
    // The shadow consists of the body alone, and under cdFull the host has already been asked for
    // the whole box.
    if (IsShadow() || box.CustomDraw == cdFull || !pin)
        return;

    if (picture || box.CustomDraw == cdAdditional)
        DrawOverlays(picture.Get());
    if (!pin)
        return;
    // When the picture was painted through a bitmap, the text inside the box came with it, and
    // drawing it again would double it. Text below the box lies outside that area and is still
    // due.
    if (options.Text && !box.Text.empty() && (!drawnAsBitmap || box.HasTextBelow()))
        DrawText();
    // The interactor and the anchor points are aids for the screen and stay off paper.
    if (options.Printing)
        return;
    box.DrawInteractor(canvas);
    if (box.GetSettings().ShowAnchors == saAlways)
        box.DrawAnchorPoints(canvas);
}

ComPtr<IPicture> BoxPainter::ChoosePicture() const
{
    // A library's own picture wins over the box's. The shadow asks through a different call, for a
    // picture that DrawPictureAsShadow can colour with its pen and brush.
    if (box.Style == bsLibShape)
    {
        const auto& libraries = box.document.ShapeLibraries();
        if (auto picture =
                IsShadow() ? libraries.GetShapePicture(LibraryShape()) : libraries.CallGetPicture(LibraryShape()))
            return picture;
    }
    return box.GetPicture();
}

void BoxPainter::DrawBody(const Brush& brush, IPicture* picture)
{
    // The order of the cases matters: cdFull is served by the host in both passes before any other
    // rule applies, while cdShadowOnly takes over the shadow and leaves the item to the normal
    // path.
    if (box.CustomDraw == cdFull)
        AskHostToDraw();
    else if (IsShadow() && box.CustomDraw == cdShadowOnly)
    {
        const Tessel::ScopedClip clip(canvas, OutlineRegion());
        AskHostToDraw();
    }
    else if (IsShadow() && box.Style == bsLibShape && IsMetafilePicture(picture))
        DrawPictureAsShadow(brush, picture);
    else if (brush.type == Brush::Type::Gradient && options.Interior && canvas.GetGdiDC())
    {
        // The gradient goes down first and the style follows with a hollow brush, so that the
        // outline lands on top and the fill isn't painted over.
        FillGradient(brush);
        DrawStyleContents(Tessel::HollowBrush());
    }
    else
        DrawStyleContents(brush);
}

// Our copy of a library's picture has no pens or brushes of its own.
void BoxPainter::DrawPictureAsShadow(const Brush& brush, IPicture* picture)
{
    const HDC dc = canvas.GetGdiDC();
    const auto gdiPen = dc ? Tessel::CreateGdiPen(pen) : GdiObject<HPEN>();
    const auto gdiBrush = dc ? Tessel::CreateGdiBrush(brush) : GdiObject<HBRUSH>();
    // Declared after the pen and brush so that these are deselected before they are deleted; GDI
    // won't delete a pen or brush that is still selected.
    const SelectedObject selectedPen(dc, gdiPen), selectedBrush(dc, gdiBrush);
    canvas.DrawPicture(picture, box.PicturePos, rect);
}

void BoxPainter::FillGradient(const Brush& brush)
{
    // GDI regions leave out their right and bottom edges, so except for bsShape the clip reaches
    // one pixel further there and the gradient meets the frame.
    const long overhang = box.Style == bsShape ? 0 : 1;
    const Tessel::ScopedClip clip(canvas, OutlineRegion({0, 0, overhang, overhang}));
    const Tessel::ScopedRotation rotation(canvas, Turn());
    canvas.FillGradientRect(brush.color, brush.color2, brush.alpha, box.FillStyle, rect);
}

void BoxPainter::DrawStyleContents(const Brush& brush)
{
    // Hosted controls and bound windows draw nothing in the shadow pass, so a rectangle set in by
    // 4 on each side stands in: 100 by 60 becomes 92 by 52. If the shorter side is below 8, the
    // inset would turn the rectangle inside out, and it is left out.
    if (box.GetEffectiveStyle() == bsShape)
        DrawShape(brush);
    else if (IsShadow() && box.CarriesWindow() && std::min(rect.Width(), rect.Height()) >= 2 * kWindowShadowInset)
        canvas.DrawRect(pen, brush, rect.Inflated(-kWindowShadowInset));

    switch (box.Style)
    {
    case bsRect:
    case bsContainer: canvas.DrawRect(pen, brush, rect); break;
    case bsEllipse: canvas.DrawEllipse(pen, brush, rect); break;
    case bsRoundRect: canvas.DrawRoundRect(pen, brush, rect); break;
    case bsDelay: canvas.DrawDelayShape(pen, brush, rect); break;
    case bsRhombus:
        if (!rect.IsEmpty())
            canvas.DrawPolygon(pen, brush, box.GetPolygonPoints(rect));
        break;
    case bsPolygon: canvas.DrawPolygon(pen, brush, box.GetPolygonPoints(rect)); break;
    case bsLibShape: DrawLibraryShape(brush); break;
    case bsAxControl: DrawHostedControl(); break;
    case bsWindow: DrawBoundWindow(); break;
    default: break;
    }
}

void BoxPainter::DrawShape(const Brush& brush)
{
    const ShapeInstance& shape = box.GetShapeInstance();
    const Tessel::ScopedRotation rotation(canvas, Turn());
    if (IsShadow())
        return shape.DrawShadow(canvas, pen, brush, offset);
    // A decoration colour of its own keeps the frame's width and style, but the frame's alpha
    // isn't passed on.
    const Pen decorationPen = box.DecorationColor == CBox::kFrameColor
                                  ? pen
                                  : Pen{pen.width, pen.style, OleColorToColorref(box.DecorationColor)};
    shape.Draw(canvas, pen, decorationPen, brush, DecorationAlpha());
}

// Filled decorations are solid by default, so that even a faint box shows plainly what it stands for. A host that fades
// whole boxes, to let the picture behind the diagram show through them or to set some of them back, asks for the
// decorations to fade with the body instead. Lines keep their pen either way.
Tessel::Alpha BoxPainter::DecorationAlpha() const
{
    // Without its interior the body is opaque white.
    if (!box.GetSettings().RenderFlags[fTransparentBoxDecorations] || !options.Interior)
        return Tessel::kOpaque;
    return static_cast<Tessel::Alpha>(box.FillColorAlpha);
}

void BoxPainter::DrawLibraryShape(const Brush& brush)
{
    const HDC dc = canvas.GetGdiDC();
    if (!dc)
        return;
    const auto& libraries = box.document.ShapeLibraries();
    const _PluginSystem::PluginManager::Drawing drawing{dc, pen, brush, rect, pass};
    const auto status = options.Printing ? libraries.PrintShape(LibraryShape(), drawing, options)
                                         : libraries.DrawShape(LibraryShape(), drawing);
    if (status != _PluginSystem::Status::Done && !IsShadow())
        DrawPlaceholder(L"The shape library wasn't found!");
}

void BoxPainter::DrawHostedControl()
{
    if (IsShadow())
        return;
    // A window handle can outlive its window, so the system is asked whether it still exists. A
    // live host that returns no control leaves the area as it is.
    if (!IsWindow(box.HostWindow))
        DrawPlaceholder(L"ActiveX control not instantiated!");
    else if (const auto control = box.GetHostedControl())
        canvas.DrawControl(control.Get(), rect);
}

void BoxPainter::DrawBoundWindow()
{
    if (IsShadow())
        return;
    // A bound window paints its own content: invalidating it queues a repaint, without erasing the
    // background. When printing, it adds nothing here.
    if (!box.BoundWindow)
        DrawPlaceholder(L"No HWND bound to this box!");
    else if (!options.Printing)
        InvalidateRect(box.BoundWindow, nullptr, FALSE);
}

void BoxPainter::DrawPlaceholder(std::wstring_view text)
{
    canvas.DrawTextInRect(text, Query<IFont>(box.Font).Get(), kPlaceholderColor, tsCenterML, rect);
}

void BoxPainter::DrawOverlays(IPicture* picture)
{
    const bool withPicture = picture && options.Images;
    {
        // The clip spares the frame.
        const long overhang = box.Style == bsRoundRect ? 1 : 0;
        // Left and top move in by one pixel, while on the right and bottom the region already
        // stops short of the last one: pixels 10, 10 to 110, 60 become 11, 11 to 110, 60, or to
        // 111, 61 for a rounded rectangle. A transparent box has no frame to spare.
        const Rect margins = box.Transparent ? Rect() : Rect(1, 1, overhang, overhang);
        const Tessel::ScopedClip clip(canvas, IsMetafilePicture(picture) ? Tessel::Region() : OutlineRegion(margins));
        if (withPicture)
            DrawPicture(picture);
        // Runs inside the clip and on top of the picture. The pin is tested because painting the
        // picture can call back into the document.
        if (box.CustomDraw == cdAdditional && pin)
            AskHostToDraw();
    }
    // The clip has to be gone by now, since it shuts out the very pixels the frame lies on.
    if (withPicture && !box.Transparent && canvas.GetZoom() < kFrameRedrawZoom && pin)
        RedrawFrame();
}

void BoxPainter::DrawPicture(IPicture* picture)
{
    drawnAsBitmap = options.HandleTransparentImages && !IsMetafilePicture(picture);
    if (drawnAsBitmap)
        PaintAreaAsDib(canvas, rect, options, std::bind_front(&IDocument::RenderToBitmap, &box.document));
    else
        canvas.DrawPicture(picture, box.PicturePos, GetPictureRect(rect.Inflated(-1)), Turn(box.RotateContents));
}

Rect BoxPainter::GetPictureRect(const Rect& area) const
{
    const PercentRect* const share = box.GetShapePictureRect();
    if (!share)
        return area;
    // Width and height are shares of the area too, added to left and top. In an area from 0 to
    // 200, x 25 and width 50 give left 50 and right 150.
    const auto along = [](long from, long extent, float percent) { return Truncate(from + extent * percent / 100); };
    const long left = along(area.left, area.Width(), share->x), top = along(area.top, area.Height(), share->y);
    return {left, top, along(left, area.Width(), share->width), along(top, area.Height(), share->height)};
}

void BoxPainter::RedrawFrame()
{
    const EBoxStyle style = box.GetEffectiveStyle();
    if (style == bsRect || style == bsContainer)
        canvas.FrameRect(pen, rect);
    else if (style == bsEllipse)
        canvas.FrameEllipse(pen, rect);
    else if (style == bsShape)
    {
        const Tessel::ScopedRotation rotation(canvas, Turn());
        box.GetShapeInstance().FrameOutline(canvas, pen);
    }
}

void BoxPainter::DrawText()
{
    const Tessel::ScopedTextHint hint(canvas, box.TextAntiAliasing);
    // Only one side carries the angle: with RotateText the canvas turns and the area is worked out
    // upright; otherwise the canvas stays and the area is worked out at the angle.
    const Tessel::ScopedRotation rotation(canvas, Turn(box.RotateText));
    // Text that stays upright still goes where the rotation has taken its area.
    const float areaAngle = box.RotateText ? 0 : box.GetRotationAngle();

    const auto alignment = PolygonAlignmentOf(box.TextStyle);
    if (alignment && box.HasPolygonalOutline() && !canvas.IsMetafile())
        return DrawFittedText(*alignment, areaAngle);

    Rect area = rect;
    if (box.TextStyle == tsBelow)
        area = box.GetIconTextRect();
    else
    {
        if (box.Style == bsContainer)
            area = GetCaptionStrip();
        else if (box.Style == bsShape)
            area = box.GetShapeInstance().GetTextBounds(box.GetCenter(), areaAngle);
        // The margin is one millimetre in document units plus the pen's width, with its sign
        // dropped so that a negative width can't shrink the margin. At 3 units to the millimetre
        // and a width of -2, each side moves in by 5.
        const float margin =
            UnitsPerMillimeter(box.GetSettings().MeasureUnit) + std::fabs(static_cast<float>(box.PenWidth));
        area = area.Inflated(-Truncate(margin));
    }
    canvas.DrawTextInRect(box.Text, Query<IFont>(box.Font).Get(), OleColorToColorref(box.TextColor),
                          TextFormatOf(box.TextStyle), area);
}

// The items of a row begin right of the caption, and would cover a strip of full width.
Rect BoxPainter::GetCaptionStrip() const
{
    const long width = IsRowLayout(box.LayoutStyle) ? std::min(box.CaptionWidth, rect.Width()) : rect.Width();
    return RectFromXYWH(rect.left, rect.top, width, box.CaptionHeight);
}

void BoxPainter::DrawFittedText(VerticalAlignment alignment, float angle)
{
    // Font and styled text are chosen as in GetPolygonalTextBounds; if the two differed, a box
    // fitted there could fail to hold its text here.
    const auto font = EffectiveFont(box.Font.Get(), box.GetSettings().Font.Get());
    box.fittedText.Draw(canvas, box.document,
                        {box.Text, box.EnableStyledText, alignment, font.Get(), box.GetTextPolygon(angle)},
                        OleColorToColorref(box.TextColor), Tessel::LineAlignment::Center);
}

void CBox::Draw(Canvas& canvas, const RenderOptions& options)
{
    if (!IsDrawn(options))
        return;
    const Pen pen{PenWidth, PenStyle, OleColorToColorref(FrameColor), static_cast<Tessel::Alpha>(FrameColorAlpha)};
    const Brush brush = options.Interior
                            ? Tessel::BrushOfStyle(FillStyle, OleColorToColorref(FillColor),
                                                   OleColorToColorref(FillColor2), FillColorAlpha, GetBoundingRect())
                            : Tessel::SolidBrush(kWhite);
    BoxPainter(*this, canvas, options, DrawPass::Item, pen).DrawBox(brush);
}

void CBox::DrawShadow(Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options)
{
    // Without an offset the shadow would lie exactly under the box, so it is skipped.
    if (!IsDrawn(options) || !options.Shadows || (ShadowOffsetX == 0 && ShadowOffsetY == 0))
        return;
    const Pen pen{PenWidth, PenStyle, color, static_cast<Tessel::Alpha>(alpha)};
    // A solid brush with the pen's alpha gives the shadow one even tone and keeps it off the
    // gradient path in DrawBody.
    BoxPainter(*this, canvas, options, DrawPass::Shadow, pen).DrawBox(Tessel::SolidBrush(color, pen.alpha));
}

void CBox::DrawSelectionHandles(Canvas& canvas, COLORREF color, const RenderOptions& options)
{
    if (!IsDrawn(options) || !options.SelHandles)
        return;
    // The host answers for custom handles both here and in HitTestHandles. For the other styles,
    // both methods take style, mask, angle and size from the same sources, so that handles are hit
    // where they are seen.
    if (SelStyle == sstCustom)
        return document.Events().DrawSelHandles(canvas.GetHandle(), *this);

    const Settings& settings = GetSettings();
    canvas.DrawSelectionHandles({.style = GetHandlesStyle(),
                                 .mask = static_cast<uint32_t>(GetHandlesMask()),
                                 .showDisabled = settings.ShowDisabledHandles,
                                 .color = options.Interior ? color : kWhite,
                                 .disabledColor = OleColorToColorref(settings.DisabledMnpColor),
                                 .rect = GetBoundingRect(),
                                 .angle = GetRotationAngle(),
                                 .size = settings.SelHandleSize});
}

void CBox::DrawModifyFeedback(Canvas& canvas)
{
    // The frame is the upright bounding rectangle, whatever the style or rotation of the box.
    canvas.FrameRect({FeedbackPenWidth, FeedbackPenStyle, OleColorToColorref(FeedbackColor)}, GetBoundingRect());
}
