// The undo actions that keep no image of an item: composites, the host's own steps, groups, expansion and tables.
#pragma once

#include "editing/undo_images.h"
#include "model/undo_recorder.h"

// Owns its children and stands for them as a single step. The history fills one between
// BeginRecord and EndRecord, when it merges finished steps, and for a paste.
class UndoComposite final : public UndoAction
{
public:
    void Add(std::unique_ptr<UndoAction> child);

    void Finish() override;
    void Undo() override;
    void Redo() override;

private:
    std::vector<std::unique_ptr<UndoAction>> children;
};

// The host does the work, in its handlers.
class UndoCustomAction final : public UndoAction
{
public:
    UndoCustomAction(IDocument& document, long id) : document(document), id(id) {}

    void Undo() override;
    void Redo() override;

private:
    IDocument& document;
    long id;
};

class UndoCreateGroupAction : public UndoAction
{
public:
    // The image is taken here, so the group must exist and have the content to be kept when the
    // action is built.
    UndoCreateGroupAction(IDocument& document, CGroup& group) : document(document), image(group) {}

    void Undo() override;
    void Redo() override;

private:
    IDocument& document;
    GroupImage image;
};

// Deletion is creation with the directions swapped. The inherited constructor takes the image, so
// build this while the group still exists.
class UndoDeleteGroupAction final : public UndoCreateGroupAction
{
public:
    using UndoCreateGroupAction::UndoCreateGroupAction;

    void Undo() override { UndoCreateGroupAction::Redo(); }
    void Redo() override { UndoCreateGroupAction::Undo(); }
};

class UndoModifyGroupAction final : public UndoAction
{
public:
    // GroupImage has no default constructor, so `after` starts as a copy of `before`. That relies
    // on `before` being declared first.
    UndoModifyGroupAction(IDocument& document, CGroup& group) : document(document), before(group), after(before) {}

    void Finish() override;
    void Undo() override { Restore(before); }
    void Redo() override { Restore(after); }

private:
    void Restore(const GroupImage& image);

    IDocument& document;
    GroupImage before, after;
};

class UndoExpandAction final : public UndoAction
{
public:
    UndoExpandAction(IDocument& document, CBox& box);

    // UndoHistory::NoteVisibilityChange passes items here while this is the innermost pending
    // action.
    void AddItem(CChartObject& item) override;
    void Finish() override;
    void Undo() override { Restore(before); }
    void Redo() override { Restore(after); }

private:
    struct Entry
    {
        explicit Entry(const CChartObject& item);

        // A serial number and not a pointer, because deleting an item and undoing that makes a new
        // object.
        uint32_t serialNumber;
        bool visible;
        bool expanded;  // of a box
    };

    struct State
    {
        std::vector<Entry> entries;
        SelectionImage selection;
    };

    void Restore(const State& state);

    IDocument& document;
    State before, after;
    std::unordered_set<uint32_t> members;
};

class UndoExpandRowAction final : public UndoAction
{
public:
    UndoExpandRowAction(IDocument& document, CTable& table, long row);

    void Finish() override;
    void Undo() override { Restore(before); }
    void Redo() override { Restore(after); }

private:
    void Restore(bool expanded);

    IDocument& document;
    // The table is looked up by serial number for the same reason as in UndoExpandAction::Entry: a
    // reference would dangle once the table had been deleted and recreated.
    uint32_t tableId;
    long row;
    bool before, after;
};

class UndoTableScrollAction final : public UndoAction
{
public:
    UndoTableScrollAction(IDocument& document, CTable& table);

    void Finish() override;
    void Undo() override { Restore(before); }
    void Redo() override { Restore(after); }

private:
    void Restore(long scrollRow);

    IDocument& document;
    uint32_t tableId;
    long before, after;
};
