// The owner of a diagram's items and ordinary groups. It keeps them in drawing order, by kind and by serial number,
// and guarantees that each item's ZIndex is its place in the drawing order. It raises no event and repaints nothing.
// While many items leave one after another, the lists close their gaps once, when the removals end or somebody looks.
#pragma once

#include "model/item_grid.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CArrow;
class CBox;
class CChartObject;
class CGroup;
class CTable;
class DecorationLine;

// Items by kind, each in the order of their arrival. The collections view these lists, and may reorder them.
struct ItemsByKind
{
    // Other kinds than these four are ignored.
    void Add(CChartObject& item);
    // While a Deferral lasts, the item stays in its list until Settle, though it may be gone by then.
    void Remove(CChartObject& item);
    void Clear();
    void Swap(ItemsByKind& other) noexcept;

    // Erasing each of many items from the middle of a list would cost a pass over the list for each. So within a
    // Deferral, removals wait for Settle, which the last Deferral to end calls, and whoever walks the lists first.
    template <class Lists>
    class Deferral
    {
    public:
        explicit Deferral(Lists& lists) : lists(lists) { ++Counter(lists); }
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;
        ~Deferral()
        {
            if (--Counter(lists) == 0)
                lists.Settle();
        }

    private:
        Lists& lists;
    };
    // While a host runs in the middle of a Deferral, it sees settled lists, and what it removes goes at once.
    template <class Lists>
    class Pause
    {
    public:
        explicit Pause(Lists& lists) : lists(lists), deferring(std::exchange(Counter(lists), 0)) { lists.Settle(); }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        ~Pause() { Counter(lists) = deferring; }

    private:
        Lists& lists;
        const int deferring;
    };
    bool IsDeferring() const { return deferring > 0; }
    void Settle();

    std::vector<CBox*> boxes;
    std::vector<CTable*> tables;
    std::vector<CArrow*> arrows;
    std::vector<DecorationLine*> decorations;

private:
    static int& Counter(ItemsByKind& lists) { return lists.deferring; }

    int deferring = 0;
    std::unordered_set<const CChartObject*> leaving;  // compared, never followed
};

class ItemLists : public ItemsByKind
{
public:
    ItemLists();
    ItemLists(const ItemLists&) = delete;
    ItemLists& operator=(const ItemLists&) = delete;
    ~ItemLists();

    // The bottom item first.
    const std::vector<CChartObject*>& ZOrder() const;
    bool Contains(const CChartObject& item) const;
    CChartObject* FindItemById(uint32_t serialNumber) const;

    // Puts an item on top. Its serial number must not change while it is listed.
    CChartObject& RegisterItem(std::unique_ptr<CChartObject> item);

    // Unlists an item and hands it back; null when it was not listed.
    std::unique_ptr<CChartObject> Remove(CChartObject& item);

    // Within a Deferral, removals leave gaps in the drawing order, and the items above keep their ZIndex, which still
    // orders them. Reading the drawing order closes the gaps, but a ZIndex read directly is right only after Settle.
    void Settle();

    // Unlists everything and hands it back, the items in drawing order.
    std::vector<std::unique_ptr<CChartObject>> RemoveAllItems();
    // Unlists the groups and the items and ends them silently, the groups first.
    void DiscardAll() noexcept;
    // The whole diagram changes places with the other's, orders and lookups included.
    void Swap(ItemLists& other) noexcept;

    enum class Move
    {
        Refused,
        NotNeeded,
        Done
    };
    Move SetItemZIndex(CChartObject& item, long index);

    // Moves many items in one pass. Each gets the place asked for, or the next free one when places collide or lie
    // beyond the end; the other items keep their order.
    struct Placement
    {
        CChartObject* item;
        long index;
    };
    void Place(std::vector<Placement> placements);

    // Takes a whole new drawing order: the listed items, each once.
    void SetZOrder(std::vector<CChartObject*> order);

    // The listed items whose search extent may meet the area, edges included, bottom first.
    std::vector<CChartObject*> ItemsMeeting(const Rect& area) const { return grid.ItemsMeeting(area, ZOrder()); }
    // What an item's search extent reads has changed; an item that is not listed is ignored.
    void NoteExtentChange(const CChartObject& item);
    // Something that every extent reads has changed: a setting, the button pictures, or much at once.
    void NoteAllExtentsChanged() { grid.NoteAllChanged(); }

    std::vector<CGroup*>& Groups() { return groups; }
    bool Contains(const CGroup& group) const;
    CGroup* FindGroupById(uint32_t serialNumber) const;
    CGroup& AddGroup(std::unique_ptr<CGroup> group);
    std::unique_ptr<CGroup> Remove(CGroup& group);
    std::vector<std::unique_ptr<CGroup>> RemoveAllGroups();

private:
    using ItemsByKind::Add;
    using ItemsByKind::Clear;

    void CloseGaps() const;
    void RenumberZIndexes(size_t from, size_t to) const;

    // How many gaps lie below a place, in a binary indexed tree over the places.
    class Gaps
    {
    public:
        void Add(size_t place, size_t places);
        size_t CountBelow(size_t place) const;
        size_t First() const { return first; }
        void Clear();

    private:
        std::vector<uint32_t> tree;
        size_t first = SIZE_MAX;
    };

    // Null at the gaps.
    mutable std::vector<CChartObject*> zOrder;
    mutable Gaps gaps;
    mutable ItemGrid grid;  // brought up to date by the searches
    std::vector<CGroup*> groups;
    std::unordered_map<uint32_t, std::unique_ptr<CChartObject>> itemsById;
    std::unordered_map<uint32_t, std::unique_ptr<CGroup>> groupsById;
};
