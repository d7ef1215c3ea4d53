/*
 * Gives items numbers while a record is written, and turns the numbers back into pointers after
 * reading. An item's number is stamped on the item together with the table's round, so no lookup
 * is needed. References met while reading are only collected, since their targets may come later;
 * ResolveReferences must therefore run after the loading.
 */
#include "model/object_id_table.h"

#include "model/chart_object.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <utility>

uint64_t ObjectIdTable::NewRound()
{
    static std::atomic<uint64_t> rounds;
    return ++rounds;
}

// A stamp from another round counts as none. Null draws a number from the same counter when first
// needed and keeps it.
ULONG ObjectIdTable::GetId(const CChartObject* item)
{
    if (!item)
        return nullId ? nullId : nullId = ++handedOut;
    if (item->idStamp.round != round)
        item->idStamp = {round, ++handedOut};
    return item->idStamp.id;
}

void ObjectIdTable::AddReference(ISaveLoad& waiter, ULONG id, long field)
{
    if (!waiter.waiting)
        waiter.waiting = std::make_shared<ISaveLoad*>(&waiter);
    references.push_back({id, waiter.waiting, field});
}

void ObjectIdTable::TransferId(RecordArchive& record, CChartObject& item)
{
    // The number is read from the record in either case, but registered only when serials are not
    // in use.
    if (!record.IsReading())
        record(GetId(&item));
    else if (const auto id = record.Exchange<ULONG>(0); !record.UseSerials())
        RegisterObject(id, &item);
}

void ObjectIdTable::ResolveReferences(const RecordContext& context,
                                      const std::function<CChartObject*(long)>& findBySerial)
{
    // Both lists are emptied first, so that what a waiter adds while it resolves does not disturb
    // the loop.
    auto waiting = std::exchange(references, {});
    auto items = std::exchange(loaded, {});
    std::ranges::stable_sort(items, {}, &Loaded::id);
    const auto find = [&](ULONG id) -> CChartObject* {
        if (findBySerial)
            return findBySerial(id);
        // Of items with equal numbers the last one registered wins: in 3, 5, 5, 8, looking for 5
        // finds the second 5, and looking for 4 lands on 3 and gives null.
        const auto after = std::ranges::upper_bound(items, id, {}, &Loaded::id);
        return after == items.begin() || std::prev(after)->id != id ? nullptr : std::prev(after)->item;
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
