/*
 * Keeps the active item, the multi-selection and the lists by kind in step, and queues the events
 * that tell of it. Operations first change the state, then Announce raises the queue. Changes in
 * the multi-selection come back through OnItemAdded and OnItemRemoved, which update `lists`;
 * without one, SetActiveItemSilently fills `lists` from the active item alone. Join creates the
 * multi-selection when a second item comes, and DropMultiSelection ends it.
 */
#include "model/selection_state.h"

#include "model/document.h"
#include "model/events.h"
#include "model/selection.h"
#include "model/settings.h"

#include <utility>

SelectionState::SelectionState(IDocument& document) : document(document) {}

SelectionState::~SelectionState() { Forget(); }

bool SelectionState::IsItemSelected(const CChartObject& item) const
{
    return active == &item || (multi && multi->Contains(item));
}

size_t SelectionState::GetSelectionCount() const { return multi ? multi->GetCount() : active ? 1 : 0; }

std::vector<CChartObject*> SelectionState::GetItems() const
{
    if (multi)
        return {multi->GetItems().begin(), multi->GetItems().end()};
    return active ? std::vector{active.Get()} : std::vector<CChartObject*>();
}

void SelectionState::SetActiveItem(CChartObject* item)
{
    // An item that is active already keeps the other members of a multi-selection beside it.
    if (active == item)
        return;
    // Asked for while the old selection still stands, so that its handles are wiped; the second
    // call covers the new item.
    Repaint(active.Get());
    Deactivate();
    DropMultiSelection();
    Activate(item && !item->IsLockedOrHidden() ? item : nullptr);
    Repaint(active.Get());
    Announce();
}

void SelectionState::ToggleSelection(CChartObject& item)
{
    // Remove gives true for an item that was selected, and the toggle is then done. An existing
    // multi-selection grows below even when AllowMultiSel is off.
    if (Remove(item) || item.IsLockedOrHidden())
        return;
    if (multi || document.GetSettings().AllowMultiSel)
        Add(item);
    else
        SetActiveItem(&item);
}

void SelectionState::Replace(std::span<CChartObject* const> items)
{
    // An empty list leaves the selection as it is; `front()` below needs an item.
    if (items.empty())
        return;
    // The former members all go, the ones that are taken again too, before the new members come.
    if (multi)
        for (CChartObject* item : multi->GetItems())
            pendingEvents.push_back({&DiagramEvents::SelObjRemoved, item});
    // The new selection is in place before the old one is discarded, so OnItemRemoved would ignore
    // a late report from the old one. That is why the removals are queued by hand above.
    Discard(std::exchange(multi, std::make_unique<CSelection>(document, CSelection::Origin::Command)));
    lists.Clear();
    for (CChartObject* item : items)
        multi->AddItem(*item);

    // A first item that is active already is not reported lost and selected again.
    if (active != items.front())
    {
        Deactivate();
        Activate(items.front());
    }
    if (items.size() == 1)
        DropMultiSelection();
    document.InvalidateAll();
    Announce();
}

void SelectionState::Add(CChartObject& item)
{
    if (IsItemSelected(item))
        return;
    // Must come before Deactivate, because Join takes the active item into the new
    // multi-selection. With nothing selected Join does nothing, and Activate makes the item the
    // only one.
    Join(item);
    Deactivate();
    Activate(&item);
    Repaint(&item);
    Announce();
}

bool SelectionState::Remove(CChartObject& item)
{
    if (!IsItemSelected(item))
        return false;
    Repaint(&item);
    if (multi)
        multi->RemoveItem(item);
    // The earliest selected item left takes over. From A, B, C with C active, removing C makes A
    // active; removing A then makes B active, and the multi-selection, down to one item, is
    // dropped.
    if (active == &item)
    {
        Deactivate();
        Activate(multi && multi->GetCount() > 0 ? &multi->GetItem(0) : nullptr);
    }
    if (multi && multi->GetCount() < 2)
        DropMultiSelection();
    Announce();
    return true;
}

void SelectionState::SelectItemSilently(CChartObject& item)
{
    if (!active && !multi)
        SetActiveItemSilently(&item);
    else if (!IsItemSelected(item))
        Join(item);
}

