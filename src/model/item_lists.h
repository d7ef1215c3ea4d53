// The owner of a diagram's items and ordinary groups. It keeps them in drawing order, by kind and by serial number,
// and guarantees that each item's ZIndex is its place in the drawing order. It raises no event and repaints nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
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
    void Remove(CChartObject& item);
    void Clear();

    std::vector<CBox*> boxes;
    std::vector<CTable*> tables;
    std::vector<CArrow*> arrows;
    std::vector<DecorationLine*> decorations;
};

class ItemLists : public ItemsByKind
{
public:
    ItemLists();
    ItemLists(const ItemLists&) = delete;
    ItemLists& operator=(const ItemLists&) = delete;
    ~ItemLists();

    // The bottom item first.
    const std::vector<CChartObject*>& ZOrder() const { return zOrder; }
    bool Contains(const CChartObject& item) const;
    CChartObject* FindItemById(uint32_t serialNumber) const;

    // Puts an item on top. Its serial number must not change while it is listed.
    CChartObject& RegisterItem(std::unique_ptr<CChartObject> item);

    // Unlists an item and hands it back; null when it was not listed.
    std::unique_ptr<CChartObject> Remove(CChartObject& item);

    // Unlists everything and hands it back, the items in drawing order.
    std::vector<std::unique_ptr<CChartObject>> RemoveAllItems();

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

    std::vector<CGroup*>& Groups() { return groups; }
    bool Contains(const CGroup& group) const;
    CGroup* FindGroupById(uint32_t serialNumber) const;
    CGroup& AddGroup(std::unique_ptr<CGroup> group);
    std::unique_ptr<CGroup> Remove(CGroup& group);
    std::vector<std::unique_ptr<CGroup>> RemoveAllGroups();

private:
    using ItemsByKind::Add;
    using ItemsByKind::Clear;

    void RenumberZIndexes(size_t from, size_t to);

    std::vector<CChartObject*> zOrder;
    std::vector<CGroup*> groups;
    std::unordered_map<uint32_t, std::unique_ptr<CChartObject>> itemsById;
    std::unordered_map<uint32_t, std::unique_ptr<CGroup>> groupsById;
};
