// Undo as an operation sees it. The operation begins a record, changes the diagram, and commits the record; a record
// that is not committed is dropped. While undo is off a record is empty and all of this costs nothing.
//
//     UndoRecord record = document.UndoRecorder().BeginModify();
//     record.AddItem(box);
//     ...
//     record.Commit();
#pragma once

#include <memory>

class CBox;
class CChartObject;
class CGroup;
class CTable;
class IUndoRecorder;

// One step of the history. Actions know items by serial number, because undo and redo delete and re-create them.
class UndoAction
{
public:
    virtual ~UndoAction() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;

    // Takes in an item, as it is now. An item that is already in stays as it was first seen.
    virtual void AddItem(CChartObject&) {}
    void AddItemWithAttachments(CChartObject& item);

    // Takes the state after the change.
    virtual void Finish() {}

    // Where items go that change as a side effect while this action is pending; null when it keeps none.
    virtual UndoAction* ModifyAction() { return nullptr; }

    // The operation did something that cannot be undone, so neither can anything before it.
    bool clearsHistory = false;
};

class UndoRecord
{
public:
    UndoRecord() = default;
    UndoRecord(IUndoRecorder& recorder, std::unique_ptr<UndoAction> action);
    UndoRecord(UndoRecord&& other) noexcept = default;
    UndoRecord& operator=(UndoRecord other) noexcept;
    ~UndoRecord();

    explicit operator bool() const { return action != nullptr; }
    UndoAction* Action() const { return action.get(); }

    void AddItem(CChartObject& item);
    void AddItemWithAttachments(CChartObject& item);

    // Until it is committed or dropped, this is the record that changing items add themselves to. An operation nested
    // inside may make its own pending for a while.
    void MakePending();

    // Finishes the action and hands it to the history, which raises UndoActionRecorded. The record is empty afterwards.
    void Commit();

private:
    std::unique_ptr<UndoAction> Take();

    IUndoRecorder* recorder = nullptr;
    std::unique_ptr<UndoAction> action;
};

class IUndoRecorder
{
public:
    // Add the items when they are complete; the record also keeps the selection at its commit.
    virtual UndoRecord BeginCreate() = 0;
    // Add the items before they change.
    virtual UndoRecord BeginModify() = 0;
    // These take the state before the change at once.
    virtual UndoRecord BeginSelectionChange() = 0;
    virtual UndoRecord BeginGroupChange(CGroup& group) = 0;
    virtual UndoRecord BeginRowExpand(CTable& table, long row) = 0;
    virtual UndoRecord BeginTableScroll(CTable& table) = 0;
    // Already pending, for NoteVisibilityChange.
    virtual UndoRecord BeginExpand(CBox& box) = 0;

    // Where an item that is about to be modified adds itself: the pending record or its companion, or null.
    // Do not keep it across an event.
    virtual UndoAction* GetModifyActionInProgress() = 0;

    // Call before an expansion shows, or a collapse hides, a box or an arrow.
    virtual void NoteVisibilityChange(CChartObject& item) = 0;

    // For what cannot be undone. Marks the pending record or else the host's open one; without either, clears the
    // history at once.
    virtual void NoteIrreversibleChange() = 0;

protected:
    ~IUndoRecorder() = default;

private:
    friend class UndoRecord;
    virtual void Record(std::unique_ptr<UndoAction> action) = 0;
    virtual void SetPending(UndoAction& action, bool pending) = 0;
};
