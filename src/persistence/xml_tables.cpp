/*
 * Keeps the shared tables of one document while it is saved or loaded. When saving, brushes and
 * images get an index at their first use and items an id from their z-index, so elements can refer
 * to them by number; the resources are written last, when the tables are complete. When loading,
 * the resources are read back by index, and the items are created by id, loaded and registered. A
 * reference may create an item before its own element is read. RestoreZOrder then uses the ids as
 * z-indexes, so it has to follow ReadItems.
 */
#include "persistence/xml_tables.h"

#include "model/chart_object.h"
#include "model/document.h"
#include "model/item_factory.h"
#include "model/item_lists.h"
#include "storage/value_codecs.h"

namespace
{
constexpr long kItemVersion = 1;
// Written for an item that NumberItems has not seen, such as one added after it ran. Z-indexes
// start at 0, so no numbered item has this id.
constexpr long kUnknownItemId = -1;
constexpr long kVerticalAngle = 90;

// The classes that can be loaded. ReadItems skips an element whose class is not here.
constexpr std::pair<std::wstring_view, ItemType> kItemClasses[] = {{L"std:ShapeNode", ItemType::Box},
                                                                   {L"std:TableNode", ItemType::Table},
                                                                   {L"std:DiagramLink", ItemType::Arrow},
                                                                   {L"std:DecorationLine", ItemType::DecorationLine}};

std::optional<ItemType> TypeOfClass(std::wstring_view className)
{
    for (const auto& [name, type] : kItemClasses)
        if (name == className)
            return type;
    return {};
}

void WriteBrush(const ElementWriter& xml, const XmlBrush& brush)
{
    xml.SetAttribute(L"Type", brush.style == fsSolid ? L"Solid" : L"Gradient");
    if (brush.style == fsSolid)
        return xml.WriteColor(L"Color", brush.color1, brush.alpha);
    // The format stores an angle where the brush has a style, so only vertical and horizontal
    // gradients are told apart.
    xml.WriteFloat(L"Angle", brush.style == fsGradientV ? kVerticalAngle : 0);
    xml.WriteColor(L"Color1", brush.color1, brush.alpha);
    xml.WriteColor(L"Color2", brush.color2, brush.alpha);
}

// Empty for a type that is neither solid nor gradient. A gradient takes its alpha from the first
// color alone, as WriteBrush gives both colors the same one.
std::optional<XmlBrush> ReadBrush(const ElementReader& xml)
{
    const std::wstring type = xml.Attribute(L"Type");
    XmlBrush brush;
    if (type == L"Solid")
        brush.color1 = xml.ReadColor(L"Color", 0, &brush.alpha);
    else if (type == L"Gradient")
    {
        brush.color1 = xml.ReadColor(L"Color1", 0, &brush.alpha);
        brush.color2 = xml.ReadColor(L"Color2");
        // Any angle that does not truncate to 0 becomes vertical, so 45 is read like 90.
        brush.style = Truncate(xml.ReadFloat(L"Angle")) == 0 ? fsGradientH : fsGradientV;
    }
    else
        return {};
    return brush;
}
}  // namespace

XmlTables::XmlTables(IDocument& document) : document(document) {}

XmlTables::~XmlTables()
{
    // After a load that broke off, some items may have been made but not registered, and they
    // still belong to their entries. Registered ones have been moved out.
    for (auto& [id, entry] : itemsById)
        Discard(std::move(entry.unlisted));
}

// Brushes and images

long XmlTables::BrushIndex(const XmlBrush& brush)
{
    // Brushes are equal when both colors, alpha and style are. The separators keep neighboring
    // numbers from running together: 1 and 23 differ from 12 and 3.
    const std::wstring key = ColorToString(brush.color1) + L'_' + ColorToString(brush.color2) + L'_' +
                             std::to_wstring(brush.alpha) + L'_' + std::to_wstring(brush.style);
    // The size is taken before the insertion, so new brushes get 0, 1, 2 and so on, and a brush
    // seen before gets its old index back.
    const long index = brushIndexes.try_emplace(key, static_cast<long>(brushIndexes.size())).first->second;
    brushesByIndex.try_emplace(index, brush);
    return index;
}

long XmlTables::ImageIndex(IPicture& picture)
{
    // Pictures are told apart by address, so two objects with the same content get two entries.
    // The reference held in imagesByIndex keeps the picture alive, and so its address cannot pass
    // to another one during the save.
    const long index = imageIndexes.try_emplace(&picture, static_cast<long>(imageIndexes.size())).first->second;
    imagesByIndex.try_emplace(index, &picture);
    return index;
}

void XmlTables::WriteResources(const ElementWriter& resources) const
{
    const ElementWriter brushes = resources.Add(L"Brushes");
    for (const auto& [index, brush] : brushesByIndex)
    {
        const ElementWriter xml = brushes.Add(L"Brush");
        xml.SetAttribute(L"Index", index);
        WriteBrush(xml, brush);
    }

    const ElementWriter images = resources.Add(L"Images");
    images.SetAttribute(L"Count", static_cast<long>(imagesByIndex.size()));
    for (const auto& [index, picture] : imagesByIndex)
        images.WriteString(L"Image", PictureToText(picture.Get(), ByteEncoding::Base64)).SetAttribute(L"Index", index);
}

