// The numbers by which records refer to items. While saving, the table hands them out; while loading, it collects who
// was loaded under which number and who waits for one. It owns nothing.
#pragma once

#include "model/record.h"

#include <functional>
#include <unordered_map>
#include <vector>

class ObjectIdTable
{
public:
    void Clear() { *this = {}; }

    // Numbers start at 1 and are not used twice. Null gets a number like any item.
    ULONG GetId(const CChartObject* item);

    void RegisterObject(ULONG id, CChartObject* item) { loaded[id] = item; }

    // `field` comes back in the waiter's ResolveReferences.
    void AddReference(ISaveLoad& waiter, ULONG id, long field);

    // An item's own number in its record: written, or read and registered.
    void TransferId(RecordArchive& record, CChartObject& item);

    // Serves the waiting references by ascending number, then by arrival, and forgets all that was loaded. With
    // `findBySerial` the numbers are the serial numbers of live items, as in undo records.
    void ResolveReferences(const RecordContext& context, const std::function<CChartObject*(long)>& findBySerial = {});

private:
    struct Reference
    {
        ULONG id;
        std::weak_ptr<ISaveLoad*> waiter;
        long field;
    };

    std::unordered_map<const CChartObject*, ULONG> ids;
    std::unordered_map<ULONG, CChartObject*> loaded;
    std::vector<Reference> references;  // in order of arrival
};
