// The diagram that a load replaces, kept aside whole while the load builds the new one in its place.
#include "control/diagrex.h"
#include "editing/undo_actions.h"
#include "graphics/image_cache.h"
#include "layout/paths/path_queries.h"
#include "model/object_id_table.h"
#include "persistence/document_load.h"

class CDiagrex::SetAsideDiagram final : public FormerDiagram
{
public:
    // Leaves the control empty.
    explicit SetAsideDiagram(CDiagrex& control);
    ~SetAsideDiagram() override;

    void PutBack() override;
    const Settings& GetSettings() const override { return settings; }

private:
    // With what an edit in progress adds. Taken after all else that may run out of memory, and before anything is set
    // aside, so that a failure leaves the control as it was.
    static std::optional<UndoHistory::Steps> TakeUndoSteps(CDiagrex& control);

    CDiagrex& control;
    ItemLists items;
    SelectionState selection;
    const Settings settings;
    const SIZEL extent;
    const bool modified;
    std::optional<UndoHistory::Steps> undoSteps;
};

std::unique_ptr<FormerDiagram> CDiagrex::SetDiagramAside() { return std::make_unique<SetAsideDiagram>(*this); }

CDiagrex::SetAsideDiagram::SetAsideDiagram(CDiagrex& control)
    : control(control), selection(control), settings(control.settings), extent(control.extent),
      modified(control.requiresSave), undoSteps(TakeUndoSteps(control))
{
    control.items.Swap(items);
    control.selection.Swap(selection);
    control.pathQueries->DropResults();
    control.crossings.InvalidateAll();
}

std::optional<UndoHistory::Steps> CDiagrex::SetAsideDiagram::TakeUndoSteps(CDiagrex& control)
{
    control.mouse.CancelDrag();
    control.AcceptInplaceEdit();
    return control.undoHistory.TakeSteps();
}

CDiagrex::SetAsideDiagram::~SetAsideDiagram()
{
    const ScopedValue silence(control.Events().DeletionEventsEnabled, false);
    selection.Forget();
    items.DiscardAll();
    ClearImageCache();
}

void CDiagrex::SetAsideDiagram::PutBack()
{
    control.DeleteAllItems();
    control.GetObjectIdTable().Clear();
    control.items.Swap(items);
    control.selection.Swap(selection);
    if (undoSteps)
    {
        control.undoHistory.RestoreSteps(std::move(*undoSteps));
        undoSteps.reset();
    }
    control.extent = extent;

    const bool boundsChanged = control.settings.DocBounds != settings.DocBounds;
    const bool unitChanged = control.settings.MeasureUnit != settings.MeasureUnit;
    control.SetFont(settings.Font);
    control.settings = settings;
    control.requiresSave = modified;

    // The view's part may need memory, which a load that ran out of it may not have left: the diagram is back first.
    control.InvalidateAll();
    DocumentLoad::RefreshView(control, unitChanged);
    if (boundsChanged)
        control.RaiseDocBoundsChanged();
}
