// Questions about paths.
#include "benchmark.h"

namespace
{
// 9,999 arrows hang the boxes and 5,001 are added, 15,000 in all. Each box hangs from an earlier
// one, so the last can always be reached from the first.
void ShortestPath(Trial& trial)
{
    const auto boxes = trial.BuildGraph(10000, 5001);
    ComPtr<IArrows> path;
    trial.Time([&] { return trial.diagram->FindShortestPath(boxes.front().Get(), boxes.back().Get(), &path); });
}

// All arrows lead from a lower box to a higher one, so the graph has no cycles.
void LongestPath(Trial& trial)
{
    trial.BuildGraph(10000, 5001);
    ComPtr<IArrows> path;
    trial.Time([&] { return trial.diagram->FindLongestPath(&path); });
}

void IsTree(Trial& trial)
{
    trial.BuildGraph(10000, 0);
    VARIANT_BOOL isTree = VARIANT_FALSE;
    // The graph is a tree by construction, so the answer "no" fails the row too.
    trial.Time([&] { return trial.diagram->IsTree(&isTree) == S_OK && isTree ? S_OK : E_FAIL; });
}

const Subject kPaths("Paths", {{"FindShortestPath", "10,000 nodes, 15,000 arrows", 50ms, ShortestPath},
                               {"FindLongestPath", "10,000 nodes, 15,000 arrows", 50ms, LongestPath},
                               {"IsTree", "10,000 nodes", 50ms, IsTree}});
}  // namespace
