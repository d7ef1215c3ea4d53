// The numbers by which records refer to items. While saving, the table hands them out; while loading, it collects who
// was loaded under which number and who waits for one. It owns nothing.
#pragma once

#include "storage/record.h"

#include <functional>
#include <vector>

// Where an item was numbered last: the table's round and the number. Each table clears to a round of its own, so an old
// stamp never counts again.
struct ObjectIdStamp
{
    uint64_t round = 0;
    ULONG id = 0;
};

class ObjectIdTable
{
public:
    void Clear() { *this = {}; }

    // Numbers start at 1 and are not used twice. Null gets a number like any item. The number is kept in the item, so
    // that numbering tens of thousands takes no memory: only the table of the item's own document may number it.
    ULONG GetId(const CChartObject* item);

    // Of two items under one number, the later holds.
    void RegisterObject(ULONG id, CChartObject* item) { loaded.push_back({id, item}); }

    // `field` comes back in the waiter's ResolveReferences.
    void AddReference(ISaveLoad& waiter, ULONG id, long field);

    // An item's own number in its record: written, or read and registered.
    void TransferId(RecordArchive& record, CChartObject& item);

    // Serves the waiting references by ascending number, then by arrival, and forgets all that was loaded. With
    // `findBySerial` the numbers are the serial numbers of live items, as in undo records.
    void ResolveReferences(const RecordContext& context, const std::function<CChartObject*(long)>& findBySerial = {});

private:
    static uint64_t NewRound();

    struct Reference
    {
        ULONG id;
        std::weak_ptr<ISaveLoad*> waiter;
        long field;
    };

    struct Loaded
    {
        ULONG id;
        CChartObject* item;
    };

    uint64_t round = NewRound();
    ULONG handedOut = 0;
    ULONG nullId = 0;
    std::vector<Loaded> loaded;         // in order of arrival
    std::vector<Reference> references;  // in order of arrival
};
