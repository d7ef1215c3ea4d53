#include "control/diagrex.h"

#include "model/events.h"
#include "nodes/box.h"

namespace
{
bool TakesClicks(const CBox& box)
{
    switch (box.ControlActivation)
    {
    case caWhenSelected: return box.IsSelected();
    case caProgrammatic: return box.ControlActive;
    default: return true;
    }
}

// A hosted control runs code of its own, which may reach the diagram through the host.
void ForEachBox(const std::vector<WeakRef<CBox>>& boxes, void (CBox::*step)())
{
    for (const auto& box : boxes)
        if (box)
            (*box.*step)();
}
}  // namespace

void CDiagrex::RepositionHostedControls() { ForEachBox(hostedWindows.Boxes(), &CBox::PlaceHostWindow); }
void CDiagrex::CreatePendingHostedControls() { ForEachBox(Snapshot(items.boxes), &CBox::ResumeHostedControl); }
void CDiagrex::SuspendHostedControls() { ForEachBox(hostedWindows.Boxes(), &CBox::SuspendHostedControl); }

MessageResult CDiagrex::OnHostedControlLButtonDown(CBox& box, const Message& click)
{
    if (settings.StaticMode)
        return 0;

    const auto keepAlive = KeepAlive();
    const Pin pin(box);
    SetWindowPos(box.GetHostWindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!TakesClicks(box))
    {
        POINT point = click.Position();
        MapWindowPoints(click.window, ControlWindow(), &point, 1);
        mouse.OnButtonDown({ControlWindow(), click.id, click.wParam, MAKELPARAM(point.x, point.y)}, mbLeft);
        return 0;
    }

    if (Events().FireRequestSelect(&box) && pin)
        SelectHostingBox(box, click);
    // The click goes on to the window, unless a sink has done away with it.
    return IsWindow(click.window) ? MessageResult() : 0;
}

void CDiagrex::SelectHostingBox(CBox& box, const Message& click)
{
    UndoRecord record = UndoRecorder().BeginSelectionChange();
    if (click.wParam & MK_CONTROL)
        selection.ToggleSelection(box);
    else
        selection.SetActiveItem(&box);
    record.Commit();

    ::SetFocus(click.window);
    box.PlaceHostWindow();
    Events().SelectionChanged();
}
