// A sink of the diagram's events that writes them down, and can veto them or run a test's code inside them.
#pragma once

#include "diagrex_idl.h"
#include "platform/com_object.h"
#include "platform/variant.h"

#include <functional>
#include <map>
#include <ostream>
#include <vector>

using EventIds = std::vector<EventId>;
void PrintTo(EventId id, std::ostream* out);

struct Event
{
    EventId id;
    // In declaration order. By-reference arguments are there only while the event runs; later they are empty.
    std::vector<Variant> arguments;

    long Number(size_t index) const;
    std::wstring Text(size_t index) const;
    HDC DC(size_t index) const { return static_cast<HDC>(arguments.at(index).byref); }

    template <class Interface = IDispatch>
    ComPtr<Interface> Object(size_t index = 0) const
    {
        return Query<Interface>(arguments.at(index).punkVal);
    }

    // Writes the event's last by-reference argument: a request's answer, a drop effect, a handle index.
    void Answer(long value) const;
};

class EventRecorder : public ComObject<IDispatch>
{
public:
    // Replaces what runs inside an event; null removes it.
    void On(EventId id, std::function<void(const Event&)> action) { actions[id] = std::move(action); }
    void OnEvery(std::function<void(const Event&)> action) { everyAction = std::move(action); }
    void Veto(EventId id);

    // Forgets the events so far, and lets go of their objects.
    void Clear() { events.clear(); }
    // Answers the events so far, or only some kinds of them, and forgets all.
    EventIds Take(const EventIds& only = {});

    const std::vector<Event>& All() const { return events; }
    int Count(EventId id) const;
    const Event& Last(EventId id) const;  // throws when there is none
    // The z-index of the item that each event of that kind so far carried first, in order; -1 for none or one gone.
    std::vector<long> ZIndices(EventId id) const;

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override;

private:
    void* FindInterface(REFIID iid) override;

    std::vector<Event> events;
    std::map<EventId, std::function<void(const Event&)>> actions;
    std::function<void(const Event&)> everyAction;
};
