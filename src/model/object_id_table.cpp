#include "model/object_id_table.h"

ULONG ObjectIdTable::GetId(const CChartObject* item)
{
    return ids.try_emplace(item, static_cast<ULONG>(ids.size() + 1)).first->second;
}

void ObjectIdTable::AddReference(ISaveLoad& waiter, ULONG id, long field)
{
    if (!waiter.waiting)
        waiter.waiting = std::make_shared<ISaveLoad*>(&waiter);
    entries[id].references.push_back({waiter.waiting, field});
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
    for (const auto& [id, entry] : std::exchange(entries, {}))
        for (const Reference& reference : entry.references)
        {
            // The lock must not outlast this line, or the waiter could not withdraw its other references.
            ISaveLoad* waiter = reference.waiter.expired() ? nullptr : *reference.waiter.lock();
            if (waiter)
                waiter->ResolveReferences(reference.field, findBySerial ? findBySerial(id) : entry.item, context);
        }
}
