#include "persistence/document_load.h"

#include "control/diagrex.h"
#include "model/object_id_table.h"

void CDiagrex::RefuseWhileLoading() const
{
    if (loadRunning)
        throw ComError(E_FAIL);
}

DocumentLoad::DocumentLoad(CDiagrex& control, const Settings& formerSettings)
    : control(control), settings(control.settings), formerSettings(formerSettings), running(control.loadRunning, true),
      routingSuspended(control)
{}

HRESULT DocumentLoad::Run(CDiagrex& control, const std::function<void(DocumentLoad&)>& read) noexcept
{
    if (control.loadRunning)
        return E_FAIL;
    return control.Command([&] {
        const bool wasModified = control.requiresSave;
        control.put_NowLoading(VARIANT_TRUE);
        const HRESULT result = Guard([&] {
            const Settings formerSettings = control.settings;
            DocumentLoad load(control, formerSettings);
            read(load);
        });
        control.put_NowLoading(VARIANT_FALSE);
        control.requiresSave = FAILED(result) && wasModified;
        control.crossings.InvalidateAll();
        control.items.NoteAllExtentsChanged();
        control.InvalidateAll();
        return FAILED(result) ? E_FAIL : S_OK;
    });
}

void DocumentLoad::AbandonIfFails(const std::function<void()>& step)
{
    const HRESULT result = Guard(step);
    if (FAILED(result))
        Abandon();
    ThrowIfFailed(result);
}

void DocumentLoad::Abandon()
{
    control.DeleteAllItems();
    control.GetObjectIdTable().Clear();
    control.SetFont(formerSettings.Font);
    const bool boundsChange = settings.DocBounds != formerSettings.DocBounds;
    settings = formerSettings;
    RefreshView();
    if (boundsChange)
        AnnounceDocBounds();
}

void DocumentLoad::RefreshView()
{
    settings.EnforceLimits();
    control.SelectBehavior(settings.Behavior);
    control.toolTip.Destroy();  // the next mouse message makes it again, with its new style and times
    control.UpdateScrollBars(CDiagrex::Clamp::No);
    control.notifications.zoom.Raise();
    if (settings.MeasureUnit != formerSettings.MeasureUnit)
        control.notifications.measureUnit.Raise();
}

void DocumentLoad::AnnounceDocBounds() { control.RaiseDocBoundsChanged(); }
