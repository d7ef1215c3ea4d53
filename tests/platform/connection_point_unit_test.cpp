/*
 * Tests a connection point that is a member of its source object and calls the connected sinks one
 * after another. Each sink runs a function given by the test, which may change the connections or
 * drop the source in the middle of a raise. The fixture owns the source, and each test starts with
 * a new one, so cookies count from 1.
 */
#include "platform/connection_point.h"

#include "platform/com_object.h"

#include <gtest/gtest.h>

namespace
{
struct Source : ComObject<IConnectionPointContainer>
{
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID, IConnectionPoint** out) override
    {
        return Return(out, ComPtr<IConnectionPoint>(&point));
    }
    void Raise()
    {
        point.ForEachSink<IPropertyNotifySink>([](IPropertyNotifySink& sink) { sink.OnChanged(0); });
    }

    ConnectionPoint point{*this, IID_IPropertyNotifySink};
};

struct Sink : ComObject<IPropertyNotifySink>
{
    explicit Sink(std::function<void()> action = [] {}) : action(std::move(action)) {}
    STDMETHODIMP OnChanged(DISPID) override { return Guard(action); }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

    std::function<void()> action;
};

class ConnectionPoints : public testing::Test
{
protected:
    DWORD Advise(std::function<void()> action = [] {})
    {
        DWORD cookie = 0;
        EXPECT_EQ(source->point.Advise(MakeCom<Sink>(std::move(action)).Get(), &cookie), S_OK);
        return cookie;
    }

    ComPtr<Source> source = MakeCom<Source>();
    std::string calls;
};
}  // namespace

TEST_F(ConnectionPoints, CookiesAreSlotsThatAreUsedAgain)
{
    for (DWORD expected = 1; expected <= 5; ++expected)
        EXPECT_EQ(Advise(), expected);
    EXPECT_EQ(source->point.Unadvise(2), S_OK);
    // Cookie 0 is never given out, 2 has just been freed, and 6 and 9 lie past the five slots in
    // use.
    for (const DWORD cookie : {0, 2, 6, 9})
        EXPECT_EQ(source->point.Unadvise(cookie), CONNECT_E_NOCONNECTION) << cookie;
    EXPECT_EQ(Advise(), 2u);

    DWORD cookie = 7;
    // The source is no IPropertyNotifySink, so it is refused, and the 7 in the cookie must be
    // overwritten with 0.
    EXPECT_EQ(source->point.Advise(source.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
}

TEST_F(ConnectionPoints, SinksMayConnectDisconnectAndReleaseTheSourceDuringARaise)
{
    Advise([&] {
        calls += 'a';
        source->point.Unadvise(1);
        source->point.Unadvise(2);
        for (const char name : {'1', '2', '4', '5'})  // named for the slots they get; the fifth is new to this raise
            Advise([&, name] { calls += name; });
    });
    Advise([&] { calls += 'b'; });
    Advise([&] {
        calls += 'c';
        source.Reset();
    });
    // The raise starts with a, b and c in slots 1 to 3. Sink a frees its own slot while it runs
    // and refills slot 1, which has had its turn, and slot 2, so '2' is called in place of b. Sink
    // c then drops the fixture's reference to the source, yet slot 4 is still reached.
    source->Raise();
    EXPECT_EQ(calls, "a2c4");
}

TEST_F(ConnectionPoints, EnumeratesASnapshotOfTheConnections)
{
    const Connection first(source.Get(), IID_IPropertyNotifySink, MakeCom<Sink>().Get());
    const DWORD gone = Advise();
    Advise();
    source->point.Unadvise(gone);
    ComPtr<IEnumConnections> all, clone;
    // The snapshot holds cookies 1 and 3, and the Unadvise that follows must not take 3 out of it.
    ASSERT_EQ(source->point.EnumConnections(&all), S_OK);
    source->point.Unadvise(3);

    EXPECT_EQ(all->Skip(1), S_OK);
    ASSERT_EQ(all->Clone(&clone), S_OK);
    CONNECTDATA entries[2]{};
    ULONG fetched = 0;
    EXPECT_EQ(clone->Next(2, entries, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    ComPtr<IUnknown> handedOut;
    // Next hands over a reference with each entry; Attach takes it without adding another.
    handedOut.Attach(entries[0].pUnk);
    EXPECT_EQ(entries[0].dwCookie, 3u);
    // Reading from the clone has not moved the original, which has one entry left and cannot skip
    // two.
    EXPECT_EQ(all->Skip(2), S_FALSE);
}
