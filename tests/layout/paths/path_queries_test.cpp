// Paths and cycles as a host asks for them.
#include "layout/layout_fixture.h"

namespace
{
using Indexes = std::vector<long>;

// Turns the paths that the diagram returns into lists of positions in `arrows`, so that a test can
// state a path as numbers in the order in which Link made the arrows.
class PathQueries : public LayoutTest
{
protected:
    // The indexes in `arrows`.
    Indexes IndexesOf(const ComPtr<IArrows>& path) const
    {
        Indexes indexes;
        for (long i = 0; i < Get(path, &IArrows::get_count); ++i)
        {
            const auto arrow = Get(path, &IArrows::get_Item, i);
            // Arrows are matched by their pointers. One that is not in `arrows` would give the
            // size of the list, an index that no expectation holds.
            indexes.push_back(std::ranges::find(arrows, arrow) - arrows.begin());
        }
        return indexes;
    }

    // For queries that hand out a path as their last parameter. Tests that expect no path, or an
    // error, call the diagram directly and look at the result code instead.
    template <class Member, class... Arguments>
    Indexes Ask(Member member, Arguments... arguments)
    {
        return IndexesOf(Get(diagram, member, arguments...));
    }

    IDispatch* Node(size_t index) const { return boxes[index].Get(); }
    long PathCount() { return Get(diagram, &IDiagrex::get_PathCount); }
    long CycleCount() { return Get(diagram, &IDiagrex::get_CycleCount); }

