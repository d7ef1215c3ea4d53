/*
 * Owns items and groups in maps by serial number, beside plain pointer lists that keep their
 * order: the drawing order, one list per kind of item, and the groups. An item's ZIndex is its
 * place in the drawing order and lets membership and removal do without a search, so a change of
 * order renumbers the places it touches. While removals are deferred, they leave null gaps in the
 * drawing order and note the item as leaving its kind's list. Settle closes both before an item is
 * added or the order changes. The grid hears of additions, removals and changed extents.
 */
#include "model/item_lists.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/group.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/error.h"

#include <algorithm>
#include <utility>

namespace
{
template <class Action>
void WithListOf(ItemsByKind& lists, CChartObject& item, Action action)
{
    switch (item.GetType())
    {
    case ItemType::Box: return action(lists.boxes, static_cast<CBox*>(&item));
    case ItemType::Table: return action(lists.tables, static_cast<CTable*>(&item));
    case ItemType::Arrow: return action(lists.arrows, static_cast<CArrow*>(&item));
    case ItemType::DecorationLine: return action(lists.decorations, static_cast<DecorationLine*>(&item));
    default: return;
    }
}

template <class T>
void EraseOne(std::vector<T*>& list, T* object)
{
    if (const auto found = std::ranges::find(list, object); found != list.end())
        list.erase(found);
}

template <class T>
T* Find(const std::unordered_map<uint32_t, std::unique_ptr<T>>& owners, uint32_t serialNumber)
{
    const auto found = owners.find(serialNumber);
    return found == owners.end() ? nullptr : found->second.get();
}

template <class T>
T& Enter(std::unique_ptr<T> object, std::vector<T*>& list, std::unordered_map<uint32_t, std::unique_ptr<T>>& owners)
{
    T& entered = *object;
    // A duplicate serial number throws before the list is touched, so list and map stay in step.
    if (!owners.try_emplace(entered.serialNumber, std::move(object)).second)
        throw ComError(E_UNEXPECTED);
    list.push_back(&entered);
    return entered;
}

template <class T>
std::vector<std::unique_ptr<T>> TakeAll(std::vector<T*>& list, std::unordered_map<uint32_t, std::unique_ptr<T>>& owners)
{
    std::vector<std::unique_ptr<T>> taken;
    // The one allocation comes before any ownership moves. The result follows the order of the
    // list, not that of the map.
    taken.reserve(list.size());
    for (T* object : list)
        taken.push_back(std::move(owners.at(object->serialNumber)));
    list.clear();
    owners.clear();
    return taken;
}

// As TakeAll, but ends them, with nothing that needs memory: what a load leaves when memory runs out ends this way.
// The lists are empty before the first one ends.
template <class T>
void DiscardAllOf(std::vector<T*>& list, std::unordered_map<uint32_t, std::unique_ptr<T>>& owners) noexcept
{
    std::vector<T*> order;
    order.swap(list);
    // A moved-from map has no specified content, hence the clear.
    auto owned = std::move(owners);
    owners.clear();
    for (T* object : order)
        Discard(std::move(owned.at(object->serialNumber)));
}
}  // namespace

void ItemsByKind::Add(CChartObject& item)
{
    // A new item may have the address of one that waits to leave.
    Settle();
    WithListOf(*this, item, [](auto& list, auto* typed) { list.push_back(typed); });
}

void ItemsByKind::Remove(CChartObject& item)
{
    // In a batch the search is put off, so that Settle drops all the leavers in one pass per list.
    if (deferring)
        leaving.insert(&item);
    else
        WithListOf(*this, item, [](auto& list, auto* typed) { EraseOne(list, typed); });
}

void ItemsByKind::Swap(ItemsByKind& other) noexcept
{
    boxes.swap(other.boxes);
    tables.swap(other.tables);
    arrows.swap(other.arrows);
    decorations.swap(other.decorations);
    std::swap(deferring, other.deferring);
    leaving.swap(other.leaving);
}

void ItemsByKind::Clear()
{
    boxes.clear();
    tables.clear();
    arrows.clear();
    decorations.clear();
    leaving.clear();
}

