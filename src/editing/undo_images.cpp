/*
 * Turns items, groups and the selection into images and brings them back from these. A saved
 * record names other objects by serial number, so loading has two phases: all records are read
 * first, then ResolveReferences turns the serials into objects. The object id table is shared by
 * the whole document and is therefore cleared before each batch. ItemImages either recreates
 * deleted items or reloads live ones, and both ways end in FinishLoading, followed by a check of
 * the loaded groups.
 */
#include "editing/undo_images.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/group.h"
#include "model/item_factory.h"
#include "model/item_lists.h"
#include "model/link.h"
#include "model/object_id_table.h"
#include "model/selection.h"
#include "model/selection_state.h"
#include "nodes/table.h"
#include "platform/scope.h"
#include "storage/stream_archive.h"

namespace
{
constexpr RecordContext kUndoForm{.useSerials = true};

void ResolveReferences(IDocument& document)
{
    // Has to wait until everything in the batch is loaded and registered, since the lookup goes by
    // serial number among the document's items.
    document.GetObjectIdTable().ResolveReferences(kUndoForm,
                                                  [&](long serial) { return document.Items().FindItemById(serial); });
}

void CheckGroups(std::span<const GroupRef> loaded)
{
    for (const GroupRef& group : loaded)
        if (group)
            CheckLoadedGroup(*group);
}

template <class Object>
std::vector<BYTE> RecordOf(Object& object)
{
    const auto stream = CreateMemoryStream();
    StreamArchive archive(*stream, kUndoForm);
    object.SaveToStream(archive);
    return StreamContents(*stream);
}

// Loads records one after another through one stream and one archive, whose room serves them all: a fresh stream for
// each of many items would cost several blocks of memory apiece.
class RecordReader
{
public:
    template <class Object, class... Options>
    void Load(std::span<const BYTE> record, Object& object, Options... options)
    {
        SeekStream(*stream, 0);
        // The stream is cut to nothing before writing, or the tail of a longer earlier record
        // would remain behind a shorter one. Setting the size does not move the position, hence
        // the seek before it and another before reading.
        ThrowIfFailed(stream->SetSize({}));
        WriteBytes(*stream, record);
        SeekStream(*stream, 0);
        object.LoadFromStream(archive, options...);
    }

private:
    ComPtr<IStream> stream = CreateMemoryStream();
    StreamArchive archive{*stream, kUndoForm};
};
}  // namespace

SelectionImage::SelectionImage(const IDocumentSelection& document)
{
    // Without an active item `active` stays 0, and without a multiple selection `members` stays
    // null.
    if (const CChartObject* item = document.GetActiveItem())
        active = item->serialNumber;
    if (const CSelection* selection = document.GetMultiSelection())
    {
        auto [serials, count] = selection->GetSerialNumbers();
        members = std::move(serials);
        memberCount = count;
    }
}

void SelectionImage::Restore(IDocument& document) const
{
    SelectionState& selection = document.Selection();
    // All changes are made silently and announced once at the end, so that listeners do not see a
    // half-restored selection.
    selection.ClearSelectionSilently();
    selection.SetActiveItemSilently(document.Items().FindItemById(active));
    for (const uint32_t serial : members ? std::span(*members).first(memberCount) : std::span<const uint32_t>())
        if (CChartObject* item = document.Items().FindItemById(serial))
            selection.SelectItemSilently(*item);
    selection.Announce();
}

GroupImage::GroupImage(CGroup& group) : serialNumber(group.serialNumber), record(RecordOf(group)) {}

CGroup& GroupImage::Load(IDocument& document) const
{
    CGroup* group = document.Items().FindGroupById(serialNumber);
    if (!group)
    {
        auto fresh = std::make_unique<CGroup>(document);
        fresh->serialNumber = serialNumber;
        group = &document.Items().AddGroup(std::move(fresh));
    }
    // An existing group is emptied first, so that the record replaces its content instead of
    // adding to it.
    group->Clear();
    // The stored serial number is ignored because the group already bears the right one, whether
    // it was found or has just been made.
    RecordReader().Load(record, *group, CGroup::StoredSerial::Ignore);
    return *group;
}

void GroupImage::Restore(IDocument& document) const
{
    document.GetObjectIdTable().Clear();
    CGroup& group = Load(document);
    ResolveReferences(document);
    CheckLoadedGroup(group);
}

