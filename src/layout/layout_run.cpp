/*
 * Pins the diagram's items for the length of a run and ends the run with an exception once a
 * pinned item is found to be gone. It also thins out progress events and holds arrows passive for
 * a scope.
 */
#include "layout/layout_run.h"

#include "model/change_propagator.h"
#include "model/chart_object.h"
#include "model/document.h"
#include "model/events.h"
#include "model/item_lists.h"

#include <algorithm>

namespace
{
constexpr int64_t kProgressUnits = 100;

bool IsGone(const Pin& pin) { return !pin; }
}  // namespace

LayoutRun::LayoutRun(IDocument& document) : document(document) { PinItems(); }

void LayoutRun::PinItems()
{
    for (const CChartObject* item : document.Items().ZOrder())
        pins.emplace_back(*item);
}

void LayoutRun::Progress(long current, long total)
{
    // An engine may have come upon an item that an earlier sink made.
    if (pins.size() != document.Items().ZOrder().size())
    {
        // This has to come before the pins are renewed, because new pins know nothing of items
        // already lost.
        CheckItems();
        pins.clear();
        PinItems();
    }

    const size_t ended = EndedObjectCount();
    document.Events().LayoutProgress(current, total);
    // The pins are gone through only if the count changed during the event, which spares a walk
    // over all items each time.
    if (EndedObjectCount() != ended)
        CheckItems();
}

void LayoutRun::CheckItems() const
{
    if (std::ranges::any_of(pins, IsGone))
        throw LayoutInterrupted();
}

bool LayoutRun::HasLostAllItems() const { return !pins.empty() && std::ranges::all_of(pins, IsGone); }

// 250 steps make units of 2 and a total of 126, so that step 250 reports 125 and the full total is
// left to Finish. 80 steps are reported one by one.
ScaledProgress::ScaledProgress(LayoutRun& run, int64_t steps)
    : run(run), stepsPerUnit(std::max<int64_t>(steps / kProgressUnits, 1)),
      total(Saturate(stepsPerUnit > 1 ? steps / stepsPerUnit + 1 : steps))
{
    run.Progress(0, total);
}

PassiveArrows::PassiveArrows(IDocument& document)
    : document(document), routing(document), wasPropagating(std::exchange(document.Propagator().enabled, false))
{}

// Puts back the earlier value rather than true, so an inner scope does not switch propagation on
// within an outer one.
PassiveArrows::~PassiveArrows() { document.Propagator().enabled = wasPropagating; }
