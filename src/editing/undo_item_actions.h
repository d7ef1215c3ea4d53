// The undo actions for items that are created, deleted and modified, and for the selection.
#pragma once

#include "diagrex_idl.h"
#include "editing/undo_images.h"
#include "model/document.h"
#include "model/undo_recorder.h"

class UndoModifyAction final : public UndoAction
{
public:
    explicit UndoModifyAction(IDocument& document) : document(document) {}

    void AddItem(CChartObject& item) override { before.Add(item); }
    UndoAction* ModifyAction() override { return this; }
    void Finish() override;
    void Undo() override;
    void Redo() override;

private:
    IDocument& document;
    ItemImages before, after;
};

// What creation and deletion share: each is the other's undoing. The companion takes the items that change on the way,
// such as rerouted arrows and the container that an item leaves.
class UndoLifeAction : public UndoAction
{
public:
    UndoAction* ModifyAction() override { return &companion; }
    void Finish() override { companion.Finish(); }

protected:
    enum class Direction
    {
        Undo,
        Redo
    };

    UndoLifeAction(IDocument& document, EActionType type) : document(document), companion(document), type(type) {}

    void BringItemsBack(Direction direction);
    void DeleteItems(Direction direction);

    IDocument& document;
    ItemImages images;
    std::vector<GroupImage> groups;
    SelectionImage selection;  // while the items are there
    UndoModifyAction companion;

private:
    void Report(Direction direction, CChartObject& item);

    EActionType type;
};

class UndoCreateAction final : public UndoLifeAction
{
public:
    explicit UndoCreateAction(IDocument& document) : UndoLifeAction(document, actCreate) {}

    void AddItem(CChartObject& item) override { images.Add(item); }
    void Finish() override;
    void Undo() override;
    void Redo() override { BringItemsBack(Direction::Redo); }
};

class UndoDeleteAction final : public UndoLifeAction
{
public:
    UndoDeleteAction(IDocument& document, std::span<CChartObject* const> victims);

    void AddItem(CChartObject& item) override;
    void Undo() override { BringItemsBack(Direction::Undo); }
    void Redo() override;

private:
    std::unordered_set<const CGroup*> groupsSeen;
};

class UndoSelAction final : public UndoAction
{
public:
    explicit UndoSelAction(IDocument& document) : document(document), before(document) {}

    void Finish() override { after = SelectionImage(document); }
    void Undo() override { before.Restore(document); }
    void Redo() override { after.Restore(document); }

private:
    IDocument& document;
    SelectionImage before, after;
};
