#include "persistence/document_load.h"

#include "control/diagrex.h"
#include "editing/undo_actions.h"
#include "graphics/image_cache.h"
#include "layout/paths/path_queries.h"
#include "model/object_id_table.h"

DocumentLoad::FormerDiagram::FormerDiagram(CDiagrex& control)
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

DocumentLoad::FormerDiagram::~FormerDiagram()
{
    const ScopedValue silence(control.Events().DeletionEventsEnabled, false);
    selection.Forget();
    items.DiscardAll();
    ClearImageCache();
}

void DocumentLoad::FormerDiagram::PutBack()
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
    RefreshView(control, unitChanged);
    if (boundsChanged)
        control.RaiseDocBoundsChanged();
    control.requiresSave = modified;
    control.InvalidateAll();
}

DocumentLoad::DocumentLoad(CDiagrex& control)
    : control(control), settings(control.settings), running(control.loadRunning, true), routingSuspended(control)
{}

HRESULT DocumentLoad::Run(CDiagrex& control, const std::function<void(DocumentLoad&)>& read) noexcept
{
    if (control.loadRunning)
        return E_FAIL;
    return control.Command([&] {
        const bool wasModified = control.requiresSave;
        control.put_NowLoading(VARIANT_TRUE);
        HRESULT result = S_OK;
        {
            DocumentLoad load(control);
            result = Guard([&] { read(load); });
            if (FAILED(result) && load.former)
                Guard([&] { load.former->PutBack(); });
        }
        control.put_NowLoading(VARIANT_FALSE);
        control.requiresSave = FAILED(result) && wasModified;
        control.crossings.InvalidateAll();
        control.items.NoteAllExtentsChanged();
        control.InvalidateAll();
        return FAILED(result) ? E_FAIL : S_OK;
    });
}

void DocumentLoad::ReplaceDiagram() { former.emplace(control); }

void DocumentLoad::RefreshView()
{
    RefreshView(control, former && settings.MeasureUnit != former->GetSettings().MeasureUnit);
}

void DocumentLoad::RefreshView(CDiagrex& control, bool unitChanged)
{
    control.settings.EnforceLimits();
    control.SelectBehavior(control.settings.Behavior);
    control.toolTip.Destroy();  // the next mouse message makes it again, with its new style and times
    control.UpdateScrollBars(CDiagrex::Clamp::No);
    control.notifications.zoom.Raise();
    if (unitChanged)
        control.notifications.measureUnit.Raise();
}

void DocumentLoad::AnnounceDocBounds() { control.RaiseDocBoundsChanged(); }
