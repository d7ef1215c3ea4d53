// Arrows that find their way around boxes.
#include "benchmark.h"

namespace
{
void RouteAll(Trial& trial)
{
    trial.diagram->SetDocSize(0, 0, 2000, 2000);
    trial.BuildGraph(200, 101);
    trial.Time([&] { return trial.diagram->RouteAllArrows(); });
}

// Fine cells between two far boxes make a grid of 8.4 million cells.
constexpr long kFar = 5760, kFineCell = 4;

void TimeFarRoute(Trial& trial, bool walledIn)
{
    trial.diagram->SetDocSize(0, 0, kFar + 200, kFar + 200);
    trial.diagram->put_RoutingGridSize(kFineCell);
    const auto to = trial.Box(kFar, kFar, 40, 30);
    if (walledIn)
        for (const RECT wall :
             {RECT{-60, -60, 160, 20}, RECT{-60, 70, 160, 20}, RECT{-60, -60, 20, 150}, RECT{80, -60, 20, 150}})
            trial.Box(kFar + wall.left, kFar + wall.top, wall.right, wall.bottom);
    const auto arrow = trial.Arrow(trial.Box(0, 0, 40, 30), to);

    VARIANT_BOOL found = VARIANT_FALSE;
    trial.Time([&] { return arrow->Route(&found) == S_OK && !found == walledIn ? S_OK : E_FAIL; });
}

// Each arrow of the lattice joins neighbours, so that its route finds its way quickly and the rest of its cost shows.
void RouteLattice(Trial& trial)
{
    trial.BuildLattice();
    trial.Time([&] { return trial.diagram->RouteAllArrows(); });
}

const Subject kRouting(
    "Routing", {{"RouteAllArrows", "200 boxes, 300 arrows", 500ms, RouteAll},
                {"RouteAllArrows, short arrows", nullptr, 0ms, RouteLattice},
                {"a route that finds no way", "8.4 million cells", 0ms, [](Trial& t) { TimeFarRoute(t, true); }},
                {"a route across fine cells", "8.4 million cells", 0ms, [](Trial& t) { TimeFarRoute(t, false); }}});
}  // namespace
