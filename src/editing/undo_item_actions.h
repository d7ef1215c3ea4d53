// The undo actions for items that are created, deleted and modified, and for the selection.
#pragma once

#include "diagrex_idl.h"
#include "editing/undo_images.h"
#include "model/undo_recorder.h"

class UndoModifyAction final : public UndoAction
{
public:
    explicit UndoModifyAction(CDiagrex& control) : control(control) {}

    void AddItem(CChartObject& item) override { before.Add(item); }
    UndoAction* ModifyAction() override { return this; }
    void Finish() override;
    void Undo() override;
    void Redo() override;

private:
    CDiagrex& control;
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

    UndoLifeAction(CDiagrex& control, EActionType type) : control(control), companion(control), type(type) {}

    void BringItemsBack(Direction direction);
    void DeleteItems(Direction direction);

    CDiagrex& control;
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
    explicit UndoCreateAction(CDiagrex& control) : UndoLifeAction(control, actCreate) {}

    void AddItem(CChartObject& item) override { images.Add(item); }
    void Finish() override;
    void Undo() override;
    void Redo() override { BringItemsBack(Direction::Redo); }
};

class UndoDeleteAction final : public UndoLifeAction
{
public:
    UndoDeleteAction(CDiagrex& control, std::span<CChartObject* const> victims);

    void AddItem(CChartObject& item) override;
    void Undo() override { BringItemsBack(Direction::Undo); }
    void Redo() override;

private:
    std::unordered_set<const CGroup*> groupsSeen;
};

class UndoSelAction final : public UndoAction
{
public:
    explicit UndoSelAction(CDiagrex& control) : control(control), before(control) {}

    void Finish() override { after = SelectionImage(control); }
    void Undo() override { before.Restore(control); }
    void Redo() override { after.Restore(control); }

private:
    CDiagrex& control;
    SelectionImage before, after;
};
