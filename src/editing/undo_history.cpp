/*
 * Keeps the actions in one deque split at `done`: those before it can be undone, those from it on
 * can be redone. An operation gets its record from a Begin method, and Record later takes the
 * action into the open composite or onto the deque. Undo and Redo both go through Run, which keeps
 * `running` set while the action works. During that time nothing is recorded and ApplyLimits
 * leaves the deque alone, so the action cannot be destroyed while it is executing.
 */
#include "editing/undo_history.h"

#include "editing/undo_actions.h"
#include "editing/undo_item_actions.h"
#include "model/document.h"
#include "model/events.h"
#include "platform/scope.h"

UndoHistory::UndoHistory(IDocument& document) : document(document) {}

UndoHistory::~UndoHistory() = default;

void UndoHistory::SetDepth(long newDepth)
{
    // A negative depth counts as 0, which also keeps the later conversion to size_t in range.
    depth = std::max(newDepth, 0L);
    ApplyLimits();
}

void UndoHistory::Clear()
{
    // Only a request: ApplyLimits carries it out at once, or when the running action has returned.
    clearRequested = true;
    ApplyLimits();
}

std::optional<UndoHistory::Steps> UndoHistory::TakeSteps()
{
    if (running)
    {
        Clear();
        return std::nullopt;
    }
    std::optional<Steps> steps(std::in_place);
    // Swapping with the empty deque leaves this history empty but at the same depth.
    steps->actions.swap(actions);
    steps->done = std::exchange(done, 0);
    steps->depth = depth;
    return steps;
}

void UndoHistory::RestoreSteps(Steps&& steps) noexcept
{
    actions = std::move(steps.actions);
    done = steps.done;
    depth = steps.depth;
}

void UndoHistory::ApplyLimits() noexcept
{
    if (running)
        return;
    // The request is used up here, after the test of `running`, so a request made during an action
    // survives until it ends.
    const size_t limit = std::exchange(clearRequested, false) ? 0 : depth;
    while (actions.size() > limit)
        actions.pop_back();
    // With five actions, four of them done, and a depth of 2, the last three go and `done` falls
    // from 4 to 2.
    done = std::min(done, actions.size());
}

void UndoHistory::Undo()
{
    if (CanUndo() && !running)
        Run(*actions[done - 1], &UndoAction::Undo, done - 1);
}

void UndoHistory::Redo()
{
    if (!CanRedo() || running)
        return;
    // Advanced before the run, so that the running action sits at `done - 1` in both directions.
    ++done;
    Run(*actions[done - 1], &UndoAction::Redo, done);
}

void UndoHistory::Run(UndoAction& action, void (UndoAction::*step)(), size_t doneAfterwards)
{
    running = true;
    const ScopeExit finish([&] {
        // The flag has to fall first, or ApplyLimits would return without doing anything. `done`
        // is set before the call too, because ApplyLimits may have to lower it.
        running = false;
        done = doneAfterwards;
        ApplyLimits();
    });
    (action.*step)();
}

bool UndoHistory::BeginRecord()
{
    if (openComposite)
        return false;
    openComposite = std::make_unique<UndoComposite>();
    return true;
}

bool UndoHistory::EndRecord()
{
    if (!openComposite)
        return false;
    // The exchange empties `openComposite` before Record looks at it. Otherwise Record would add
    // the composite to itself instead of putting it on the deque.
    Record(std::exchange(openComposite, nullptr));
    return true;
}

bool UndoHistory::MergeRecords(long count)
{
    if (count < 2 || done < static_cast<size_t>(count) || openComposite || running)
        return false;
    const size_t first = done - count;
    auto composite = std::make_unique<UndoComposite>();
    for (size_t index = first; index < done; ++index)
        composite->Add(std::move(actions[index]));
    // This drops the emptied slots and the redo tail together. With five actions, `done` at 4 and
    // a count of 3, actions 1 to 3 move into the composite, action 4 is dropped, and two steps
    // remain, both done.
    actions.resize(first);
    actions.push_back(std::move(composite));
    done = actions.size();
    return true;
}

