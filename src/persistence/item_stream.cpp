/*
 * Writes selected items as counted records and turns such records into new items. Writing first
 * widens the selection to a cargo, then puts out four counts, the item records kind by kind, and
 * the groups behind their own count. Reading follows the same order and keeps the objects out of
 * the diagram until all records are read; then it registers them and resolves their references.
 * Both directions clear and use the document's one object id table, so a write must not come
 * between reading and resolving.
 */
#include "persistence/item_stream.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/document.h"
#include "model/group.h"
#include "model/item_factory.h"
#include "model/item_lists.h"
#include "model/object_id_table.h"
#include "model/settings.h"
#include "model/visitors.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/error.h"
#include "storage/stream_archive.h"

#include <ranges>

namespace
{
// Counts and records follow this order, which WriteItemStream spells out by hand, so both must
// change together. Counts of 2, 0, 1, 0 mean two box records and then one table record.
constexpr ItemType kStoredKinds[] = {ItemType::Box, ItemType::Arrow, ItemType::Table, ItemType::DecorationLine};

struct Cargo : ItemsByKind
{
    std::vector<CGroup*> groups;
};

// Starts from a copy of the selection, so takeAlong can extend the cargo while the loop below
// walks the untouched original.
Cargo CollectCargo(IDocument& document, const ItemsByKind& selected)
{
    Cargo cargo{selected};
    std::unordered_set<const CChartObject*> dependants;
    const auto travels = [&](const CChartObject& item) { return item.IsSelected() || dependants.contains(&item); };
    CMethodCallVisitor takeAlong([&](CChartObject& item) {
        // A selected item is in the cargo from the start, and one reached twice is already among
        // the dependants. Without this test its record would be written twice.
        if (travels(item))
            return;
        dependants.insert(&item);
        cargo.Add(item);
    });

    for (CBox* box : selected.boxes)
    {
        // The group's own record travels only if the clipboard flag allows it. A container takes
        // its contents along even without that.
        const bool withGroup = box->SubordinateGroup && document.GetSettings().ClipboardFlags[fCopySubordinateGroups];
        if (withGroup)
            cargo.groups.push_back(box->SubordinateGroup);
        if (withGroup || box->Style == bsContainer)
            box->VisitHierarchy(takeAlong);
    }
    // Has to wait until the dependants are complete: an arrow between a selected container and a
    // box inside it stays, while one that leads to a box left behind is dropped.
    std::erase_if(cargo.arrows, [&](const CArrow* arrow) {
        return !travels(arrow->GetOriginNode()) || !travels(arrow->GetDestinationNode());
    });
    return cargo;
}

template <class T>
void WriteCount(IStream& stream, const std::vector<T*>& objects)
{
    WriteValue(stream, static_cast<uint32_t>(objects.size()));
}

template <class T>
void WriteRecords(StreamArchive& archive, const std::vector<T*>& objects)
{
    for (T* object : objects)
        object->SaveToStream(archive);
}

std::vector<std::unique_ptr<CChartObject>> ReadItems(StreamArchive& archive, IDocument& document)
{
    // Reads the four counts in one piece, as WriteItemStream puts them next to each other.
    const auto counts = ReadValue<std::array<uint32_t, std::size(kStoredKinds)>>(archive.Stream());
    std::vector<std::unique_ptr<CChartObject>> items;
    for (size_t kind = 0; kind < counts.size(); ++kind)
        for (uint32_t left = counts[kind]; left > 0; --left)
        {
            CChartObject& item = *items.emplace_back(CreateItemToLoad(document, kStoredKinds[kind]));
            item.LoadFromStream(archive);
            // Set after the record is read, so that a number from the stream cannot survive and a
            // copy differs from its original.
            item.serialNumber = CChartObject::NewSerialNumber();
        }
    return items;
}

std::vector<std::unique_ptr<CGroup>> ReadGroups(StreamArchive& archive, IDocument& document)
{
    std::vector<std::unique_ptr<CGroup>> groups;
    for (auto left = ReadValue<uint32_t>(archive.Stream()); left > 0; --left)
        groups.emplace_back(std::make_unique<CGroup>(document))->LoadFromStream(archive, CGroup::StoredSerial::Ignore);
    return groups;
}

// The items do not know each other yet, so none carries another along and each moves exactly once.
void CenterOn(Point center, std::span<const std::unique_ptr<CChartObject>> items)
{
    // Needs at least one item, which the caller checks. If the items span 10 to 30 across and the
    // centre is to be 50, their middle is 20 and each moves by 30.
    Rect all = items.front()->GetBoundingRect();
    for (const auto& item : items)
        all = UnionRects(all, item->GetBoundingRect());

    const Point offset = center - all.Center();
    for (const auto& item : items)
        if (item->IsNode())
            item->SetRect(item->GetBoundingRect() + offset);
        else
            item->MoveBy(offset, FollowingEnds::All);
}

// The topmost first, so that nothing has to be renumbered.
void TakeBack(const InsertedItems& inserted, ItemLists& lists)
{
    // Groups go before the items they refer to. A reference can be empty by now, if its object has
    // already gone.
    for (const GroupRef& group : inserted.groups | std::views::reverse)
        if (group)
            Discard(lists.Remove(*group));
    for (const ItemRef& item : inserted.items | std::views::reverse)
        if (item)
            Discard(lists.Remove(*item));
}
}  // namespace

void WriteItemStream(IStream& stream, IDocument& document, const ItemsByKind& selected)
{
    const Cargo cargo = CollectCargo(document, selected);
    document.GetObjectIdTable().Clear();
    StreamArchive archive(stream);

    WriteCount(stream, cargo.boxes);
    WriteCount(stream, cargo.arrows);
    WriteCount(stream, cargo.tables);
    WriteCount(stream, cargo.decorations);
    WriteRecords(archive, cargo.boxes);
    WriteRecords(archive, cargo.arrows);
    WriteRecords(archive, cargo.tables);
    WriteRecords(archive, cargo.decorations);
    WriteCount(stream, cargo.groups);
    WriteRecords(archive, cargo.groups);
}

InsertedItems ReadItemStream(IStream& stream, IDocument& document, std::optional<Point> center)
{
    document.GetObjectIdTable().Clear();
    StreamArchive archive(stream);
    auto items = ReadItems(archive, document);
    auto groups = ReadGroups(archive, document);
    if (center && !items.empty())
        CenterOn(*center, items);

    InsertedItems inserted;
    for (auto& item : items)
        inserted.items.push_back(document.Items().RegisterItem(std::move(item)));
    for (auto& group : groups)
        inserted.groups.push_back(document.Items().AddGroup(std::move(group)));

    // Whether the record of an arrow's end is whole shows only when the kind of its node is known.
    const HRESULT resolved = Guard([&] { document.GetObjectIdTable().ResolveReferences(archive.Context()); });
    if (FAILED(resolved))
        TakeBack(inserted, document.Items());
    ThrowIfFailed(resolved);
    CheckLoadedGroups(document);
    return inserted;
}
