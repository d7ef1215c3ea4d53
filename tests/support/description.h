// A diagram in words, so that two diagrams, or one at two times, can be compared and the difference read.
#pragma once

#include "support/diagram.h"

// A line for each box, table and arrow in drawing order: where it is, what it says, and what it is linked and attached
// to. Items are named by their z-index.
std::string Describe(const ComPtr<IDiagrex>& diagram);

// The elements of any collection: Elements(diagram, &IDiagrex::get_boxes).
template <class Collection>
auto Elements(const ComPtr<Collection>& collection)
{
    std::vector<decltype(Get(collection, &Collection::get_Item, 0))> elements;
    for (long index = 0, count = Get(collection, &Collection::get_count); index < count; ++index)
        elements.push_back(Get(collection, &Collection::get_Item, index));
    return elements;
}

template <class Owner, class Getter>
auto Elements(const ComPtr<Owner>& owner, Getter getter)
{
    return Elements(Get(owner, getter));
}
