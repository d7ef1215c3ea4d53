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

const Subject kRouting("Routing", {{"RouteAllArrows", "200 boxes, 300 arrows", 500ms, RouteAll}});
}  // namespace
