// What the layered, spring, circular and grid layouts must all do.
#include "layout/network_fixture.h"
#include "support/description.h"
#include "support/type_library.h"

namespace
{
using Values = std::vector<std::pair<const char*, long>>;

// The parameter of the suite: one layout, known by its class identifier, with what the tests need
// to know about it. `defaults` serves twice, as the values expected of a new object and as the
// list of options the layout offers, which SetIfOffered consults. An option missing there is
// silently passed over.
struct Engine
{
    const char* name;
    const CLSID& clsid;
    Values defaults;
    Values hasty;  // what keeps a very large graph quick
    std::vector<const char*> distances;
};

// GoogleTest finds this by argument-dependent lookup and PrintToStringParamName makes the test
// names from it, so each name must be unique and hold only letters, digits and underscores.
void PrintTo(const Engine& engine, std::ostream* out) { *out << engine.name; }

const Engine kEngines[] = {
    {"Layered",
     CLSID_LayeredLayout,
     {{"Orientation", orVertical},
      {"LayerDistance", 30},
      {"NodeDistance", 45},
      {"XGap", 15},
      {"YGap", 15},
      {"SplitLayers", 0},
      {"ArrowAnchoring", ancIgnore},
      {"TimeLimit", 10000},
      {"CompactFactor", 1},
      {"SwapPairsIterations", 5},
      {"IgnoreNodeSize", -1},
      {"MultipleGraphsPlacement", mgpHorizontal}},
     {},
     {"NodeDistance", "IgnoreNodeSize", "CompactFactor", "LayerDistance", "XGap", "YGap"}},
    {"Spring",
     CLSID_SpringLayout,
     {{"NumIterations", 150},
      {"NodeDistance", 50},
      {"MinimizeCrossings", 0},
      {"ArrowAnchoring", ancIgnore},
      {"EnableClusters", 0},
      {"MultipleGraphsPlacement", mgpHorizontal},
      {"SplitGraph", 0}},
     {{"NumIterations", 0}},
     {"NodeDistance", "MinimizeCrossings", "EnableClusters"}},
    {"Circular",
     CLSID_CircularLayout,
     {{"Radius", 250}, {"SiftingRounds", 1}, {"MultipleGraphsPlacement", mgpHorizontal}, {"SplitGraph", 1}},
     {{"SiftingRounds", 0}},
     {"Radius"}},
    {"Grid",
     CLSID_GridLayout,
     {{"NumIterations", 3000},
      {"GridSize", 80},
      {"XGap", 30},
      {"YGap", 30},
      {"RandomSeed", 0},
      {"ArrowAnchoring", ancIgnore},
      {"RouteArrows", -1},
      {"MultipleGraphsPlacement", mgpHorizontal},
      {"SplitGraph", 0}},
     {{"NumIterations", 5}, {"RouteArrows", 0}},
     {"GridSize", "XGap", "YGap"}},
};

class AnyLayout : public NetworkTest, public testing::WithParamInterface<Engine>
{
protected:
    // Late binding by name lets one test body serve layouts whose interfaces differ. The result is
    // returned rather than checked, so a caller that relies on the value has to look at it.
    HRESULT Set(const char* name, long value)
    {
        return CallByName(options.Get(), name, DISPATCH_PROPERTYPUT, {Variant(value)});
    }

    void SetIfOffered(std::string_view name, long value)
    {
        // A name that the layout does not list has no effect, while a listed one that cannot be
        // put throws, so a misspelt default does not go unnoticed.
        for (const auto& [offered, initial] : GetParam().defaults)
            if (offered == name)
                ThrowIfFailed(Set(offered, value));
    }

    long Read(const char* name)
    {
        Variant value;
        ThrowIfFailed(CallByName(options.Get(), name, DISPATCH_PROPERTYGET, {}, &value));
        // A VARIANT_BOOL is taken as it is, so true reads as -1 and not as 1. The defaults are
        // written with that in mind.
        return value.vt == VT_BOOL ? value.boolVal : ChangeType(value, VT_I4).value().lVal;
    }

