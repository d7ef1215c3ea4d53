/*
 * Carries an undo action from the start of an operation to its commit or its end. Both ways out go
 * through Take, which ends the pending state and empties the record.
 */
#include "model/undo_recorder.h"

#include "model/chart_object.h"
#include "model/visitors.h"

void UndoAction::AddItemWithAttachments(CChartObject& item)
{
    CMethodCallVisitor add([&](CChartObject& visited) { AddItem(visited); });
    item.VisitHierarchy(add);
}

UndoRecord::UndoRecord(IUndoRecorder& recorder, std::unique_ptr<UndoAction> action)
    : recorder(&recorder), action(std::move(action))
{}

// The previous action ends up in the parameter, whose destructor drops it and ends its pending
// state.
UndoRecord& UndoRecord::operator=(UndoRecord other) noexcept
{
    std::swap(recorder, other.recorder);
    std::swap(action, other.action);
    return *this;
}

UndoRecord::~UndoRecord() { Take(); }

void UndoRecord::AddItem(CChartObject& item)
{
    if (action)
        action->AddItem(item);
}

void UndoRecord::AddItemWithAttachments(CChartObject& item)
{
    if (action)
        action->AddItemWithAttachments(item);
}

void UndoRecord::MakePending()
{
    if (action)
        recorder->SetPending(*action, true);
}

void UndoRecord::Commit()
{
    // The record may be a member of something that a sink deletes, so nothing of it is used after Record.
    if (std::unique_ptr<UndoAction> finished = Take())
    {
        // Take has run by now, so the action is no longer registered as pending while it finishes.
        finished->Finish();
        recorder->Record(std::move(finished));
    }
}

std::unique_ptr<UndoAction> UndoRecord::Take()
{
    // Must come before the move, while the action is still held here.
    if (action)
        recorder->SetPending(*action, false);
    return std::move(action);
}