void ItemsByKind::Settle()
{
    if (leaving.empty())
        return;
    // Compares addresses without following them, as a removed item may already be destroyed.
    const auto leaves = [&](const CChartObject* item) { return leaving.contains(item); };
    std::erase_if(boxes, leaves);
    std::erase_if(tables, leaves);
    std::erase_if(arrows, leaves);
    std::erase_if(decorations, leaves);
    leaving.clear();
}

ItemLists::ItemLists() = default;
ItemLists::~ItemLists() = default;

const std::vector<CChartObject*>& ItemLists::ZOrder() const
{
    // Callers therefore never see the null places of a batch.
    CloseGaps();
    return zOrder;
}

// An item of a batch leaves a gap, so its old place holds no item.
bool ItemLists::Contains(const CChartObject& item) const
{
    // A negative ZIndex turns into a huge number and fails the range test.
    const auto index = static_cast<size_t>(item.ZIndex);
    return index < zOrder.size() && zOrder[index] == &item;
}

CChartObject* ItemLists::FindItemById(uint32_t serialNumber) const { return Find(itemsById, serialNumber); }

CChartObject& ItemLists::RegisterItem(std::unique_ptr<CChartObject> item)
{
    Settle();
    CChartObject& registered = Enter(std::move(item), zOrder, itemsById);
    registered.ZIndex = static_cast<long>(zOrder.size() - 1);
    Add(registered);
    grid.Add(registered);
    return registered;
}

std::unique_ptr<CChartObject> ItemLists::Remove(CChartObject& item)
{
    if (!Contains(item))
        return nullptr;
    ItemsByKind::Remove(item);
    grid.Remove(item);
    const auto place = static_cast<size_t>(item.ZIndex);
    if (IsDeferring())
    {
        // A sink of the deletion event reads the place that the item had among those still listed.
        zOrder[place] = nullptr;
        // With gaps at 1 and 3, the item at place 5 gets ZIndex 3. The items still listed keep
        // their old numbers until CloseGaps.
        item.ZIndex -= static_cast<long>(gaps.CountBelow(place));
        gaps.Add(place, zOrder.size());
    }
    else
    {
        zOrder.erase(zOrder.begin() + item.ZIndex);
        RenumberZIndexes(place, zOrder.size());
    }
    return std::move(itemsById.extract(item.serialNumber).mapped());
}

void ItemLists::Settle()
{
    ItemsByKind::Settle();
    CloseGaps();
}

void ItemLists::CloseGaps() const
{
    // Clear leaves SIZE_MAX here, which ends the call at once. Places before the first gap are
    // still right, so erasing and renumbering start at it.
    const size_t first = gaps.First();
    if (first >= zOrder.size())
        return;
    zOrder.erase(std::remove(zOrder.begin() + static_cast<ptrdiff_t>(first), zOrder.end(), nullptr), zOrder.end());
    gaps.Clear();
    RenumberZIndexes(first, zOrder.size());
}

void ItemLists::Gaps::Add(size_t place, size_t places)
{
    if (tree.size() != places + 1)
        tree.assign(places + 1, 0);
    first = std::min(first, place);
    // A binary indexed tree, counted from 1: adding the lowest set bit leads to the next node that
    // covers the place. With 8 places, place 2 raises nodes 3, 4 and 8.
    for (size_t node = place + 1; node < tree.size(); node += node & (~node + 1))
        ++tree[node];
}

size_t ItemLists::Gaps::CountBelow(size_t place) const
{
    if (first >= place)
        return 0;
    size_t count = 0;
    // Dropping the lowest set bit visits disjoint ranges: for place 5, node 5 covers place 4 and
    // node 4 covers places 0 to 3.
    for (size_t node = place; node > 0; node &= node - 1)
        count += tree[node];
    return count;
}

void ItemLists::Gaps::Clear()
{
    std::ranges::fill(tree, 0);
    first = SIZE_MAX;
}

std::vector<std::unique_ptr<CChartObject>> ItemLists::RemoveAllItems()
{
    Settle();
    grid.Clear(zOrder);
    auto taken = TakeAll(zOrder, itemsById);
    Clear();
    return taken;
}

