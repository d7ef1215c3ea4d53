// Filling a container box one item at a time, as a host does.
#include "benchmark.h"

namespace
{
void Fill(Trial& trial)
{
    const auto container = trial.Box(0, 0, 200, 20);
    std::vector<ComPtr<IBoxItem>> boxes;
    for (int box = 0; box < trial.itemCount; ++box)
        boxes.push_back(trial.Box(box % 100 * 50, box / 100 * 30, 40, 20));
    trial.Time([&] {
        for (const ComPtr<IBoxItem>& box : boxes)
            if (const HRESULT result = box->PutInContainer(container.Get()); result != S_OK)
                return result;
        return S_OK;
    });
}

// Ten times the items may take at most fifteen times as long.
constexpr double kMostGrowth = 15;

const Subject kContainers("Containers", {{"fill one, a box at a time", nullptr, 1300ms, Fill, kMostGrowth}});
}  // namespace
