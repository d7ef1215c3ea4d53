/*
 * Frames a read callback so that a failure can be undone. Run creates the DocumentLoad in an inner
 * block, and its members hold the running flag and the routing suspension until that block ends.
 * The callback has to call ReplaceDiagram before it stores anything, because only a diagram that
 * was set aside can be put back. The repaint follows after the block.
 */
#include "persistence/document_load.h"

#include "links/crossings.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "model/view_notifications.h"

DocumentLoad::DocumentLoad(IStoredControl& control)
    : control(control), settings(control.StoredSettings()), running(control.LoadRunning(), true),
      routingSuspended(std::in_place, control.Document())
{}

HRESULT DocumentLoad::Run(IStoredControl& control, const std::function<void(DocumentLoad&)>& read) noexcept
{
    if (control.LoadRunning())
        return E_FAIL;
    IDocument& document = control.Document();
    // The member that runs the load reports its result; a sink may release the control meanwhile.
    const auto keepAlive = document.HoldControl();
    return Guard([&] {
        const bool wasModified = control.SaveRequired();
        control.SetNowLoading(true);
        HRESULT result = S_OK;
        {
            DocumentLoad load(control);
            result = Guard([&] { read(load); });
            // PutBack runs while the load object still exists, so the flag and any routing
            // suspension are still in force. Its own Guard keeps the result of the read as the one
            // reported.
            if (FAILED(result) && load.former)
                Guard([&] { load.former->PutBack(); });
        }
        control.SetNowLoading(false);
        control.SaveRequired() = FAILED(result) && wasModified;
        document.Crossings().InvalidateAll();
        document.Items().NoteAllExtentsChanged();
        document.InvalidateAll();
        // Callers see three results only: any other failure becomes E_FAIL, and any success S_OK.
        return result == E_OUTOFMEMORY ? E_OUTOFMEMORY : FAILED(result) ? E_FAIL : S_OK;
    });
}

void DocumentLoad::ReplaceDiagram() { former = control.SetDiagramAside(); }

void DocumentLoad::RefreshView()
{
    RefreshView(control, former && settings.MeasureUnit != former->GetSettings().MeasureUnit);
}

void DocumentLoad::RefreshView(IStoredControl& control, bool unitChanged)
{
    control.StoredSettings().EnforceLimits();
    control.ApplyLoadedSettings();
    ViewNotifications& notifications = control.Document().Notifications();
    notifications.zoom.Raise();
    if (unitChanged)
        notifications.measureUnit.Raise();
}

void DocumentLoad::AnnounceDocBounds() { control.RaiseDocBoundsChanged(); }
