// The order in which items, shadows and handles are drawn, for the screen and for every other target.
#include "control/diagrex.h"
#include "graphics/colors.h"
#include "model/events.h"
#include "model/interaction.h"
#include "model/node.h"
#include "model/selection.h"
#include "model/visitors.h"
#include "platform/scope.h"

namespace
{
constexpr COLORREF kHoveredHandleColor = RGB(0xD2, 0xD2, 0xD2);

// Bottom first. Drawing raises events, so the list is made before the first item is drawn.
template <class Draw>
void ForEachItemIn(CDiagrex& control, const Rect& clip, Draw draw)
{
    if (control.IsLoadRunning())
        return;
    std::vector<ItemRef> meeting;
    for (CChartObject* item : control.Items().ItemsMeeting(clip))
        if (RectsIntersect(item->GetRepaintRect(Dependants::Exclude), clip))
            meeting.push_back(item);
    for (const ItemRef& item : meeting)
        if (item)
            draw(*item);
}

// An item and all that is attached to it, or all that a dragged selection carries. The walk marks each item busy, and
// so they are drawn after it: a picture that is drawn together with what lies behind it draws the area again, which
// must find them.
std::vector<ItemRef> HierarchyOf(CChartObject& item)
{
    class Collector final : public CCollectionVisitor
    {
    public:
        void Visit(CChartObject& item) override { items.emplace_back(&item); }
        bool VisitsDraggedItems() const override { return true; }
        std::vector<ItemRef> items;
    } collector;
    item.VisitHierarchy(collector);
    return std::move(collector.items);
}

bool CastsShadows(const RenderOptions& options, const Settings& settings, EShadowsStyle style)
{
    return options.Shadows && settings.ShadowsStyle == style;
}
}  // namespace

void CDiagrex::DrawItemShadow(Tessel::Canvas& canvas, CChartObject& item, const RenderOptions& options)
{
    item.DrawShadow(canvas, OleColorToColorref(settings.ShadowColor), settings.ShadowColorAlpha, options);
}

void CDiagrex::DrawItem(Tessel::Canvas& canvas, CChartObject& item, const RenderOptions& options)
{
    const Pin alive(item);
    if (CastsShadows(options, settings, shdZOrder))
        DrawItemShadow(canvas, item, options);
    if (alive)
        item.Draw(canvas, options);
}

void CDiagrex::DrawItemsInRect(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options)
{
    ForEachItemIn(*this, clip, [&](CChartObject& item) { DrawItem(canvas, item, options); });
}

void CDiagrex::DrawRestingShadows(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options)
{
    if (CastsShadows(options, settings, shdOneLevel))
        ForEachItemIn(*this, clip, [&](CChartObject& item) {
            if (!item.modifying)
                DrawItemShadow(canvas, item, options);
        });
}

void CDiagrex::DrawRestingItems(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options)
{
    ForEachItemIn(*this, clip, [&](CChartObject& item) {
        if (!item.modifying)
            DrawItem(canvas, item, options);
    });
}

// A hosted control that shows this diagram, as an Overview of it does, would draw it again from inside its own
// picture, without end.
void CDiagrex::DrawItemsWithShadows(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options,
                                    ScreenExtras extras)
{
    if (drawingItems)
        return;
    const ScopedValue running(drawingItems, true);
    if (CastsShadows(options, settings, shdOneLevel))
        ForEachItemIn(*this, clip, [&](CChartObject& item) { DrawItemShadow(canvas, item, options); });
    DrawItems(canvas, clip, options, extras);
}

void CDiagrex::DrawItems(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options, ScreenExtras extras)
{
    if (loadRunning)
        return;
    const ItemRef onTop = settings.SelectionOnTop ? GetActiveItem() : nullptr;
    ForEachItemIn(*this, clip, [&](CChartObject& item) {
        if (onTop != &item)
            DrawItem(canvas, item, options);
    });
    if (onTop && CastsShadows(options, settings, shdZOrder))
        PaintItem(canvas, *onTop, DrawPass::Shadow, options);
    if (onTop)
        PaintItem(canvas, *onTop, DrawPass::Item, options);

    DrawSelection(canvas, options);
    if (extras == ScreenExtras::Draw)
        DrawScreenExtras(canvas, options);
}

void CDiagrex::DrawSelection(Tessel::Canvas& canvas, const RenderOptions& options)
{
    const ItemRef active = GetActiveItem();
    if (active)
        active->DrawSelectionHandles(canvas, OleColorToColorref(settings.ActiveMnpColor), options);
    if (active && !options.Printing && active->GetType() == ItemType::Box && (settings.ShowAnchors & saSelected))
        static_cast<Node&>(*active).DrawAnchorPoints(canvas);

    const Interaction* drag = GetInteraction();
    if (CSelection* selection = GetMultiSelection(); selection && !(drag && drag->item == selection))
        selection->Draw(canvas, options);
}

void CDiagrex::DrawScreenExtras(Tessel::Canvas& canvas, const RenderOptions& options)
{
    if (highlights.hovered && highlights.hovered != GetActiveItem())
        highlights.hovered->DrawSelectionHandles(canvas, kHoveredHandleColor, options);
    if (highlights.dropTarget)
        highlights.dropTarget->DrawModifyFeedback(canvas);
    if (highlights.anchorNode && (settings.ShowAnchors & saAuto))
        highlights.anchorNode->DrawAnchorPoints(canvas);
    if (const Interaction* drag = GetInteraction(); drag && drag->item && drag->item != GetActiveItem())
        drag->item->Draw(canvas, options);
}

void CDiagrex::PaintItem(Tessel::Canvas& canvas, CChartObject& item, DrawPass pass, const RenderOptions& options)
{
    CPainterVisitor painter(canvas, pass, OleColorToColorref(settings.ShadowColor), settings.ShadowColorAlpha, options);
    const Interaction* drag = GetInteraction();
    if (!drag || drag->item != &item)
    {
        for (const ItemRef& drawn : HierarchyOf(item))
            if (drawn)
                painter.Visit(*drawn);
    }
    else if (drag->kind != acModify)
        painter.Visit(item);
    else
    {
        // A copy, because a sink may end the drag.
        for (const ItemRef& dragged : std::vector(drag->modifiedItems))
            if (dragged)
                painter.Visit(*dragged);
    }
}
