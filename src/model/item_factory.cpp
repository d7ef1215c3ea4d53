/*
 * Makes the item that a reader then fills, chosen by its stored kind; a table starts with an empty
 * grid, and callers must expect null for other kinds.
 */
#include "model/item_factory.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "nodes/box.h"
#include "nodes/table.h"

std::unique_ptr<CChartObject> CreateItemToLoad(IDocument& document, ItemType type)
{
    switch (type)
    {
    case ItemType::Box: return std::make_unique<CBox>(document);
    case ItemType::Table: return std::make_unique<CTable>(document, InitialGrid::Empty);
    case ItemType::Arrow: return std::make_unique<CArrow>(document);
    case ItemType::DecorationLine: return std::make_unique<DecorationLine>(document);
    default: return nullptr;
    }
}
