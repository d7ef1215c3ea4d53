// The owning interface pointer, and the two things done with it all the time.
// It is our own because the Attach of MinGW-w64's ComPtr adds a reference.
#pragma once

#include "platform/win32.h"

#include <concepts>
#include <cstddef>
#include <utility>

template <class T>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* object) : object(object)
    {
        if (object)
            object->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr(other.object) {}
    ComPtr(ComPtr&& other) noexcept : object(other.Detach()) {}

    template <class U>
    requires std::convertible_to<U*, T*> ComPtr(ComPtr<U> other) : object(other.Detach()) {}

    // The old object is released last, so whatever its release sets off sees the new value.
    ComPtr& operator=(ComPtr other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~ComPtr() { Reset(); }

    T* Get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }
    bool operator==(const ComPtr&) const = default;

    void Swap(ComPtr& other) noexcept { std::swap(object, other.object); }
    T* Detach() { return std::exchange(object, nullptr); }

    // Takes over a reference without adding one.
    void Attach(T* reference)
    {
        if (T* old = std::exchange(object, reference))
            old->Release();
    }
    void Reset() { Attach(nullptr); }

    // What `&pointer` gives: the emptied holder as an out parameter, typed or not.
    struct OutParameter
    {
        T** address;
        operator T**() const { return address; }
        operator void**() const { return reinterpret_cast<void**>(address); }
    };

    OutParameter operator&()
    {
        Reset();
        return {&object};
    }

private:
    T* object = nullptr;
};

// Null when `object` is null or lacks the interface.
template <class Interface, class T>
ComPtr<Interface> Query(T* object)
{
    void* answer = nullptr;
    ComPtr<Interface> result;
    if (object && SUCCEEDED(object->QueryInterface(__uuidof(Interface), &answer)))
        result.Attach(static_cast<Interface*>(answer));
    return result;
}

template <class Interface, class T>
ComPtr<Interface> Query(const ComPtr<T>& object)
{
    return Query<Interface>(object.Get());
}

// Hands a reference, or null, to the caller of a COM method.
template <class Interface, class T>
HRESULT Return(Interface** out, ComPtr<T> object)
{
    if (!out)
        return E_POINTER;
    *out = object.Detach();
    return S_OK;
}
