// The actions that can be undone and redone, and the records that operations under way are still building.
// Sinks may call anything while an action runs: a nested undo or redo then does nothing, new records are dropped, and
// clearing and resizing wait until the action has returned.
#pragma once

#include "model/item_ref.h"
#include "model/undo_recorder.h"

#include <deque>
#include <optional>
#include <span>
#include <vector>

class IDocument;
class UndoComposite;

class UndoHistory final : public IUndoRecorder
{
public:
    explicit UndoHistory(IDocument& document);
    ~UndoHistory();

    // The number of steps kept; 0 switches undo off. A smaller depth keeps the oldest steps.
    long GetDepth() const { return depth; }
    void SetDepth(long newDepth);

    // What a load sets aside until it ends. Not while an action runs, which must find its place again: the history is
    // cleared then, as soon as the action returns.
    struct Steps
    {
        std::deque<std::unique_ptr<UndoAction>> actions;
        size_t done;
        long depth;
    };
    // Neither moves a deque into a new one, which takes memory: a load that runs out of it still puts the steps back.
    std::optional<Steps> TakeSteps();
    void RestoreSteps(Steps&& steps) noexcept;

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < actions.size(); }
    void Undo();
    void Redo();
    void Clear();

    // The host's composite: whatever is recorded in between becomes one step. False when out of turn.
    bool BeginRecord();
    bool EndRecord();
    bool MergeRecords(long count);

    UndoRecord BeginCreate() override;
    UndoRecord BeginModify() override;
    UndoRecord BeginSelectionChange() override;
    UndoRecord BeginGroupChange(CGroup& group) override;
    UndoRecord BeginRowExpand(CTable& table, long row) override;
    UndoRecord BeginTableScroll(CTable& table) override;
    UndoRecord BeginExpand(CBox& box) override;

    // Already pending. It holds the victims and their arrows as they are now, so begin it before the first one goes.
    UndoRecord BeginDelete(std::span<CChartObject* const> victims);
    UndoRecord BeginGroupCreate(CGroup& group);
    UndoRecord BeginGroupDelete(CGroup& group);
    void RecordCustomAction(long id);
    void RecordPaste(std::span<const ItemRef> items, std::span<const GroupRef> groups);

    UndoAction* GetModifyActionInProgress() override;
    void NoteVisibilityChange(CChartObject& item) override;
    void NoteIrreversibleChange() override;

private:
    void Record(std::unique_ptr<UndoAction> action) override;
    void SetPending(UndoAction& action, bool isPending) override;

    template <class Action, class... Arguments>
    UndoRecord Begin(Arguments&... arguments);
    bool IsRecording() const { return depth > 0 && !running; }
    UndoAction* Pending() const { return pending.empty() || running ? nullptr : pending.back(); }
    void Run(UndoAction& action, void (UndoAction::*step)(), size_t doneAfterwards);
    void ApplyLimits() noexcept;

    IDocument& document;
    std::deque<std::unique_ptr<UndoAction>> actions;
    size_t done = 0;  // the actions from here on are the redo tail
    long depth = 0;
    std::unique_ptr<UndoComposite> openComposite;
    std::vector<UndoAction*> pending;  // the innermost operation's last
    bool running = false;
    bool clearRequested = false;
};
