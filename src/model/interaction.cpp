/*
 * Gathers, while a change is in progress, the items that it modifies and a single rectangle that
 * grows with each area to repaint.
 */
#include "model/interaction.h"

#include "model/chart_object.h"

Interaction::Interaction(CChartObject& item, long handle, EAction kind) : item(item), handle(handle), kind(kind) {}

void Interaction::AddModifiedItem(CChartObject& modified) { modifiedItems.emplace_back(modified); }

void Interaction::AddItemRect(CChartObject& changed, Dependants dependants)
{
    AddRect(changed.GetRepaintRect(dependants));
}

void Interaction::AddRect(const Rect& rect) { invalidRect = UnionAreas(invalidRect, rect); }