void SelectionState::SetActiveItemSilently(CChartObject* item)
{
    active = item;
    // With a multi-selection the lists hold all its members, whichever of them is active.
    if (multi)
        return;
    lists.Clear();
    if (item)
        lists.Add(*item);
}

void SelectionState::ClearSelectionSilently()
{
    // The active item goes first, since DropMultiSelection fills the lists again from whatever is
    // active.
    SetActiveItemSilently(nullptr);
    DropMultiSelection();
}

void SelectionState::Forget() noexcept
{
    active = {};
    lists.Clear();
    Discard(std::move(multi));
}

void SelectionState::Swap(SelectionState& other) noexcept
{
    // `document` is a reference and stays, so both states must belong to the same document.
    std::swap(active, other.active);
    multi.swap(other.multi);
    lists.Swap(other.lists);
    pendingEvents.swap(other.pendingEvents);
    std::swap(repaintOwed, other.repaintOwed);
}

void SelectionState::OnItemAdded(const CSelection& selection, CChartObject& item)
{
    // Other selections, such as a rubber band or one just replaced, report here too and must not
    // touch the lists.
    if (&selection != multi.get())
        return;
    lists.Add(item);
    pendingEvents.push_back({&DiagramEvents::SelObjAdded, item});
}

void SelectionState::OnItemRemoved(const CSelection& selection, CChartObject& item)
{
    if (&selection != multi.get())
        return;
    lists.Remove(item);
    pendingEvents.push_back({&DiagramEvents::SelObjRemoved, item});
}

// Puts the item beside the active one, if there is one.
void SelectionState::Join(CChartObject& item)
{
    // The active item goes in first and so keeps its rank. The lists are cleared because AddItem
    // enters it again through OnItemAdded: with A active, joining B leaves A and B listed once
    // each, and both are owed SelObjAdded.
    if (!multi && active)
    {
        multi = std::make_unique<CSelection>(document, CSelection::Origin::Command);
        lists.Clear();
        multi->AddItem(*active);
    }
    if (multi)
        multi->AddItem(item);
}

void SelectionState::Deactivate()
{
    if (active)
        pendingEvents.push_back({&DiagramEvents::FireSelectionLost, active});
    SetActiveItemSilently(nullptr);
}

void SelectionState::Activate(CChartObject* item)
{
    SetActiveItemSilently(item);
    if (item)
        pendingEvents.push_back({&DiagramEvents::FireItemSelected, item});
}

// The items still in it are not announced as removed: the active item's events and SelectionChanged tell the host.
void SelectionState::DropMultiSelection()
{
    if (!multi)
        return;
    Discard(std::move(multi));
    // The multi-selection is gone by now, so this cuts the lists down to the active item.
    SetActiveItemSilently(active.Get());
}

void SelectionState::Repaint(const CChartObject* item)
{
    // Finding the bounds of many items at each step would cost more than it saves.
    if (multi && lists.IsDeferring())
        repaintOwed = true;
    else if (multi)
        document.InvalidateAll();
    else if (item)
    {
        const Rect area = item->GetRepaintRect(Dependants::Include);
        document.InvalidateDocRect(area.Inflated(Truncate(document.GetSettings().SelHandleSize)));
    }
}

void SelectionState::RepaintIfOwed()
{
    // The debt is cleared only once the lists no longer defer; until then the exchange is not
    // reached.
    if (!lists.IsDeferring() && std::exchange(repaintOwed, false))
        document.InvalidateAll();
}

void SelectionState::Announce()
{
    if (pendingEvents.empty())
        return;
    // The queue is taken out before anything is raised. A sink that changes the selection fills a
    // new one, which its own Announce raises, so no event comes twice.
    auto events = std::exchange(pendingEvents, {});
    for (const auto& [raise, item] : events)
    {
        // An earlier sink may have deleted the item, or made another one active.
        if (item && (raise != &DiagramEvents::FireItemSelected || active == item.Get()))
            (document.Events().*raise)(*item);
    }
    // Selecting many items one by one announces each: the room serves the next.
    if (pendingEvents.empty())
    {
        events.clear();
        pendingEvents = std::move(events);
    }
}
