#include "model/object_id_table.h"

#include <algorithm>
#include <utility>

ULONG ObjectIdTable::GetId(const CChartObject* item)
{
    return ids.try_emplace(item, static_cast<ULONG>(ids.size() + 1)).first->second;
}

void ObjectIdTable::AddReference(ISaveLoad& waiter, ULONG id, long field)
{
    if (!waiter.waiting)
        waiter.waiting = std::make_shared<ISaveLoad*>(&waiter);
    references.push_back({id, waiter.waiting, field});
}

void ObjectIdTable::TransferId(RecordArchive& record, CChartObject& item)
{
    if (!record.IsReading())
        record(GetId(&item));
    else if (const auto id = record.Exchange<ULONG>(0); !record.UseSerials())
        RegisterObject(id, &item);
}

void ObjectIdTable::ResolveReferences(const RecordContext& context,
                                      const std::function<CChartObject*(long)>& findBySerial)
{
    auto waiting = std::exchange(references, {});
    const auto items = std::exchange(loaded, {});
    const auto find = [&](ULONG id) -> CChartObject* {
        if (findBySerial)
            return findBySerial(id);
        const auto found = items.find(id);
        return found == items.end() ? nullptr : found->second;
    };
    std::ranges::stable_sort(waiting, {}, &Reference::id);
    for (const Reference& reference : waiting)
    {
        // The lock must not outlast this line, or the waiter could not withdraw its other references.
        ISaveLoad* waiter = reference.waiter.expired() ? nullptr : *reference.waiter.lock();
        if (waiter)
            waiter->ResolveReferences(reference.field, find(reference.id), context);
    }
}