    // The diagram's own options object, not a copy: what is put here applies to the next search.
    const ComPtr<IPathFindingOptions> options = Get(diagram, &IDiagrex::get_PathFindingOptions);
    ComPtr<IArrows> path;
};

TEST_F(PathQueries, EachQuestionHasItsAnswerAndCyclesAreKeptApartFromPaths)
{
    AddSquares(5);
    Link({{0, 1}, {1, 2}, {2, 3}, {0, 2}, {0, 2}, {3, 2}});

    // Arrows 3 and 4 both lead from 0 to 2, so there are two shortest paths. The query returns the
    // first, and GetPath gives the others by index.
    EXPECT_EQ(Ask(&IDiagrex::FindShortestPath, Node(0), Node(3)), (Indexes{3, 2}));
    EXPECT_EQ(PathCount(), 2);
    EXPECT_EQ(Ask(&IDiagrex::FindAllPaths, Node(0), Node(3)), (Indexes{3, 2}));
    EXPECT_EQ(Ask(&IDiagrex::FindCycle), (Indexes{2, 5}));
    EXPECT_EQ(Ask(&IDiagrex::DetectCycle, Node(3)), (Indexes{5, 2}));
    // The three paths are {3, 2}, {4, 2} and {0, 1, 2}. The two cycle searches in between have
    // replaced only the list of cycles.
    EXPECT_EQ(std::pair(PathCount(), CycleCount()), std::pair(3L, 1L));
    EXPECT_EQ(Ask(&IDiagrex::GetPath, 1), (Indexes{4, 2}));
    EXPECT_EQ(Ask(&IDiagrex::GetCycle, 0), (Indexes{5, 2}));

    const auto held = Get(diagram, &IDiagrex::GetPath, 2);
    EXPECT_EQ(Ask(&IDiagrex::FindLongestPathBetween, Node(0), Node(2)), (Indexes{0, 1}));
    EXPECT_EQ(PathCount(), 1);
    boxes[1]->put_IgnoreLayout(VARIANT_TRUE);
    // A box that layouts ignore still takes part in searches, or the path could not lead through
    // box 1.
    EXPECT_EQ(Ask(&IDiagrex::FindLongestPath), (Indexes{0, 1, 2}));
    // A node is reached from itself by a path without arrows. That counts as a result, so index 0
    // is then valid and 1 is not.
    EXPECT_EQ(Ask(&IDiagrex::FindShortestPath, Node(4), Node(4)), Indexes{});
    EXPECT_EQ(IndexesOf(held), (Indexes{0, 1, 2}));

    for (const long index : {-1, 1})
        EXPECT_EQ(diagram->GetPath(index, &path), S_FALSE);
    EXPECT_EQ(diagram->FindShortestPath(Node(3), Node(0), &path), S_FALSE);
    EXPECT_EQ(diagram->DetectCycle(Node(0), &path), S_FALSE);
    EXPECT_FALSE(path);
    // A search that finds nothing still replaces the earlier results, leaving both lists empty.
    EXPECT_EQ(std::pair(PathCount(), CycleCount()), std::pair(0L, 0L));
}

TEST_F(PathQueries, TheOptionsSteerTheNextSearch)
{
    AddSquares(3);
    Link({{0, 1}, {1, 2}, {1, 1}});
    const auto countPaths = [&](int from, int to) {
        diagram->FindAllPaths(Node(from), Node(to), &path);
        return PathCount();
    };
    // The paths are {0, 1} and {0, 2, 1}. An arrow is used once at most in a path, so the loop
    // cannot be taken again and again.
    EXPECT_EQ(countPaths(0, 2), 2) << "one takes the loop";
    EXPECT_EQ(countPaths(2, 0), 0);

    options->put_Directed(VARIANT_FALSE);
    // They are {1, 0} and twice {1, 2, 0}, as the loop both leaves and enters box 1.
    EXPECT_EQ(countPaths(2, 0), 3) << "the loop can be taken either way";
    EXPECT_EQ(IndexesOf(path), (Indexes{1, 0}));

    options->put_AllowRepeatingVertices(VARIANT_FALSE);
    EXPECT_EQ(countPaths(2, 0), 1);
    EXPECT_EQ(Ask(&IDiagrex::FindCycle), Indexes{2});

    options->put_IgnoreReflexiveEdges(5);
    // Any nonzero value is stored as VARIANT_TRUE.
    EXPECT_EQ(Get(options, &IPathFindingOptions::get_IgnoreReflexiveEdges), VARIANT_TRUE);
    EXPECT_EQ(diagram->FindCycle(&path), S_FALSE);
    // The options now leave out loops and directions, but the loop on box 1 still keeps this from
    // being a tree.
    EXPECT_FALSE(Get(diagram, &IDiagrex::IsTree)) << "it does not heed the options";
}

TEST_F(PathQueries, TheArrowsOfRowsAreTheTablesRowByRow)
{
    const auto first = Table(0, 0, 100, 150), second = Table(300, 0, 100, 150);
    arrows = {Relation(first, 2, second, 0)};
    EXPECT_TRUE(Get(diagram, &IDiagrex::IsTree));

    arrows.insert(arrows.end(), {Relation(second, 0, first, 1), Relation(first, 1, second, 0)});
    EXPECT_FALSE(Get(diagram, &IDiagrex::IsTree));
    options->put_Directed(VARIANT_FALSE);
    // Undirected, the order is 2, 1, 0: both arrows on row 1 of the first table come before arrow
    // 0 on its row 2, although that one was made first.
    EXPECT_EQ(Ask(&IDiagrex::FindShortestPath, first.Get(), second.Get()), Indexes{2});
    EXPECT_EQ(Ask(&IDiagrex::GetPath, 1), Indexes{1});
    EXPECT_EQ(Ask(&IDiagrex::GetPath, 2), Indexes{0});
}

TEST_F(PathQueries, WhatIsNoNodeOfThisDiagramIsRefusedAndTheResultsStay)
{
    EXPECT_EQ(diagram->FindLongestPath(&path), S_FALSE);
    AddSquares(2);
    Link({{0, 1}});
    diagram->FindAllPaths(Node(0), Node(1), &path);

    HostedDiagram other(Hosting::None);
    const auto stranger = other.Box(0, 0, 40, 40);
    // Refused are a null pointer, an arrow, a box of another diagram and an object that is no item
    // at all.
    for (IDispatch* wrong : std::initializer_list<IDispatch*>{nullptr, arrows[0].Get(), stranger.Get(), options.Get()})
    {
        EXPECT_EQ(diagram->FindShortestPath(wrong, Node(1), &path), E_FAIL);
        EXPECT_EQ(diagram->FindAllPaths(Node(0), wrong, &path), E_FAIL);
        EXPECT_EQ(diagram->FindLongestPathBetween(Node(0), wrong, &path), E_FAIL);
        EXPECT_EQ(diagram->DetectCycle(wrong, &path), E_FAIL);
    }
    // The missing result pointer must be noticed before the search. There is no way from 1 to 0,
    // so a search would have emptied the results, and the count below would be 0.
    EXPECT_EQ(diagram->FindShortestPath(Node(1), Node(0), nullptr), E_POINTER);
    EXPECT_EQ(diagram->IsTree(nullptr), E_INVALIDARG);
    EXPECT_EQ(PathCount(), 1);
}

TEST_F(PathQueries, ResultsGoWithAnyItemAndAHeldPathOutlivesItsArrows)
{
    AddSquares(2);
    Link({{0, 1}, {1, 0}});
    const Bstr saved(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
    const auto held = Get(diagram, &IDiagrex::FindCycle);

    diagram->FindLongestPath(&path);
    diagram->DeleteItem(arrows[0].Get());
    EXPECT_EQ(std::pair(PathCount(), CycleCount()), std::pair(0L, 0L));
    // The deleted arrow drops out of the path that is still held, and the remaining one keeps its
    // place in `arrows`.
    EXPECT_EQ(IndexesOf(held), Indexes{1});

    // Asserted so that there is a result for the loading to discard; otherwise the check after it
    // would prove nothing.
    ASSERT_EQ(diagram->FindLongestPath(&path), S_OK);
    ASSERT_EQ(diagram->LoadFromString(saved), S_OK);
    EXPECT_EQ(diagram->GetPath(0, &path), S_FALSE);

    diagram->FindCycle(&path);
    ReleaseDiagram();
    // The host may hold a path longer than the diagram. It then stays usable but empty, and the
    // options object can still be read.
    EXPECT_EQ(Get(path, &IArrows::get_count), 0);
    EXPECT_TRUE(Get(options, &IPathFindingOptions::get_Directed));
}
}  // namespace
