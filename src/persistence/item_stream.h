// The item stream: a set of items and groups without the control's settings. It is what the clipboard, drag and drop,
// SaveToStream and LoadFromStream carry.
#pragma once

#include "geometry/geometry.h"
#include "model/item_ref.h"

#include <optional>

class IDocument;
struct ItemsByKind;

struct InsertedItems
{
    std::vector<ItemRef> items;
    std::vector<GroupRef> groups;
};

// Writes the selected items, what their boxes contain, and the arrows that have both ends among all those.
void WriteItemStream(IStream& stream, IDocument& document, const ItemsByKind& selected);

// Adds the items on top of the diagram, with new serial numbers: where they were, or around `center`. It neither
// selects, records nor repaints. A damaged stream throws and adds nothing.
InsertedItems ReadItemStream(IStream& stream, IDocument& document, std::optional<Point> center = {});
