/*
 * Ends tracked objects and counts the endings, so that weak references turn null at once while a
 * pinned object's memory waits for its last Pin.
 */
#include "model/item_ref.h"

#include <atomic>

namespace
{
std::atomic<size_t> endedObjects;
}

size_t EndedObjectCount() { return endedObjects; }

Trackable::~Trackable()
{
    life->alive = false;
    ++endedObjects;
}

void Discard(std::unique_ptr<Trackable> object) noexcept
{
    if (!object)
        return;
    Trackable::Life& life = *object->life;
    // Cleared before Unhook, so that weak references are already null while it runs.
    life.alive = false;
    ++endedObjects;
    object->Unhook();
    if (life.pins > 0)
        life.remains = std::move(object);
}

Pin::~Pin()
{
    if (--life->pins == 0)
        life->remains.reset();
}
