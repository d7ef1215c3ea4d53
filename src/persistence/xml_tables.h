// The tables of one native XML document: its brushes and images, which stand under "Resources", and its items by id.
#pragma once

#include "model/item_ref.h"
#include "model/item_types.h"
#include "model/xml_context.h"
#include "model/xml_element.h"

#include <map>
#include <unordered_map>

class IDocument;

class XmlTables final : public XmlContext
{
public:
    explicit XmlTables(IDocument& document);
    XmlTables(const XmlTables&) = delete;
    ~XmlTables();

    // Saving. An item's id is the z-index that it had when NumberItems ran, whatever sinks do to the diagram later.
    void NumberItems();
    void WriteItemElement(const ElementWriter& parent, std::wstring_view name, CChartObject& item);
    void WriteResources(const ElementWriter& resources) const;  // last, when the tables are full

    long BrushIndex(const XmlBrush& brush) override;
    long ImageIndex(IPicture& picture) override;
    void WriteItemRef(const ElementWriter& reference, const CChartObject& item) override;

    // Loading
    void ReadResources(const ElementReader& resources);
    // Loads the items and lists them on top. An element of an unknown class, or with an id that is taken, is skipped.
    void ReadItems(std::vector<ElementReader> elements);
    void RestoreZOrder();

    std::optional<XmlBrush> FindBrush(long index) const override;
    ComPtr<IPicture> FindImage(long index) const override;
    // Null for an id that no element defines.
    CChartObject* ReadItemRef(const ElementReader& reference) override;

private:
    // An item is made when it is first asked for, and waits here until its element has been read.
    struct ItemEntry
    {
        ItemType type;
        bool made = false;
        std::unique_ptr<CChartObject> unlisted{};
        ItemRef item{};
    };

    long IdOf(const CChartObject& item) const;
    CChartObject* ItemOf(ItemEntry& entry);

    IDocument& document;
    std::map<long, XmlBrush> brushesByIndex;
    std::map<long, ComPtr<IPicture>> imagesByIndex;
    std::map<long, ItemEntry> itemsById;

    std::unordered_map<std::wstring, long> brushIndexes;
    std::unordered_map<IPicture*, long> imageIndexes;
    std::unordered_map<uint32_t, long> idsBySerialNumber;
};
