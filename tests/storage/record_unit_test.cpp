/*
 * Checks how records are written to bytes and read back, and how references between stored objects
 * are found again by number. Sample has a single Transfer that both Save and Load run through, so
 * one list of fields sets the layout in both directions, and the format version decides how far
 * that list goes. The IdTable fixture collects the calls that the table makes back to a Waiter,
 * and its tests compare that list, order included.
 */
#include "model/object_id_table.h"
#include "nodes/box.h"
#include "platform/error.h"
#include "support/bytes.h"
#include "support/printers.h"
#include "support/real_control.h"
#include "support/shared_tables.h"

#include <gtest/gtest.h>

namespace
{
struct Sample final : ISaveLoad
{
    void Transfer(RecordArchive& record) override
    {
        // The order here is the byte layout: 8 bytes of corner, 1 of visible, 4 of locked, 4 of
        // segments and 2 of a constant, 19 in all. The temporary short{16} takes up its place on
        // reading, and its value is then dropped.
        record(corner, visible, Bool32(locked), StoredAs<long>(segments), short{16});
        record.Since(5, name);
        record.Since(9, points);
    }

    Point corner;
    bool visible = false;
    bool locked = false;
    short segments = 0;
    std::wstring name = L"default";
    std::vector<Point> points;
};

constexpr std::string_view kHead = "01000000 feffffff 01 01000000 03000000 1000";

std::vector<BYTE> HeadAnd(std::string_view rest) { return Hex(std::string(kHead).append(rest)); }

TEST(Records, OneLayoutServesForWritingAndForReadingEveryVersion)
{
    const auto bytes = HeadAnd("02000000 4100 ac20  01000000 07000000 08000000");
    Sample sample;
    ASSERT_EQ(sample.Load(bytes), bytes.size());
    EXPECT_EQ(sample.corner, Point(1, -2));
    EXPECT_TRUE(sample.visible && sample.locked);
    EXPECT_EQ(sample.segments, 3);
    EXPECT_EQ(sample.name, L"A\u20AC");
    EXPECT_EQ(sample.points, std::vector{Point(7, 8)});
    EXPECT_EQ(sample.Save(), bytes);
    EXPECT_EQ(sample.Save({}, Hex("aabb")),
              Hex(std::string("aabb") + std::string(kHead) + "02000000 4100 ac20  01000000 07000000 08000000"));

    // Version 4 ends after the 19 bytes of the head. Version 5 adds the name, a count of 4 bytes
    // and two characters, which makes 27. Fields beyond the version keep the values they had.
    Sample old;
    EXPECT_EQ(old.Load(bytes, {.version = 4}), 19u);
    EXPECT_EQ(old.name, L"default");
    EXPECT_EQ(old.Load(bytes, {.version = 5}), 27u);
    EXPECT_TRUE(old.points.empty());
}

TEST(Records, AnyNonZeroIsTrueAndAStringEndsAtItsFirstNul)
{
    Sample sample;
    // 80 and 00010000 (256) read as true and are saved as 1. 7777 stands in the place of the
    // constant, which is saved as 16 again.
    const auto bytes = Hex("00000000 00000000 80 00010000 00000000 7777  03000000 4100 0000 4200");
    EXPECT_EQ(sample.Load(bytes, {.version = 5}), bytes.size());
    EXPECT_EQ(sample.Save(), Hex("00000000 00000000 01 01000000 00000000 1000  01000000 4100  00000000"));
}

TEST(Records, ReadingNeverLeavesTheBytes)
{
    const auto whole = HeadAnd("01000000 4100  01000000 07000000 08000000");
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(Sample().Load({whole.data(), size}), ComError) << size;
    // The last case asks for 0x20000000 points of 8 bytes. That is 2^32 bytes, a product that
    // wraps to 0 in 32 bits.
    for (const char* rest : {"ffffffff 4100", "ffffff7f 4100", "00000000 00000020 07000000 08000000"})
        EXPECT_THROW(Sample().Load(HeadAnd(rest)), ComError) << rest;
}

class IdTable : public testing::Test
{
protected:
    using Call = std::pair<long, CChartObject*>;

    struct Waiter final : ISaveLoad
    {
        explicit Waiter(std::vector<Call>& calls) : calls(calls) {}
        void Transfer(RecordArchive&) override {}
        void ResolveReferences(long field, CChartObject* item, const RecordContext&) override
        {
            calls.emplace_back(field, item);
        }

        std::vector<Call>& calls;
    };

    // The table only ever passes these on.
    void* storage[2]{};
    CChartObject* first = reinterpret_cast<CChartObject*>(&storage[0]);
    CChartObject* second = reinterpret_cast<CChartObject*>(&storage[1]);

    // Must be declared before waiter, which binds a reference to it on construction.
    std::vector<Call> calls;
    Waiter waiter{calls};
    ObjectIdTable table;
};

TEST(IdNumbers, StartFromOneOnFirstSightAndAgainAfterClearing)
{
    SharedTables tables;
    RealControl control;
    CBox first{control.document}, second{control.document};
    ObjectIdTable table;

    EXPECT_EQ(table.GetId(&second), 1u);
    // Null takes a number of its own like an item, so the next new item gets 3.
    EXPECT_EQ(table.GetId(nullptr), 2u);
    EXPECT_EQ(table.GetId(&second), 1u);
    EXPECT_EQ(table.GetId(&first), 3u);
    EXPECT_EQ(table.GetId(nullptr), 2u);
    table.Clear();
    EXPECT_EQ(table.GetId(&first), 1u);
    EXPECT_EQ(table.GetId(nullptr), 2u);
    EXPECT_EQ(table.GetId(&second), 3u);

    // A new table does not take the numbers that another one left in the items.
    ObjectIdTable fresh;
    EXPECT_EQ(fresh.GetId(&second), 1u);
    EXPECT_EQ(fresh.GetId(&first), 2u);
}

TEST_F(IdTable, ResolvesOnceByNumberAndThenByArrival)
{
    table.AddReference(waiter, 9, 0);
    table.AddReference(waiter, 4, 1);
    table.AddReference(waiter, 4, 2);
    table.RegisterObject(4, second);
    table.RegisterObject(4, first);
    table.ResolveReferences({});
    table.ResolveReferences({});
    // Number 4 comes before 9, and its fields 1 and 2 in the order they were added. The later
    // registration of 4 wins, 9 was not registered and gives null, and the second resolving adds
    // no calls.
    EXPECT_EQ(calls, (std::vector<Call>{{1, first}, {2, first}, {0, nullptr}}));
}

TEST_F(IdTable, ForgetsWaitersThatAreGoneOrHaveWithdrawn)
{
    // The temporary waiter dies at the end of this statement, so a table that kept its address
    // would call a dead object.
    table.AddReference(*std::make_unique<Waiter>(calls), 1, 0);
    table.AddReference(waiter, 1, 1);
    waiter.WithdrawReferences();
    table.AddReference(waiter, 1, 2);
    table.RegisterObject(1, first);
    // The function is asked with the number and its answer wins over the registered item: field 2
    // gets second, not first.
    table.ResolveReferences({}, [&](long serial) { return serial == 1 ? second : nullptr; });
    EXPECT_EQ(calls, (std::vector<Call>{{2, second}}));
}
}  // namespace
