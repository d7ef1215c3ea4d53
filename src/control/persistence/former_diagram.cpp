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
    CDiagrex& control;
    ItemLists items;
    SelectionState selection;
    std::optional<UndoHistory::Steps> undoSteps;
    const Settings settings;
    const SIZEL extent;
    const bool modified;
};

std::unique_ptr<FormerDiagram> CDiagrex::SetDiagramAside() { return std::make_unique<SetAsideDiagram>(*this); }

CDiagrex::SetAsideDiagram::SetAsideDiagram(CDiagrex& control)
    : control(control), selection(control), settings(control.settings), extent(control.extent),
      modified(control.requiresSave)
{
    control.mouse.CancelDrag();
    control.AcceptInplaceEdit();
    control.items.Swap(items);
    control.selection.Swap(selection);
    undoSteps = control.undoHistory.TakeSteps();
    control.pathQueries->DropResults();
    control.crossings.InvalidateAll();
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
        control.undoHistory.RestoreSteps(std::move(*std::exchange(undoSteps, std::nullopt)));
    control.extent = extent;

    const bool boundsChanged = control.settings.DocBounds != settings.DocBounds;
    const bool unitChanged = control.settings.MeasureUnit != settings.MeasureUnit;
    control.SetFont(settings.Font);
    control.settings = settings;
    DocumentLoad::RefreshView(control, unitChanged);
    if (boundsChanged)
        control.RaiseDocBoundsChanged();
    control.requiresSave = modified;
    control.InvalidateAll();
}
