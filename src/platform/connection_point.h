// Both ends of an outgoing interface: the point that keeps an object's sinks, and a sink's connection to such a point.
#pragma once

#include "platform/com_ptr.h"

#include <vector>

// A member of the object that is its container, whose reference count it shares. A cookie is the number of a slot,
// counted from 1; slots never move, and emptied ones are used again.
class ConnectionPoint final : public IConnectionPoint
{
public:
    ConnectionPoint(IConnectionPointContainer& container, REFIID iid) : container(container), sinkIid(iid) {}

    REFIID SinkIid() const { return sinkIid; }
    bool HasSinks() const;

    // Calls `visit(Sink&)` for each sink, in slot order. A sink may connect and disconnect sinks, itself included, and
    // may release the container, which then lives until the last sink has been called.
    template <class Sink, class Visit>
    void ForEachSink(Visit&& visit)
    {
        if (!HasSinks())
            return;
        const ComPtr<IConnectionPointContainer> keepAlive(&container);
        for (size_t slot = 0, count = slots.size(); slot < count; ++slot)
            if (const ComPtr<IUnknown> sink = slots[slot])
                visit(static_cast<Sink&>(*sink));
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** out) override;

private:
    size_t FreeSlot();

    IConnectionPointContainer& container;
    IID sinkIid;
    std::vector<ComPtr<IUnknown>> slots;
};

// Keeps a sink advised, and its source alive, for as long as it exists. It is empty when the source refused.
class Connection
{
public:
    Connection() = default;
    Connection(IUnknown* source, REFIID iid, IUnknown* sink);
    Connection(Connection&&) = default;
    Connection& operator=(Connection other) noexcept;
    ~Connection();

    explicit operator bool() const { return point.Get() != nullptr; }

private:
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
};
