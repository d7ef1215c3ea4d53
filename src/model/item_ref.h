// Any event can delete any item or group. Code that goes on after an event holds a weak reference, which turns null
// when its target leaves the diagram:
//
//     for (const ItemRef& item : Snapshot(list))
//         if (item)  // an earlier sink may have deleted it
//             events.FireObjectModified(*item, handle);
//
// An object whose own member function raises events holds a Pin, so that `this` stays readable to the end.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

class CChartObject;
class CGroup;

// The base of everything that weak references can point to.
class Trackable
{
public:
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable();

    // False for a discarded object whose memory a Pin still holds.
    bool IsAlive() const { return life->alive; }

protected:
    Trackable() = default;
    Trackable(const Trackable&) {}

    // Takes the object out of everything that points to it. It raises no event.
    virtual void Unhook() noexcept {}

private:
    template <class>
    friend class WeakRef;
    friend class Pin;
    friend void Discard(std::unique_ptr<Trackable> object) noexcept;

    struct Life
    {
        bool alive = true;
        int pins = 0;
        std::unique_ptr<Trackable> remains;
    };

    std::shared_ptr<Life> life = std::make_shared<Life>();
};

// Ends an object silently: it is unhooked, its weak references turn null, and it is freed as soon as no Pin holds it.
// Whatever a sink or an operation may have seen ends this way, not by dropping its pointer. Null is ignored.
void Discard(std::unique_ptr<Trackable> object) noexcept;

// Changes whenever any object ends. While it stays the same, no weak reference has turned null.
size_t EndedObjectCount();

// Postpones the freeing of an object, though not its deletion, until the scope ends. False once it is deleted.
class [[nodiscard]] Pin
{
public:
    explicit Pin(const Trackable& object) : life(object.life) { ++life->pins; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
    ~Pin();

    explicit operator bool() const { return life->alive; }

private:
    std::shared_ptr<Trackable::Life> life;
};

template <class T>
class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(T* object) : target(object), life(object ? static_cast<const Trackable*>(object)->life : nullptr) {}
    WeakRef(T& object) : WeakRef(&object) {}

    template <class U>
    requires std::convertible_to<U*, T*> WeakRef(const WeakRef<U>& other) : WeakRef(other.Get()) {}

    T* Get() const { return life && life->alive ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* target = nullptr;
    std::shared_ptr<const Trackable::Life> life;
};

using ItemRef = WeakRef<CChartObject>;
using GroupRef = WeakRef<CGroup>;

// Weak references to what a list of pointers holds now, for a walk that may change the list.
template <class List>
auto Snapshot(const List& objects)
{
    return std::vector<WeakRef<std::remove_pointer_t<typename List::value_type>>>(objects.begin(), objects.end());
}
