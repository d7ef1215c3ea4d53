// The host's questions about items: which is active, which has a tag, and whether two overlap.
#include "automation/results.h"
#include "control/diagrex.h"
#include "graphics/device.h"
#include "links/arrow.h"
#include "model/group.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
template <class Interface>
HRESULT ReturnActive(CDiagrex& control, Interface** result, ItemType type)
{
    CChartObject* active = control.GetActiveItem();
    if (!result)
        return control.Answer(E_POINTER);
    *result = nullptr;
    if (!active || active->GetType() != type)
        return control.Answer(kNoSuchActiveItem);
    return control.Command([&] { return Return(result, Query<Interface>(active->GetWrapper())); });
}

template <class Interface, class Item>
HRESULT ReturnTagged(CDiagrex& control, Interface** result, const std::vector<Item*>& list, long tag)
{
    if (!result)
        return control.Answer(S_FALSE);
    *result = nullptr;
    const auto found = std::ranges::find(list, tag, &Item::Tag);
    if (found == list.end())
        return control.Answer(S_FALSE);
    return control.Command([&] { return Return(result, Query<Interface>((*found)->GetWrapper())); });
}

EActiveItem PublicTypeOf(const CChartObject& item)
{
    switch (item.GetType())
    {
    case ItemType::Box: return aiBox;
    case ItemType::Table: return aiTable;
    case ItemType::Arrow: return aiArrow;
    case ItemType::DecorationLine: return aiDecoration;
    default: return aiNone;
    }
}
}  // namespace

STDMETHODIMP CDiagrex::get_ActiveItemType(EActiveItem* result)
{
    const CChartObject* active = GetActiveItem();
    return Return(result, active ? PublicTypeOf(*active) : aiNone);
}

STDMETHODIMP CDiagrex::get_ActiveBox(IBoxItem** result) { return ReturnActive(*this, result, ItemType::Box); }
STDMETHODIMP CDiagrex::get_ActiveTable(ITableItem** result) { return ReturnActive(*this, result, ItemType::Table); }
STDMETHODIMP CDiagrex::get_ActiveArrow(IArrowItem** result) { return ReturnActive(*this, result, ItemType::Arrow); }

STDMETHODIMP CDiagrex::FindBox(long tagValue, IBoxItem** result)
{
    return ReturnTagged(*this, result, items.boxes, tagValue);
}
STDMETHODIMP CDiagrex::FindTable(long tagValue, ITableItem** result)
{
    return ReturnTagged(*this, result, items.tables, tagValue);
}
STDMETHODIMP CDiagrex::FindArrow(long tagValue, IArrowItem** result)
{
    return ReturnTagged(*this, result, items.arrows, tagValue);
}
STDMETHODIMP CDiagrex::FindGroup(long tagValue, IGroupItem** result)
{
    return ReturnTagged(*this, result, items.Groups(), tagValue);
}

STDMETHODIMP CDiagrex::NodesIntersect(IDispatch* oneNode, IDispatch* otherNode, VARIANT_BOOL* result)
{
    return Command([&] {
        const CChartObject* one = ChartObjectFromDispatch(oneNode);
        const CChartObject* other = ChartObjectFromDispatch(otherNode);
        if (!result || !one || !other || !one->IsBoxOrTable() || !other->IsBoxOrTable())
            return E_INVALIDARG;
        Rect overlap;
        return Return(result,
                      GetRgnBox(IntersectRegions(one->GetRegion(), other->GetRegion()), &overlap) != NULLREGION);
    });
}
