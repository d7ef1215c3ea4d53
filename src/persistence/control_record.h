// The control block of the binary document, from its format version on: the control's settings, and between them the
// records of all items and groups.
#pragma once

#include "model/item_lists.h"
#include "model/item_types.h"
#include "storage/record.h"

class IDocument;
class IStoredControl;
struct Settings;

// Reading expects an empty diagram. The items join it only once the whole block is read and they can find each other,
// so a sink of ShapeNotDefined never meets half an item, and damaged data adds none.
class ControlRecord final : public ISaveLoad
{
public:
    explicit ControlRecord(IStoredControl& control);
    ~ControlRecord();

    void Transfer(RecordArchive& record) override;
    void ResolveReferences(long field, CChartObject* activeItem, const RecordContext&) override;

    // What was read, without the items that sinks made meanwhile.
    ItemsByKind loaded;

private:
    void TransferHead(RecordArchive& record);
    void TransferFirstSettings(RecordArchive& record);
    void TransferVersion2(RecordArchive& record);
    void TransferVersions3To15(RecordArchive& record);
    void TransferVersionsFrom17(RecordArchive& record);
    void TransferDefaultShape(RecordArchive& record);
    void TransferGroups(RecordArchive& record);

    template <class Item>
    void TransferItems(RecordArchive& record, const std::vector<Item*>& listed, size_t count, ItemType type);

    void AddLoadedItems(const RecordContext& context);

    IStoredControl& control;
    IDocument& document;
    Settings& settings;
    ItemLists& items;

    // These two are not among the settings, which a failed load puts back, so they reach the control last.
    SIZEL extent;
    long UndoDepth;

    ULONG ZOrderCount = 0;
    std::vector<std::unique_ptr<CChartObject>> loadedItems;
    std::vector<std::unique_ptr<CGroup>> loadedGroups;
};
