// The control's members that arrange the diagram.
#include "automation/wrapper.h"
#include "control/diagrex.h"
#include "layout/circular/circular_layout.h"
#include "layout/grid/grid_layout.h"
#include "layout/layered/layered_layout.h"
#include "layout/spring/spring_layout.h"
#include "layout/tree/tree_layout_manager.h"
#include "model/node.h"
#include "model/selection.h"
#include "platform/scope.h"

namespace
{
using Engines = std::vector<std::unique_ptr<Layout>>;

template <class Options, class Engine>
void AddEngine(Engines& engines, IDispatch* object)
{
    if (const auto options = Query<Options>(object))
        engines.push_back(std::make_unique<Engine>(*options));
}

// One for each kind of options that the object answers to.
Engines EnginesFor(IDispatch* options)
{
    Engines engines;
    AddEngine<ITreeLayout, _LayoutSystem::TreeLayoutManager>(engines, options);
    AddEngine<IGridLayout, _GridLayout>(engines, options);
    AddEngine<ISpringLayout, _SpringLayout>(engines, options);
    AddEngine<ICircularLayout, _CircularLayout>(engines, options);
    AddEngine<ILayeredLayout, _LayeredLayout>(engines, options);
    return engines;
}

// The box, table or arrow behind a wrapper, of whichever control: as a root, one that is not ours still counts as
// given.
const CChartObject* RootBehind(IDispatch* wrapper)
{
    const auto* item = dynamic_cast<const CChartObject*>(WrapperBinding::TargetOf(wrapper));
    return item && item->GetType() != ItemType::DecorationLine ? item : nullptr;
}

void ShowArrangement(CDiagrex& control)
{
    if (CSelection* selection = control.GetMultiSelection())
        selection->InvalidateBounds();
    control.Crossings().InvalidateAll();
    control.Items().NoteAllExtentsChanged();
    control.InvalidateAll();
    control.SetModified();
    if (control.GetSettings().AutoSizeDoc)
        control.FitDocToItems();
}

// Makes one undo step of whatever `arrange` does, even if it stops half way. S_FALSE when it refuses, by answering
// false, and when a sink's deletion cuts it short.
HRESULT RunLayout(CDiagrex& control, bool& running, const std::function<bool(LayoutRun&)>& arrange)
{
    UndoRecord record = control.UndoRecorder().BeginModify();
    for (CChartObject* item : control.Items().ZOrder())
        record.AddItem(*item);

    LayoutRun run(control);
    bool refused = false;
    const HRESULT result = Guard([&] {
        const ScopedValue underWay(running, true);
        try
        {
            refused = !arrange(run);
            return refused ? S_FALSE : S_OK;
        }
        catch (const LayoutInterrupted&)
        {
            return S_FALSE;
        }
    });

    // A document that a sink has loaded meanwhile is neither modified nor has it a step to undo.
    if (run.HasLostAllItems())
        return result;
    if (!refused)
        ShowArrangement(control);
    record.Commit();
    return result;
}
}  // namespace

STDMETHODIMP CDiagrex::ArrangeDiagram(IDispatch* layoutOptions)
{
    return Command([&] {
        const Engines engines = EnginesFor(layoutOptions);
        if (engines.empty() || layoutRunning)
            return E_FAIL;

        return RunLayout(*this, layoutRunning, [&](LayoutRun& run) {
            for (const auto& engine : engines)
                ApplyLayout(*engine, RootBehind(engine->Root.Get()), run);
            return true;
        });
    });
}

STDMETHODIMP CDiagrex::TreeLayout(IDispatch* rootItem, ETreeLayoutType treeType, ETreeLayoutDirection treeDirection,
                                  ETreeLayoutArrows treeArrows, long minItemSpacing, long minLevelSpacing,
                                  VARIANT_BOOL keepRootPosition, VARIANT_BOOL arrowsReversed, long xBorderGap,
                                  long yBorderGap)
{
    if (layoutRunning)
        return Answer(S_FALSE);

    return Command([&] {
        _LayoutSystem::TreeLayoutManager manager({.type = treeType,
                                                  .direction = treeDirection,
                                                  .arrowStyle = treeArrows,
                                                  .nodeSpacing = minItemSpacing,
                                                  .levelSpacing = minLevelSpacing,
                                                  .keepRootPosition = keepRootPosition != VARIANT_FALSE,
                                                  .reversed = arrowsReversed != VARIANT_FALSE,
                                                  .gap = {xBorderGap, yBorderGap}});
        return RunLayout(*this, layoutRunning, [&](LayoutRun& run) {
            Node* root = ItemFromDispatch<Node>(*this, rootItem);
            return (root || !RootBehind(rootItem)) && manager.ArrangeFrom(root, run);
        });
    });
}