bool ItemImages::Add(CChartObject& item)
{
    // The first image wins: adding an item again later, after it has changed, leaves the earlier
    // state in place. The selection is ruled out before the insertion, so its serial never enters
    // `members`.
    if (item.GetType() == ItemType::Selection || !members.insert(item.serialNumber).second)
        return false;

    Image image{item.serialNumber, item.GetType(), item.ZIndex, RecordOf(item)};
    // The ends are kept beside the record so that CanRecreate can test them without loading the
    // arrow. A free end stays empty.
    if (image.type == ItemType::Arrow)
        for (const ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
            if (const CLink& link = static_cast<CArrow&>(item).GetLink(end); !link.IsFree())
                image.ends[static_cast<size_t>(end)] = NodeEnd{link.GetNode().serialNumber, link.row};
    images.push_back(std::move(image));
    // Only arrows need this: their group is reloaded along with them in Reload.
    if (item.GetType() == ItemType::Arrow && item.SubordinateGroup)
        arrowGroups.emplace_back(*item.SubordinateGroup);
    return true;
}

std::vector<uint32_t> ItemImages::SerialNumbers() const
{
    std::vector<uint32_t> serials;
    serials.reserve(images.size());
    for (const Image& image : images)
        serials.push_back(image.serialNumber);
    return serials;
}

std::vector<ItemRef> ItemImages::Recreate(IDocument& document, std::span<const GroupImage> groups) const
{
    document.GetObjectIdTable().Clear();
    // One slot for each image, null for those that stay away, so that FinishLoading can match
    // items and images by index.
    std::vector<ItemRef> recreated(images.size());
    RecordReader reader;
    // The arrows come last, when it is known which of their nodes there are.
    for (const bool arrows : {false, true})
        for (size_t index = 0; index < images.size(); ++index)
        {
            const Image& image = images[index];
            if ((image.type == ItemType::Arrow) != arrows || !CanRecreate(image, document))
                continue;
            // An item is registered only after its record has been read. For a box and an arrow
            // attached to it, the first pass registers the box, and in the second CanRecreate
            // finds it for the arrow.
            auto item = CreateItemToLoad(document, image.type);
            reader.Load(image.record, *item);
            recreated[index] = document.Items().RegisterItem(std::move(item));
        }
    std::vector<GroupRef> loadedGroups;
    // The groups follow the items, and they are checked only after FinishLoading has resolved
    // their references.
    for (const GroupImage& group : groups)
        loadedGroups.push_back(group.Load(document));
    FinishLoading(document, recreated);
    CheckGroups(loadedGroups);
    document.SetModified();
    return recreated;
}

void ItemImages::Reload(IDocument& document) const
{
    document.GetObjectIdTable().Clear();
    std::vector<ItemRef> reloaded;
    reloaded.reserve(images.size());
    RecordReader reader;
    for (const Image& image : images)
    {
        CChartObject* item = document.Items().FindItemById(image.serialNumber);
        // A missing item is pushed as null too, which keeps this list parallel to the images.
        reloaded.push_back(item);
        if (!item)
            continue;
        const Pin pin(*item);
        // Loading may change ZIndex. The old value is put back after each item, and Place then
        // moves them all together in FinishLoading.
        const ScopedValue keepPlace(item->ZIndex, item->ZIndex);
        reader.Load(image.record, *item);
    }
    std::vector<GroupRef> loadedGroups;
    // GroupImage::Load would make a missing group anew, so a group that no longer exists is
    // skipped here.
    for (const GroupImage& group : arrowGroups)
        if (document.Items().FindGroupById(group.SerialNumber()))
            loadedGroups.push_back(group.Load(document));
    FinishLoading(document, reloaded);
    CheckGroups(loadedGroups);

    // Needs the resolved attachments and the final state of the items, so it comes last. It covers
    // every reloaded item that has a group, not just arrows.
    for (const ItemRef& item : reloaded)
        if (item && item->SubordinateGroup)
        {
            item->SubordinateGroup->DropUnfitAttachments();
            item->SubordinateGroup->RefreshMasterState(*item);
        }
}

bool ItemImages::CanRecreate(const Image& image, IDocument& document) const
{
    const auto exists = [&](const std::optional<NodeEnd>& end) {
        if (!end)
            return true;
        const CChartObject* node = document.Items().FindItemById(end->node);
        // The cast to a table is reached only for an end that names a row; an end at kWholeTable
        // needs no more than the node itself.
        return node && (end->row == kWholeTable || static_cast<const CTable*>(node)->Grid().HasRow(end->row));
    };
    // An item that exists again is not made twice. Items other than arrows have two empty ends, so
    // this first test alone decides for them.
    return !document.Items().FindItemById(image.serialNumber) && std::ranges::all_of(image.ends, exists);
}

// `loaded` runs parallel to the images.
void ItemImages::FinishLoading(IDocument& document, const std::vector<ItemRef>& loaded) const
{
    std::vector<ItemLists::Placement> places;
    // Null slots are passed over, but the index still counts them, so each item gets the drawing
    // position of its own image.
    for (size_t index = 0; index < images.size(); ++index)
        if (loaded[index])
            places.push_back({loaded[index].Get(), images[index].zIndex});
    document.Items().Place(std::move(places));
    ResolveReferences(document);
}
