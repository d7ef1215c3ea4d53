// Reference-counted COM objects. A class derives from ComObject<its interfaces...>, and is made by MakeCom or by its
// class factory. Every reference holds the module lock, and any object can be aggregated.
//
//     class CTreeLayout : public ComObject<Dual<ITreeLayout>, ObjectSafety> { ... };
#pragma once

#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/module.h"

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>

// The count and the identity of an object, whatever its interfaces.
class ComIdentity
{
public:
    ComIdentity(const ComIdentity&) = delete;
    ComIdentity& operator=(const ComIdentity&) = delete;

    // From now on the object's interfaces answer for `outerObject`, and only InnerUnknown counts references.
    void Aggregate(IUnknown* outerObject) { controlling = outerObject; }
    IUnknown* InnerUnknown() { return &inner; }
    IUnknown* ControllingUnknown() const { return controlling; }

    // The object of this module behind any of its interfaces; null for null and for everybody else's objects.
    static ComIdentity* Of(IUnknown* object);

protected:
    // A new object has one reference, so its constructor may lend it out.
    ComIdentity();
    virtual ~ComIdentity();

    // The interface, without a reference, or null.
    virtual void* FindInterface(REFIID iid) = 0;

    // Runs after the last release, while the object is still whole.
    virtual void FinalRelease() noexcept {}

private:
    struct Inner final : IUnknown
    {
        explicit Inner(ComIdentity* object) : object(object) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
        STDMETHODIMP_(ULONG) AddRef() override;
        STDMETHODIMP_(ULONG) Release() override;

        ComIdentity* object;
    };

    Inner inner{this};
    IUnknown* controlling = &inner;
    std::atomic<ULONG> references = 1;
};

namespace detail
{
template <class Interface, class T>
void* CastIfInherited(T* object, REFIID iid)
{
    if constexpr (std::is_base_of_v<Interface, T>)
        if (iid == __uuidof(Interface))
            return static_cast<Interface*>(object);
    return nullptr;
}

template <class... Interfaces, class T>
void* CastToFirst(T* object, REFIID iid)
{
    void* found = nullptr;
    ((found = CastIfInherited<Interfaces>(object, iid)) || ...);
    return found;
}

template <class Base>
void* CastBase(Base* base, REFIID iid)
{
    if constexpr (requires { base->CastInterface(iid); })
        return base->CastInterface(iid);
    else
        return CastToFirst<Base, IDispatch, IPersist, ISequentialStream, IViewObject, IViewObject2, IOleWindow,
                           IOleInPlaceObject, IOleInPlaceUIWindow, IOleInPlaceSite, IOleInPlaceSiteEx,
                           IProvideClassInfo>(base, iid);
}
}  // namespace detail

// The first of `Bases` of `object` that is, or derives from, the interface `iid`; else null. A base that is not itself
// an interface but implements some says which in a public `void* CastInterface(REFIID)`, usually by calling this.
template <class... Bases, class T>
void* CastToBases(T* object, REFIID iid)
{
    void* found = nullptr;
    ((found = detail::CastBase<Bases>(object, iid)) || ...);
    return found;
}

template <class... Bases>
class ComObject : public Bases..., public ComIdentity
{
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) final { return ControllingUnknown()->QueryInterface(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() final { return ControllingUnknown()->AddRef(); }
    STDMETHODIMP_(ULONG) Release() final { return ControllingUnknown()->Release(); }

protected:
    using ComBase = ComObject;

    // The arguments go to the first base.
    ComObject() = default;
    template <class First, class... Rest>
    explicit ComObject(First&& first, Rest&&... rest)
        : std::tuple_element_t<0, std::tuple<Bases...>>(std::forward<First>(first), std::forward<Rest>(rest)...)
    {}

    void* FindInterface(REFIID iid) override { return CastToBases<Bases...>(this, iid); }
};

template <class T, class... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments)
{
    ComPtr<T> object;
    object.Attach(new T(std::forward<Arguments>(arguments)...));
    return object;
}

// The T behind a pointer that a host passed in, or null. It lives as long as the host's reference.
template <class T>
T* Unwrap(IUnknown* object)
{
    return dynamic_cast<T*>(ComIdentity::Of(object));
}

// A reference that the module holds on one of its own objects (in a process-wide table, or from an object in such a
// table). It keeps the object alive but does not hold the module lock, or the module could never be unloaded.
template <class T>
class ModuleRef
{
public:
    ModuleRef() = default;
    ModuleRef(ComPtr<T> reference) : object(std::move(reference))
    {
        if (object)
            UnlockModule();
    }
    ModuleRef(const ModuleRef& other) : ModuleRef(other.object) {}
    ModuleRef& operator=(ModuleRef other) noexcept
    {
        object.Swap(other.object);
        return *this;
    }
    ~ModuleRef()
    {
        if (object)
            LockModule();
    }

    T* Get() const { return object.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ComPtr<T> object;
};
