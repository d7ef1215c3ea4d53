// The base of the five wrappers. A wrapper has no state but a weak reference to its item or group: every member works
// on that directly, and fails with kDetached once it is gone.
#pragma once

#include "automation/change_notice.h"
#include "automation/results.h"
#include "automation/values.h"
#include "automation/wrappers.h"
#include "model/document.h"
#include "platform/dispatch.h"

#include <functional>

struct WrapperBinding
{
    // What any wrapper of this module is bound to; null for other objects and for a detached wrapper.
    static Trackable* TargetOf(IUnknown* object);

    WeakRef<Trackable> binding;
};

// Keeps the wrapper, the control and the item's memory through a call, whatever the sinks of its events do.
class [[nodiscard]] CallScope
{
public:
    CallScope(IUnknown* wrapper, IDocument& document, const Trackable& target);
    ~CallScope();

private:
    ComPtr<IUnknown> wrapper;
    ComPtr<IUnknown> control;
    Pin pin;
};

template <class Target>
class Wrapper : public ComObject<Dual<typename InterfacesOf<Target>::Wrapper>>, public WrapperBinding
{
public:
    explicit Wrapper(Target& target) : WrapperBinding{target} {}

protected:
    // Runs `body(target)`, which answers an HRESULT or nothing.
    template <class Body>
    HRESULT Call(Body body) noexcept
    {
        auto* const target = static_cast<Target*>(binding.Get());
        if (!target)
            return kDetached;
        const CallScope scope(this->ControllingUnknown(), target->document, *target);
        return Guard([&] { return std::invoke(body, *target); });
    }

    // A call with a result, which is empty unless the body writes it.
    template <class Out, class Body>
    HRESULT Answer(Out* out, Body body, HRESULT whenNull = E_POINTER) noexcept
    {
        if (!out)
            return binding ? whenNull : kDetached;
        *out = {};
        return Call(body);
    }

    // `getter` is a field, a member function or a lambda.
    template <class Out, class Getter>
    HRESULT Get(Out* out, Getter getter, HRESULT whenNull = E_POINTER) noexcept
    {
        const auto body = [&](Target& target) { return Return(out, std::invoke(getter, target)); };
        return Answer(out, body, whenNull);
    }

    // A call that notifies afterwards. A body that refuses its arguments throws, and then nobody is notified.
    template <class Body>
    HRESULT Change(Notify notify, Body body) noexcept
    {
        return Call([&](Target& target) {
            const ChangeNotice notice(target, notify);
            const HRESULT result = Guard([&] { return std::invoke(body, target); });
            if (SUCCEEDED(result))
                notice.Send();
            return result;
        });
    }

    // `setter` is a field or a member function.
    template <class Setter, class Value>
    HRESULT Put(Setter setter, Value value, Notify notify) noexcept
    {
        return Change(notify, [&](Target& target) { Store(target, setter, value); });
    }

    // These do nothing at all for the value that the item already has.
    template <class Getter, class Setter, class Value>
    HRESULT PutIfChanged(Getter getter, Setter setter, Value value, Notify notify) noexcept
    {
        return Call([&](Target& target) {
            const auto current = std::invoke(getter, target);
            return current == FromHost<decltype(current)>(value) ? S_OK : Put(setter, value, notify);
        });
    }

    template <class Field, class Value>
    HRESULT PutIfChanged(Field field, Value value, Notify notify) noexcept
    {
        return PutIfChanged(field, field, value, notify);
    }

    HRESULT GetAddress(ULONG_PTR* out) noexcept
    {
        return Get(out, [](Target& target) { return reinterpret_cast<ULONG_PTR>(&target); });
    }

private:
    template <class Field, class Owner, class Value>
    static void Store(Target& target, Field Owner::*field, Value value)
    {
        target.*field = FromHost<Field>(value);
    }

    template <class Argument, class Owner, class Value>
    static void Store(Target& target, void (Owner::*setter)(Argument), Value value)
    {
        (target.*setter)(FromHost<Argument>(value));
    }
};

// Each is defined beside its wrapper class.
ComPtr<IDispatch> MakeBoxWrapper(CBox& box);
ComPtr<IDispatch> MakeTableWrapper(CTable& table);
ComPtr<IDispatch> MakeArrowWrapper(CArrow& arrow);
ComPtr<IDispatch> MakeLineWrapper(DecorationLine& line);
