// The whole of ArrangeDiagram, with default options.
#include "benchmark.h"

namespace
{
// The kind of options object selects the layout. Callers create it before this call, so creating
// it is not timed.
void TimeArranging(Trial& trial, IDispatch* options)
{
    trial.Time([&] { return trial.diagram->ArrangeDiagram(options); });
}

// Without further arrows each of the 10,000 boxes but the first has exactly one incoming arrow, so
// the graph is a tree. The type is captured by value, since the returned function runs long after
// this one has ended.
auto Tree(ETreeLayoutType type)
{
    return [type](Trial& trial) {
        trial.BuildGraph(10000, 0);
        const auto options = CreateObject<ITreeLayout>(CLSID_TreeLayout);
        options->put_type(type);
        TimeArranging(trial, options.Get());
    };
}

// The graph has 499 arrows that hang the boxes and 251 further ones, 750 in all. The identifier is
// captured by reference, so it has to live as long as the row, as a CLSID constant does.
auto Network(REFCLSID layout)
{
    return [&layout](Trial& trial) {
        trial.BuildGraph(500, 251);
        TimeArranging(trial, CreateObject<IDispatch>(layout).Get());
    };
}

// One box with an arrow to each of the others, which start in a row. Half the items are leaves.
void Star(Trial& trial)
{
    const auto hub = trial.Box(0, 0, 40, 30);
    // At 20,000 items this makes 10,000 leaves and as many arrows, beside the hub.
    for (long leaf = 0; leaf < trial.itemCount / 2; ++leaf)
        trial.Arrow(hub, trial.Box(leaf * 60, 120, 40, 30));
    TimeArranging(trial, CreateObject<IDispatch>(CLSID_LayeredLayout).Get());
}

void Grid(Trial& trial)
{
    trial.BuildGraph(500, 251);
    const auto options = CreateObject<IGridLayout>(CLSID_GridLayout);
    // A fixed seed keeps the random choices of the layout the same in each trial, so that the
    // times can be compared.
    options->put_RandomSeed(1);
    options->put_RouteArrows(VARIANT_FALSE);
    TimeArranging(trial, options.Get());
}

void Packing(Trial& trial)
{
    // No arrows, so each box is a component of its own. Widths run from 30 to 119 and heights from
    // 30 to 99: box 5 is 30 + 185 % 90 = 35 wide and 30 + 265 % 70 = 85 high.
    for (long box = 0; box < 300; ++box)
        trial.Box(0, 0, 30 + box * 37 % 90, 30 + box * 53 % 70);
    const auto options = CreateObject<ITreeLayout>(CLSID_TreeLayout);
    options->put_MultipleGraphsPlacement(mgpMinimalArea);
    TimeArranging(trial, options.Get());
}

// These texts are only printed. The counts themselves stand in the calls of BuildGraph.
constexpr auto kTree = "10,000 nodes";
constexpr auto kNetwork = "500 nodes, 750 arrows";

const Subject kLayouts("Layout", {{"tree, border-aligned", kTree, 260ms, Tree(tltBorderAligned)},
                                  {"tree, centralized", kTree, 260ms, Tree(tltCentralized)},
                                  {"tree, radial", kTree, 260ms, Tree(tltRadial)},
                                  {"layered", kNetwork, 110ms, Network(CLSID_LayeredLayout)},
                                  {"layered, star", nullptr, 0ms, Star},
                                  {"spring", kNetwork, 390ms, Network(CLSID_SpringLayout)},
                                  {"circular", kNetwork, 500ms, Network(CLSID_CircularLayout)},
                                  {"grid, without routing", kNetwork, 2s, Grid},
                                  {"packing", "300 components", 1s, Packing}});
}  // namespace
