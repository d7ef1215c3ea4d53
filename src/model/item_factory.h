// Where the readers of every stored form, and undo, get the item that they fill.
#pragma once

#include "model/item_types.h"

#include <memory>

class CChartObject;
class IDocument;

// A box, table, arrow or decoration line that is about to read a stored form; null for the other kinds.
std::unique_ptr<CChartObject> CreateItemToLoad(IDocument& document, ItemType type);