void UndoHistory::Record(std::unique_ptr<UndoAction> action)
{
    if (!IsRecording())
        return;
    if (openComposite)
        return openComposite->Add(std::move(action));

    // Read before the action is moved away.
    const bool irreversible = action->clearsHistory;
    // A new step invalidates the redo tail. The oldest step then goes if the depth is exceeded: at
    // depth 3 with three done, the fourth pushes out the first.
    actions.resize(done);
    actions.push_back(std::move(action));
    if (std::ssize(actions) > depth)
        actions.pop_front();
    done = actions.size();

    document.Events().UndoActionRecorded();
    if (irreversible)
        Clear();
}

template <class Action, class... Arguments>
UndoRecord UndoHistory::Begin(Arguments&... arguments)
{
    // An empty record stands for an operation that is not recorded, and no image is taken for it.
    if (!IsRecording())
        return {};
    return {*this, std::make_unique<Action>(document, arguments...)};
}

UndoRecord UndoHistory::BeginCreate() { return Begin<UndoCreateAction>(); }
UndoRecord UndoHistory::BeginModify() { return Begin<UndoModifyAction>(); }
UndoRecord UndoHistory::BeginSelectionChange() { return Begin<UndoSelAction>(); }
UndoRecord UndoHistory::BeginGroupCreate(CGroup& group) { return Begin<UndoCreateGroupAction>(group); }
UndoRecord UndoHistory::BeginGroupDelete(CGroup& group) { return Begin<UndoDeleteGroupAction>(group); }
UndoRecord UndoHistory::BeginGroupChange(CGroup& group) { return Begin<UndoModifyGroupAction>(group); }
UndoRecord UndoHistory::BeginRowExpand(CTable& table, long row) { return Begin<UndoExpandRowAction>(table, row); }
UndoRecord UndoHistory::BeginTableScroll(CTable& table) { return Begin<UndoTableScrollAction>(table); }
void UndoHistory::RecordCustomAction(long id) { Begin<UndoCustomAction>(id).Commit(); }

UndoRecord UndoHistory::BeginExpand(CBox& box)
{
    UndoRecord record = Begin<UndoExpandAction>(box);
    record.MakePending();
    return record;
}

UndoRecord UndoHistory::BeginDelete(std::span<CChartObject* const> victims)
{
    UndoRecord record = Begin<UndoDeleteAction>(victims);
    record.MakePending();
    return record;
}

void UndoHistory::RecordPaste(std::span<const ItemRef> items, std::span<const GroupRef> groups)
{
    if (!IsRecording())
        return;
    auto creation = std::make_unique<UndoCreateAction>(document);
    for (const ItemRef& item : items)
        if (item)
            creation->AddItem(*item);

    auto composite = std::make_unique<UndoComposite>();
    composite->Add(std::move(creation));
    for (const GroupRef& group : groups)
        if (group)
            composite->Add(std::make_unique<UndoCreateGroupAction>(document, *group));
    UndoRecord(*this, std::move(composite)).Commit();
}

void UndoHistory::SetPending(UndoAction& action, bool isPending)
{
    // Erasing first prevents duplicates and moves an action that is set pending again to the
    // innermost place.
    std::erase(pending, &action);
    if (isPending)
        pending.push_back(&action);
}

UndoAction* UndoHistory::GetModifyActionInProgress() { return Pending() ? Pending()->ModifyAction() : nullptr; }

void UndoHistory::NoteVisibilityChange(CChartObject& item)
{
    if (auto* expansion = dynamic_cast<UndoExpandAction*>(Pending()))
        expansion->AddItem(item);
}

void UndoHistory::NoteIrreversibleChange()
{
    // An unfinished action is only marked, and Record clears the history once it arrives. With
    // nothing under way, the steps are dropped directly.
    if (UndoAction* open = Pending() ? Pending() : openComposite.get())
        open->clearsHistory = true;
    else
        Clear();
}
