/*
 * Repaints a drag step by way of two off-screen surfaces, a background buffer and a frame. Draw
 * has Prepare bring the buffer up to date, flushes the touched area from it into the frame, adds
 * the dragged items and then the marks, and blits the result to the control. What the buffer holds
 * depends on the kind of drag, and DrawDraggedItems supplies what was left out of it.
 */
#include "editing/drag_feedback.h"

#include "editing/highlights.h"
#include "editing/mouse_drag.h"
#include "graphics/bitmaps.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/render_options.h"
#include "model/document.h"
#include "model/node.h"
#include "model/settings.h"
#include "platform/ole_control.h"

namespace
{
// The font's own handle would not survive a sink that changes the font.
GdiObject<HFONT> CopyOfFont(IFontDisp* font)
{
    LOGFONTW description;
    const HFONT handle = FontHandle(Query<IFont>(font).Get());
    // A font without a handle, or one that GetObjectW cannot describe, gives an empty GdiObject.
    const bool described = handle && GetObjectW(handle, sizeof description, &description);
    return GdiObject<HFONT>(described ? CreateFontIndirectW(&description) : nullptr);
}

// A modification works on modifiedItems, other drags on their single item. The selection object is
// left out, because DrawMarks draws it. Empty references stay in the list, so callers test for
// them.
std::vector<ItemRef> DraggedItems(const MouseDrag& drag)
{
    std::vector<ItemRef> dragged = drag.kind == acModify ? drag.modifiedItems : std::vector{drag.item};
    if (drag.kind == acModify)
        std::erase_if(dragged, [](const ItemRef& item) { return item && item->GetType() == ItemType::Selection; });
    return dragged;
}
}  // namespace

// Members are initialised in the order of their declaration, which has to stay: background is made
// from bounds and font, and frame takes its size from bounds.
struct DragFeedback::Surfaces
{
    Surfaces(IDocumentView& diagram, HDC target)
        : bounds(diagram.GetLocalRect()), font(CopyOfFont(diagram.GetSettings().Font.Get())),
          background(diagram.GetGraphics().GetEngine().CreateDrawingBuffer(target, bounds, font)),
          frame(target, bounds.Extent())
    {}

    Rect bounds;
    GdiObject<HFONT> font;
    std::unique_ptr<Tessel::DrawingBuffer> background;
    MemoryDC frame;
};

DragFeedback::DragFeedback(IDocumentView& diagram, const Highlights& highlights)
    : diagram(diagram), highlights(highlights)
{}

// Defined here, where Surfaces is complete, because the unique_ptr cannot delete an incomplete
// type.
DragFeedback::~DragFeedback() = default;

void DragFeedback::Draw(const MouseDrag& drag)
{
    // A split shows nothing until it has happened.
    const Rect local = diagram.GetLocalRect();
    if (!drag.IsRunning() || drag.kind == acSplit || local.IsEmpty())
        return;
    const ControlDC target = diagram.GetDC();
    Prepare(drag, target);

    // Below 100 percent several document units share a pixel, so a converted edge can fall a pixel
    // short. At ZoomFactor 50 an area from 10 to 20 pixels becomes 9 to 21.
    const long rounding = diagram.GetSettings().ZoomFactor < 100 ? 1 : 0;
    const Rect area = IntersectRects(diagram.DocToClientRect(drag.GetInvalidRect()).Inflated(rounding), local);
    const HDC frame = surfaces->frame;
    surfaces->background->Flush(frame, area);
    {
        // The block ends before the blit, so the canvas is gone and the frame has its old font and
        // clip region back. IntersectClipRect can only shrink a region: without the restore, the
        // next step could draw only where this one did.
        const SavedDC saved(frame);
        const SelectedObject font(frame, surfaces->font);
        IntersectClipRect(frame, area.left, area.top, area.right, area.bottom);
        Tessel::GraphicsEngine& engine = diagram.GetGraphics().GetEngine();
        const auto canvas = engine.CreateCanvasOnDCForRect(frame, local, Tessel::CanvasKind::Window);
        canvas->SetAntiAliasing(engine.GetAntiAliasing());
        diagram.MapToView(*canvas);
        DrawDraggedItems(drag, *canvas, diagram.ClientToDocRect(area));
        DrawMarks(drag, *canvas);
    }
    BitBlt(target, area.left, area.top, area.Width(), area.Height(), frame, area.left, area.top, SRCCOPY);
}

void DragFeedback::Prepare(const MouseDrag& drag, HDC target)
{
    if (!surfaces || surfaces->bounds != Rect(diagram.GetLocalRect()))
    {
        surfaces = std::make_unique<Surfaces>(diagram, target);
        stale = true;
    }
    const Rect view = diagram.ClientToDocRect(surfaces->bounds);
    // The exchange stands first so that the flag is cleared even when the view has changed too.
    // Behind the comparison it would be skipped then, and the next move would draw the buffer once
    // more for nothing.
    if (!std::exchange(stale, false) && view == shownView)
        return;
    shownView = view;

    Tessel::Canvas& canvas = surfaces->background->GetCanvas();
    canvas.SetAntiAliasing(diagram.GetGraphics().GetEngine().GetAntiAliasing());
    if (drag.kind == acModify)
        diagram.DrawViewBackground(canvas);
    else
        diagram.DrawView(canvas);
}

void DragFeedback::DrawDraggedItems(const MouseDrag& drag, Tessel::Canvas& canvas, const Rect& clip)
{
    const RenderOptions options = diagram.ScreenRendering();
    const std::vector<ItemRef> dragged = DraggedItems(drag);
    // Without SelectionOnTop the dragged items keep their place among the others, none of which is in the buffer.
    const bool inZOrder = drag.kind == acModify && !diagram.GetSettings().SelectionOnTop;

    // The shadows go in a pass of their own, before the items, so that no dragged item is covered
    // by the shadow of another.
    if (options.Shadows && (!inZOrder || diagram.GetSettings().ShadowsStyle == shdOneLevel))
        for (const ItemRef& item : dragged)
            if (item)
                diagram.DrawItemShadow(canvas, *item, options);
    if (inZOrder)
    {
        diagram.DrawItemsInRect(canvas, clip, options);
        return;
    }
    for (const ItemRef& item : dragged)
        if (item)
        {
            const Pin pin(*item);
            item->Draw(canvas, options);
        }
}

void DragFeedback::DrawMarks(const MouseDrag& drag, Tessel::Canvas& canvas)
{
    const Settings& settings = diagram.GetSettings();
    // Tested again after the items have been drawn, because drag.item is dereferenced below.
    if (drag.IsRunning() && drag.kind == acModify)
    {
        const Pin pin(*drag.item);
        if (drag.item->GetType() == ItemType::Selection)
            drag.item->Draw(canvas, diagram.ScreenRendering());
        else
            drag.item->DrawSelectionHandles(canvas, OleColorToColorref(settings.ActiveMnpColor),
                                            diagram.ScreenRendering());
    }
    if (Node* container = highlights.dropTarget.Get())
        container->DrawModifyFeedback(canvas);
    if (Node* node = highlights.anchorNode.Get(); node && (settings.ShowAnchors & saAuto))
    {
        const Pin pin(*node);
        node->DrawAnchorPoints(canvas);
    }
}