    const ComPtr<IDispatch> options = CreateObject<IDispatch>(GetParam().clsid);
};

INSTANTIATE_TEST_SUITE_P(Engines, AnyLayout, testing::ValuesIn(kEngines), testing::PrintToStringParamName());

TEST_P(AnyLayout, OptionsHaveTheirDefaultsAndKeepWhatIsPut)
{
    for (const auto& [name, initial] : GetParam().defaults)
    {
        EXPECT_EQ(Read(name), initial) << name;
        // The other value must differ from the default and also be one that a boolean option can
        // hold unchanged: -1 and 0 are VARIANT_TRUE and VARIANT_FALSE. A LayerDistance of 30
        // becomes 0, a SplitLayers of 0 becomes -1.
        const long other = initial == 0 ? -1 : 0;
        EXPECT_EQ(Set(name, other), S_OK) << name;
        EXPECT_EQ(Read(name), other) << name;
    }
}

TEST_P(AnyLayout, TakesEveryKindOfItemAndIsUndoneInOneStep)
{
    EXPECT_EQ(Arrange(options), S_OK) << "on an empty diagram";

    // The links include a parallel pair, the cycle 0-1-2 and a loop on box 2. Boxes 5 and 6 have
    // no links; they are attached below to box 1 and to arrow 7, which ends on the ignored box 4.
    Build(7, {{0, 1}, {0, 1}, {1, 2}, {2, 0}, {2, 2}, {2, 3}, {3, 4}, {0, 4}});
    const auto table = Table(100, 100, 80, 120), other = Table(300, 100, 80, 120);
    Relation(table, 1, other, 2);
    Relation(table, 0, table, 3);
    ArrowWithFreeEnd(boxes[3]);
    Group(boxes[1])->AttachToCorner(boxes[5].Get(), 0);
    Group(arrows[7])->AttachToArrowSegment(boxes[6].Get(), 0);
    boxes[4]->put_IgnoreLayout(VARIANT_TRUE);
    diagram->put_UndoDepth(5);
    const std::string before = Describe(diagram);

    // The second round has no setup of its own. It starts from what the single Undo of the first
    // has restored, so the whole layout must be one undo step.
    for (long split : {0, 1})
    {
        SetIfOffered("SplitGraph", split);
        EXPECT_EQ(Arrange(options), S_OK);
        EXPECT_NE(Describe(diagram), before);
        EXPECT_TRUE(Touches(arrows[2], boxes[1]) && Touches(arrows[2], boxes[2]));
        diagram->Undo();
        EXPECT_EQ(Describe(diagram), before);
    }
}

TEST_P(AnyLayout, LoosensRigidArrowsAndLeavesIgnoredItemsAlone)
{
    Build(4, {{0, 1}, {1, 2}, {2, 3}});
    // Arrow 0 joins two boxes that take part and must become a polyline; arrow 1 is rigid too but
    // ignored, so its style must survive.
    for (int index : {0, 1})
        arrows[index]->put_Style(asHRigid);
    arrows[1]->put_IgnoreLayout(VARIANT_TRUE);
    for (int index : {2, 3})
        boxes[index]->put_IgnoreLayout(VARIANT_TRUE);

    Arrange(options);
    EXPECT_EQ(Get(arrows[0], &IArrowItem::get_Style), asPolyline);
    EXPECT_EQ(Get(arrows[1], &IArrowItem::get_Style), asHRigid);
    // Only distances are compared: the boxes that take part must no longer be 150 apart in a row,
    // and the ignored ones must be.
    EXPECT_NE(Place(boxes[1]) - Place(boxes[0]), Point(150, 0));
    EXPECT_EQ(Place(boxes[3]) - Place(boxes[2]), Point(150, 0));
}

TEST_P(AnyLayout, AnArrowStaysOnItsAnchorOnlyWhenAskedTo)
{
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    pattern->AddAnchorPoint(25, 25, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    SetIfOffered("RouteArrows", 0);

    for (EAnchoring anchoring : {ancIgnore, ancKeep})
    {
        Build(2, {{0, 1}});
        boxes[0]->put_AnchorPattern(pattern.Get());
        arrows[0]->put_OrgnAnchor(0);
        SetIfOffered("ArrowAnchoring", anchoring);
        Arrange(options);

        const bool kept = anchoring == ancKeep && GetParam().clsid != CLSID_CircularLayout;
        // The anchor lies at 25 percent of a square of 40, hence 10 units in from its corner. The
        // circular layout offers no ArrowAnchoring, so the anchor is not expected to hold there
        // under either setting.
        EXPECT_EQ(Points(arrows[0]).front() - Place(boxes[0]) == Point(10, 10), kept) << anchoring;
    }
}

TEST_P(AnyLayout, PlacesThePartsAsAskedOrOnlyThatOfTheRoot)
{
    SetIfOffered("SplitGraph", 1);
    Set("MultipleGraphsPlacement", mgpVertical);
    Build(2, {});
    Arrange(options);
    // Without links each square is a part of its own. Stacked vertically, the second begins 5
    // below the first, which is 40 high.
    EXPECT_EQ(Places(), (Line{{0, 0}, {0, 45}}));

    if (GetParam().clsid == CLSID_CircularLayout)
        return;
    Build(2, {});
    IDispatch* const root = boxes[1].Get();
    CallByName(options.Get(), "Root", DISPATCH_PROPERTYPUT, {Variant(root)});
    Arrange(options);
    // With a root given, only the part that holds it is laid out and moved to the origin. Box 0 is
    // not linked to the root and stays where Build put it.
    EXPECT_EQ(Places(), (Line{{300, 400}, {0, 0}}));
}

TEST_P(AnyLayout, StopsAtWhicheverEventClearsTheDiagram)
{
    SetIfOffered("NumIterations", 5);
    Build(3, {{0, 1}, {1, 2}, {0, 2}});
    Arrange(options);
    // An undisturbed run tells how many events there are to try. This relies on the same graph
    // raising as many events each time.
    const int eventCount = static_cast<int>(TakeProgress().size());

    for (int fatal = 1; fatal <= eventCount; ++fatal)
    {
        Build(3, {{0, 1}, {1, 2}, {0, 2}});
        events->On(evLayoutProgress, [&](const Event&) {
            // The diagram loses all its items in the middle of the layout. The layout must then
            // return S_FALSE and raise no further event, so the number of events equals `fatal`.
            if (events->Count(evLayoutProgress) == fatal)
                Clear();
        });
        EXPECT_EQ(Arrange(options), S_FALSE);
        EXPECT_EQ(std::ssize(TakeProgress()), fatal);
    }
}

// The checked build stops at any overflow.
TEST_P(AnyLayout, TakesExtremeSettings)
{
    SetIfOffered("NumIterations", 20);
    for (long extreme : {0L, -1L, LONG_MAX, LONG_MIN})
        for (const char* name : GetParam().distances)
        {
            Build(9, kTangle);
            // IgnoreNodeSize is a switch, so it gets 0, which makes the sizes count. Nothing
            // resets the options between rounds, so the extremes pile up: by the last name of a
            // round, the distances before it hold the extreme as well.
            Set(name, std::string_view(name) == "IgnoreNodeSize" ? 0 : extreme);
            EXPECT_EQ(Arrange(options), S_OK) << name << extreme;
        }
}

TEST_P(AnyLayout, TakesAChainOf20000Nodes)
{
    constexpr int kLength = 20000;
    // A chain is the deepest graph for its number of nodes; a walk that called itself once per
    // node would be 20000 calls deep.
    Build(kLength, {});
    for (int node = 1; node < kLength; ++node)
        Link({{node - 1, node}});
    for (const auto& [name, value] : GetParam().hasty)
        Set(name, value);

    const Point before = Place(boxes.back());
    EXPECT_EQ(Arrange(options), S_OK);
    // Even the spring layout, which is given no iterations here, must shift the last box, since it
    // still moves the drawing to the origin.
    EXPECT_NE(Place(boxes.back()), before);
}
}  // namespace
