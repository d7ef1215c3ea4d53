/*
 * Applies one operation to each item that a walk hands over: ending its modification, drawing it
 * or its shadow, or adding its repaint rectangle to an area.
 */
#include "model/visitors.h"

#include "model/chart_object.h"
#include "model/events.h"

void CEndModifyVisitor::Visit(CChartObject& item) { item.EndModify(); }

void CPainterVisitor::Visit(CChartObject& item)
{
    const Pin pin(item);  // a host that draws the item may delete it
    if (pass == DrawPass::Shadow)
        item.DrawShadow(canvas, shadowColor, shadowAlpha, options);
    else
        item.Draw(canvas, options);
}

void CInvalidAreaUpdater::Visit(CChartObject& item) { area = UnionRects(area, item.GetRepaintRect(dependants)); }
