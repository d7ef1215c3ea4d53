// One call of ArrangeDiagram or TreeLayout, as the engines see it. While it lasts every item that the diagram had at
// its start stays readable, even if a sink deletes it, so engines work with plain pointers.
#pragma once

#include "model/document.h"
#include "model/item_ref.h"

#include <cstdint>
#include <deque>

// Ends a run whose diagram has lost items. Engines let it pass, so whatever they hold must be released by its type.
struct LayoutInterrupted
{};

class LayoutRun
{
public:
    explicit LayoutRun(IDocument& document);

    // Raises LayoutProgress, and throws LayoutInterrupted when a sink deleted an item.
    void Progress(long current, long total);

    // Throws LayoutInterrupted when an item has gone. It looks at all of them.
    void CheckItems() const;
    // True once the diagram has been cleared or replaced.
    bool HasLostAllItems() const;

    IDocument& document;

private:
    void PinItems();

    std::deque<Pin> pins;
};

// Reports a long count of steps in no more than about 200 events.
class ScaledProgress
{
public:
    // Raises (0, total).
    ScaledProgress(LayoutRun& run, int64_t steps);

    // Raises an event for those steps that begin a unit of the total.
    void Reach(int64_t step)
    {
        if (step % stepsPerUnit == 0)
            run.Progress(static_cast<long>(step / stepsPerUnit), total);
    }

    long Total() const { return total; }
    void Finish() { run.Progress(total, total); }

private:
    LayoutRun& run;
    int64_t stepsPerUnit;
    long total;
};

// For a scope, arrows neither route themselves nor pull nodes along. At its end both are as they were.
class [[nodiscard]] PassiveArrows
{
public:
    explicit PassiveArrows(IDocument& document);
    PassiveArrows(const PassiveArrows&) = delete;
    PassiveArrows& operator=(const PassiveArrows&) = delete;
    ~PassiveArrows();

private:
    IDocument& document;
    const RoutingSuspension routing;
    bool wasPropagating;
};
