#include "editing/undo_images.h"

#include "control/diagrex.h"
#include "links/arrow.h"
#include "model/group.h"
#include "model/item_factory.h"
#include "model/link.h"
#include "model/object_id_table.h"
#include "model/selection.h"
#include "model/stream_archive.h"
#include "nodes/table.h"
#include "platform/scope.h"

namespace
{
constexpr RecordContext kUndoForm{.useSerials = true};

void ResolveReferences(IDocument& document)
{
    document.GetObjectIdTable().ResolveReferences(kUndoForm,
                                                  [&](long serial) { return document.Items().FindItemById(serial); });
    CheckLoadedGroups(document);
}
}  // namespace

SelectionImage::SelectionImage(const CDiagrex& control)
{
    if (const CChartObject* item = control.GetActiveItem())
        active = item->serialNumber;
    if (const CSelection* selection = control.GetMultiSelection())
        for (const CChartObject* item : selection->GetItems())
            members.push_back(item->serialNumber);
}

void SelectionImage::Restore(CDiagrex& control) const
{
    control.selection.ClearSelectionSilently();
    control.selection.SetActiveItemSilently(control.Items().FindItemById(active));
    for (const uint32_t serial : members)
        if (CChartObject* item = control.Items().FindItemById(serial))
            control.selection.SelectItemSilently(*item);
}

GroupImage::GroupImage(CGroup& group) : serialNumber(group.serialNumber)
{
    const auto stream = CreateMemoryStream();
    StreamArchive archive(*stream, kUndoForm);
    group.SaveToStream(archive);
    record = StreamContents(*stream);
}

void GroupImage::Load(IDocument& document) const
{
    CGroup* group = document.Items().FindGroupById(serialNumber);
    if (!group)
    {
        auto fresh = std::make_unique<CGroup>(document);
        fresh->serialNumber = serialNumber;
        group = &document.Items().AddGroup(std::move(fresh));
    }
    const auto stream = CreateMemoryStream(record);
    StreamArchive archive(*stream, kUndoForm);
    group->Clear();
    group->LoadFromStream(archive, CGroup::StoredSerial::Ignore);
}

void GroupImage::Restore(IDocument& document) const
{
    document.GetObjectIdTable().Clear();
    Load(document);
    ResolveReferences(document);
}

bool ItemImages::Add(CChartObject& item)
{
    if (item.GetType() == ItemType::Selection || !members.insert(item.serialNumber).second)
        return false;
    if (!stream)
        stream = CreateMemoryStream();

    Image image{item.serialNumber, item.GetType(), item.ZIndex, StreamPosition(*stream)};
    if (image.type == ItemType::Arrow)
        for (const ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
            if (const CLink& link = static_cast<CArrow&>(item).GetLink(end); !link.IsFree())
                image.ends[static_cast<size_t>(end)] = NodeEnd{link.GetNode().serialNumber, link.row};

    StreamArchive archive(*stream, kUndoForm);
    item.SaveToStream(archive);
    images.push_back(image);
    if (image.type == ItemType::Arrow && item.SubordinateGroup)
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
    std::vector<ItemRef> recreated(images.size());
    // The arrows come last, when it is known which of their nodes there are.
    for (const bool arrows : {false, true})
        for (size_t index = 0; index < images.size(); ++index)
        {
            const Image& image = images[index];
            if ((image.type == ItemType::Arrow) != arrows || !CanRecreate(image, document))
                continue;
            auto item = CreateItemToLoad(document, image.type);
            Load(image, *item);
            recreated[index] = document.Items().RegisterItem(std::move(item));
        }
    for (const GroupImage& group : groups)
        group.Load(document);
    FinishLoading(document, recreated);
    document.SetModified();
    return recreated;
}

void ItemImages::Reload(IDocument& document) const
{
    document.GetObjectIdTable().Clear();
    std::vector<ItemRef> reloaded;
    reloaded.reserve(images.size());
    for (const Image& image : images)
    {
        CChartObject* item = document.Items().FindItemById(image.serialNumber);
        reloaded.push_back(item);
        if (!item)
            continue;
        const Pin pin(*item);
        const ScopedValue keepPlace(item->ZIndex, item->ZIndex);
        item->ReleaseLinks();
        Load(image, *item);
    }
    for (const GroupImage& group : arrowGroups)
        if (document.Items().FindGroupById(group.SerialNumber()))
            group.Load(document);
    FinishLoading(document, reloaded);

    for (const ItemRef& item : reloaded)
        if (item && item->SubordinateGroup)
            item->SubordinateGroup->RefreshMasterState(*item);
}

bool ItemImages::CanRecreate(const Image& image, IDocument& document) const
{
    const auto exists = [&](const std::optional<NodeEnd>& end) {
        if (!end)
            return true;
        const CChartObject* node = document.Items().FindItemById(end->node);
        return node && (end->row == kWholeTable || static_cast<const CTable*>(node)->Grid().HasRow(end->row));
    };
    return !document.Items().FindItemById(image.serialNumber) && std::ranges::all_of(image.ends, exists);
}

void ItemImages::Load(const Image& image, CChartObject& item) const
{
    SeekStream(*stream, image.position);
    StreamArchive archive(*stream, kUndoForm);
    item.LoadFromStream(archive);
}

// `loaded` runs parallel to the images.
void ItemImages::FinishLoading(IDocument& document, const std::vector<ItemRef>& loaded) const
{
    std::vector<ItemLists::Placement> places;
    for (size_t index = 0; index < images.size(); ++index)
        if (loaded[index])
            places.push_back({loaded[index].Get(), images[index].zIndex});
    document.Items().Place(std::move(places));
    ResolveReferences(document);
}
