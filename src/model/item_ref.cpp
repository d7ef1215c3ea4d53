#include "model/item_ref.h"

Trackable::~Trackable() { life->alive = false; }

void Discard(std::unique_ptr<Trackable> object) noexcept
{
    if (!object)
        return;
    Trackable::Life& life = *object->life;
    life.alive = false;
    object->Unhook();
    if (life.pins > 0)
        life.remains = std::move(object);
}

Pin::~Pin()
{
    if (--life->pins == 0)
        life->remains.reset();
}
