/*
 * Keeps an object's event sinks in a slot table and ties one sink to one source for the lifetime
 * of a Connection. Advise stores a sink and hands out slot number plus one as cookie, which
 * Unadvise turns back into the slot. Connection makes both calls, the second in its destructor.
 */
#include "platform/connection_point.h"

#include "platform/enumerator.h"

#include <algorithm>

namespace
{
constexpr size_t kFirstSlots = 4;

struct ConnectedSink
{
    ComPtr<IUnknown> sink;
    DWORD cookie;
};
}  // namespace

bool ConnectionPoint::HasSinks() const
{
    return std::ranges::any_of(slots, [](const auto& sink) { return sink.Get() != nullptr; });
}

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = iid == IID_IUnknown || iid == IID_IConnectionPoint ? this : nullptr;
    if (!*out)
        return E_NOINTERFACE;
    // Counts on the container, since the point has no count of its own.
    AddRef();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = sinkIid;
    return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    return Return(out, ComPtr<IConnectionPointContainer>(&container));
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    ComPtr<IUnknown> typedSink;
    // Keeping the answer for sinkIid, not the pointer passed in, is what lets ForEachSink cast it
    // statically.
    if (FAILED(sink->QueryInterface(sinkIid, &typedSink)) || !typedSink)
        return CONNECT_E_CANNOTCONNECT;

    size_t slot = 0;
    if (FAILED(Guard([&] { slot = FreeSlot(); })))
        return CONNECT_E_ADVISELIMIT;
    slots[slot] = std::move(typedSink);
    *cookie = static_cast<DWORD>(slot + 1);
    return S_OK;
}

size_t ConnectionPoint::FreeSlot()
{
    // With no gap, the search yields the size: an empty table grows to 4 slots and gives slot 0;
    // four full slots give slot 4 and grow to 8.
    const size_t slot = std::ranges::find(slots, nullptr, &ComPtr<IUnknown>::Get) - slots.begin();
    if (slot == slots.size())
        slots.resize(std::max(kFirstSlots, 2 * slot));
    return slot;
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie)
{
    if (cookie == 0 || cookie > slots.size() || !slots[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    // Erasing the element would shift later slots and invalidate their cookies.
    slots[cookie - 1].Reset();
    return S_OK;
}

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** out)
{
    return Guard([&] {
        std::vector<ConnectedSink> connected;
        for (DWORD slot = 0; slot < slots.size(); ++slot)
            if (slots[slot])
                connected.push_back({slots[slot], slot + 1});
        return ReturnEnumerator(out, std::move(connected), [](const ConnectedSink& entry) {
            // Detaching a copy gives the caller its own reference, while the entry keeps its one.
            return CONNECTDATA{ComPtr(entry.sink).Detach(), entry.cookie};
        });
    });
}

Connection::Connection(IUnknown* source, REFIID iid, IUnknown* sink)
{
    const auto container = Query<IConnectionPointContainer>(source);
    // After a refused Advise the point is dropped, so the destructor does not disconnect a cookie
    // it never received.
    if (container && SUCCEEDED(container->FindConnectionPoint(iid, &point)) && FAILED(point->Advise(sink, &cookie)))
        point.Reset();
}

Connection& Connection::operator=(Connection other) noexcept
{
    // The previous connection moves into the parameter, whose destructor disconnects it.
    point.Swap(other.point);
    std::swap(cookie, other.cookie);
    return *this;
}

Connection::~Connection()
{
    if (point)
        point->Unadvise(cookie);
}