void ItemLists::DiscardAll() noexcept
{
    // Groups end before the items they refer to.
    DiscardAllOf(groups, groupsById);
    Settle();
    grid.Clear(zOrder);
    Clear();
    DiscardAllOf(zOrder, itemsById);
}

void ItemLists::Swap(ItemLists& other) noexcept
{
    ItemsByKind::Swap(other);
    zOrder.swap(other.zOrder);
    std::swap(gaps, other.gaps);
    // The grid's slots live in the items, so grid and drawing order have to change hands together.
    std::swap(grid, other.grid);
    groups.swap(other.groups);
    itemsById.swap(other.itemsById);
    groupsById.swap(other.groupsById);
}

ItemLists::Move ItemLists::SetItemZIndex(CChartObject& item, long index)
{
    Settle();
    if (static_cast<size_t>(index) >= zOrder.size() || !Contains(item))
        return Move::Refused;
    if (index == item.ZIndex)
        return Move::NotNeeded;

    const long low = std::min(index, item.ZIndex), high = std::max(index, item.ZIndex);
    const auto first = zOrder.begin() + low, last = zOrder.begin() + high + 1;
    // In a, b, c, d, moving b to 3 rotates places 1 to 3 left by one and gives a, c, d, b; moving
    // an item down rotates right instead.
    std::rotate(first, index == high ? first + 1 : last - 1, last);
    RenumberZIndexes(low, high + 1);
    item.NoteOrderChange();
    return Move::Done;
}

void ItemLists::Place(std::vector<Placement> placements)
{
    Settle();
    if (std::ranges::all_of(placements, [](const Placement& wish) { return wish.item->ZIndex == wish.index; }))
        return;
    // Stable, so that items wishing for the same index keep the order given.
    std::ranges::stable_sort(placements, {}, &Placement::index);

    std::vector<CChartObject*> others = zOrder, order;
    for (const Placement& wish : placements)
        others[wish.item->ZIndex] = nullptr;
    std::erase(others, nullptr);

    order.reserve(zOrder.size());
    auto other = others.begin();
    for (const Placement& wish : placements)
    {
        // Items without a wish fill the places up to the wished index. With a, b, c, d, wishing d
        // at 1 and a at 3 gives b, d, c, a. An index beyond the end lands at the end.
        while (std::ssize(order) < wish.index && other != others.end())
            order.push_back(*other++);
        order.push_back(wish.item);
    }
    order.insert(order.end(), other, others.end());
    SetZOrder(std::move(order));
}

void ItemLists::SetZOrder(std::vector<CChartObject*> order)
{
    Settle();
    // The new order must hold exactly the registered items, without null, as Contains and Remove
    // find an item through its place.
    zOrder = std::move(order);
    RenumberZIndexes(0, zOrder.size());
    for (const CChartObject* item : zOrder)
        item->NoteOrderChange();
}

void ItemLists::NoteExtentChange(const CChartObject& item)
{
    if (Contains(item))
        grid.NoteChange(*zOrder[static_cast<size_t>(item.ZIndex)]);
}

void ItemLists::RenumberZIndexes(size_t from, size_t to) const
{
    for (size_t index = from; index < to; ++index)
        zOrder[index]->ZIndex = static_cast<long>(index);
}

// Compares the address as well, so another group with the same serial number does not count.
bool ItemLists::Contains(const CGroup& group) const { return FindGroupById(group.serialNumber) == &group; }

CGroup* ItemLists::FindGroupById(uint32_t serialNumber) const { return Find(groupsById, serialNumber); }

CGroup& ItemLists::AddGroup(std::unique_ptr<CGroup> group) { return Enter(std::move(group), groups, groupsById); }

std::unique_ptr<CGroup> ItemLists::Remove(CGroup& group)
{
    if (!Contains(group))
        return nullptr;
    EraseOne(groups, &group);
    return std::move(groupsById.extract(group.serialNumber).mapped());
}

std::vector<std::unique_ptr<CGroup>> ItemLists::RemoveAllGroups() { return TakeAll(groups, groupsById); }
