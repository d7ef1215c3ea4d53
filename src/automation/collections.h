// The collections that hosts get: IBoxes, ITables, IArrows, IDecorations and IGroups. However long a host keeps one,
// it never reads a list or hands out an item that is gone.
#pragma once

#include "automation/wrappers.h"

#include <vector>

class Trackable;

template <class Item>
using CollectionPtr = ComPtr<typename InterfacesOf<Item>::Collection>;

// Shows a list as it is at each moment, and is empty once the list's owner is gone.
template <class Item>
CollectionPtr<Item> ViewCollection(Trackable& owner, std::vector<Item*>& list);

// Keeps the result of a query, from which deleted items drop out. For boxes, tables and arrows.
template <class Item>
CollectionPtr<Item> OwnedCollection(const std::vector<Item*>& items);
