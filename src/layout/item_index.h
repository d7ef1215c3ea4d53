// Finds an item's place in a list in constant time. It is one block of memory, because with a node for each entry the
// allocations would take longer than the searches that a graph is made for.
#pragma once

#include "layout/digraph.h"

#include <bit>
#include <cstdint>

class CChartObject;

class ItemIndex
{
public:
    template <class Item>
    explicit ItemIndex(const std::vector<Item*>& items) : slots(std::bit_ceil(2 * items.size() + 1))
    {
        for (int place = 0; place < std::ssize(items); ++place)
            slots[SlotOf(items[place])] = {items[place], place};
    }

    // Negative, and equal to kNoNode, for what is not in the list.
    int PlaceOf(const CChartObject* item) const { return slots[SlotOf(item)].place; }

private:
    struct Slot
    {
        const CChartObject* item = nullptr;
        int place = kNoNode;
    };

    // The item's own, or the empty one that it would take.
    size_t SlotOf(const CChartObject* item) const
    {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        const size_t mask = slots.size() - 1;
        size_t slot = (reinterpret_cast<uintptr_t>(item) * kGoldenRatio >> 32) & mask;
        while (slots[slot].item && slots[slot].item != item)
            slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<Slot> slots;
};