// Entries that cannot be decoded are left out, and of two with the same index the later one wins.
// This does not fill brushIndexes or imageIndexes, so an object used for loading must not hand out
// indexes for saving.
void XmlTables::ReadResources(const ElementReader& resources)
{
    for (const ElementReader& xml : resources.Child(L"Brushes").Children(L"Brush"))
        if (const auto brush = ReadBrush(xml))
            brushesByIndex[xml.IntAttribute(L"Index")] = *brush;
    for (const ElementReader& xml : resources.Child(L"Images").Children(L"Image"))
        if (auto picture = PictureFromText(xml.Text(), ByteEncoding::Base64))
            imagesByIndex[xml.IntAttribute(L"Index")] = std::move(picture);
}

std::optional<XmlBrush> XmlTables::FindBrush(long index) const
{
    const auto found = brushesByIndex.find(index);
    return found == brushesByIndex.end() ? std::optional<XmlBrush>() : found->second;
}

ComPtr<IPicture> XmlTables::FindImage(long index) const
{
    const auto found = imagesByIndex.find(index);
    return found == imagesByIndex.end() ? nullptr : found->second;
}

// Items

void XmlTables::NumberItems()
{
    // The ids are a snapshot, keyed by serial number. Run this before any item or reference is
    // written, or they all get kUnknownItemId.
    for (const CChartObject* item : document.Items().ZOrder())
        idsBySerialNumber[item->serialNumber] = item->ZIndex;
}

long XmlTables::IdOf(const CChartObject& item) const
{
    const auto found = idsBySerialNumber.find(item.serialNumber);
    return found == idsBySerialNumber.end() ? kUnknownItemId : found->second;
}

void XmlTables::WriteItemElement(const ElementWriter& parent, std::wstring_view name, CChartObject& item)
{
    // Stays in scope until SaveToXml has returned, as the item is in use up to then.
    const Pin pin(item);
    const ElementWriter xml = parent.Add(name);
    xml.SetAttribute(L"Class", item.GetXmlClassName());
    xml.SetAttribute(L"Id", IdOf(item));
    xml.SetAttribute(L"Version", kItemVersion);
    item.SaveToXml(xml);
}

void XmlTables::WriteItemRef(const ElementWriter& reference, const CChartObject& item)
{
    reference.SetAttribute(L"Id", IdOf(item));
    reference.SetAttribute(L"ClassId", item.GetXmlClassName());
    reference.SetAttribute(L"Version", kItemVersion);
}

void XmlTables::ReadItems(std::vector<ElementReader> elements)
{
    // All ids first, because an element may refer to a later one.
    std::vector<std::pair<ItemEntry*, ElementReader>> defined;
    // The first element with an id wins. Pointers to the entries may be kept, because inserting
    // into a std::map does not move its other elements.
    for (ElementReader& element : elements)
        if (const auto type = TypeOfClass(element.Attribute(L"Class")))
            if (const auto [entry, isNew] = itemsById.try_emplace(element.IntAttribute(L"Id"), ItemEntry{*type}); isNew)
                defined.emplace_back(&entry->second, std::move(element));

    // Each reader is moved out, so that its map of children does not outlive its turn.
    for (auto& [entry, element] : defined)
    {
        // Copies the name and the id now, because the next statement moves the element away before
        // the message may be needed.
        const auto damaged = [name = std::wstring(element.Name()), id = element.IntAttribute(L"Id")] {
            return L"The \"" + name + L"\" element of \"Id\" " + std::to_wstring(id) + L" holds a damaged value.";
        };
        Explained([&] { ItemOf(*entry)->LoadFromXml(ElementReader(std::move(element))); }, damaged);
        document.Items().RegisterItem(std::move(entry->unlisted));
    }
}

// Makes the item at the first request, from a reference or from its own turn in ReadItems. If item
// 0 refers to item 3, item 3 is made empty at that point and loaded later into the same object.
CChartObject* XmlTables::ItemOf(ItemEntry& entry)
{
    // The flag is set before the item is created and is tested instead of the pointer, so an entry
    // never makes a second item. The result can therefore be null.
    if (!std::exchange(entry.made, true))
    {
        entry.unlisted = CreateItemToLoad(document, entry.type);
        entry.item = entry.unlisted.get();
    }
    return entry.item.Get();
}

// Goes by the id alone; the class and version that WriteItemRef adds are not looked at. The ids
// are known only once ReadItems has collected them.
CChartObject* XmlTables::ReadItemRef(const ElementReader& reference)
{
    const auto found = itemsById.find(reference.IntAttribute(L"Id"));
    return found == itemsById.end() ? nullptr : ItemOf(found->second);
}

void XmlTables::RestoreZOrder()
{
    // The map is sorted by id, so the placements come out in ascending order without a sort.
    std::vector<ItemLists::Placement> placements;
    for (const auto& [id, entry] : itemsById)
        if (entry.item)
            placements.push_back({entry.item.Get(), id});

    // Without gaps in the ids, one pass gives the same order as moving the items one by one.
    ItemLists& items = document.Items();
    // The ids are distinct and ascending, so checking both ends is enough. With 0, 1, 2 the last
    // is 3 - 1 and one pass does it; with 0, 2, 5 the last is not 2, and the items are moved
    // singly.
    if (!placements.empty() && placements.front().index == 0 && placements.back().index == std::ssize(placements) - 1)
        return items.Place(std::move(placements));
    for (const auto& [item, id] : placements)
        items.SetItemZIndex(*item, id);
}
