/*
 * Expands and collapses a box by showing or hiding the boxes its arrows lead to. SetExpanded opens
 * an undo record, ChangeExpansion flips the state and SpreadExpansion walks the arrows, so
 * visibility changes are noted between opening and committing the record. The walk holds weak
 * references, because an arrow or box may be gone by the time it is used.
 */
#include "nodes/box.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/settings.h"
#include "nodes/expander.h"

void CBox::SetExpandable(bool expandable)
{
    Expandable = expandable;
    SetInteractor(expandable ? std::make_unique<CExpander>(*this) : nullptr);
}

void CBox::SetExpanded(bool expanded)
{
    UndoRecord record;
    if (!GetSettings().EventFlags[fOverrideTreeExpanding])
        record = document.UndoRecorder().BeginExpand(*this);
    ChangeExpansion(expanded);
    record.Commit();
}

void CBox::ChangeExpansion(bool expanded)
{
    if (std::exchange(Expanded, expanded) == expanded)
        return;
    const Pin pin(*this);
    if (!GetSettings().EventFlags[fOverrideTreeExpanding])
        SpreadExpansion();
    document.InvalidateAll();
}

// Depth first, on a stack of its own: a chain of boxes can be longer than the call stack is deep.
void CBox::SpreadExpansion()
{
    const bool expanding = Expanded;
    // Collapsing reaches the whole tree below, while expanding stops after one level unless
    // RecursiveExpand is set.
    const bool passesOn = !expanding || GetSettings().RecursiveExpand;
    const ArrowEnd toward = GetSettings().ExpandOnIncoming ? ArrowEnd::Origin : ArrowEnd::Destination;

    std::vector<WeakRef<CArrow>> waiting;
    const auto queueArrowsOf = [&](const CBox& box) {
        // Pushed in reverse, so that arrows a, b, c are also taken off the stack as a, b, c.
        const ArrowList& arrows = box.Arrows(Opposite(toward));
        waiting.insert(waiting.end(), arrows.rbegin(), arrows.rend());
    };

    queueArrowsOf(*this);
    while (!waiting.empty())
    {
        const WeakRef<CArrow> arrow = std::move(waiting.back());
        waiting.pop_back();
        Node* const node = !arrow ? nullptr : expanding ? arrow->Reveal(toward) : arrow->Hide(toward);
        // A collapse that comes round a cycle must not hide the button that undoes it.
        if (!node || node->GetType() != ItemType::Box || node->hidden != expanding || (node == this && !expanding))
            continue;

        const WeakRef<CBox> box = static_cast<CBox*>(node);
        expanding ? box->RevealOnExpand() : box->HideOnCollapse();
        // A box passes the change on only when its own state flips, which also brings a walk round
        // a cycle to an end.
        if (box && passesOn && std::exchange(box->Expanded, expanding) != expanding)
            queueArrowsOf(*box);
    }
}

void CBox::RevealOnExpand()
{
    // Noted before the flag changes, while the box still has its old state.
    document.UndoRecorder().NoteVisibilityChange(*this);
    hidden = false;
}

void CBox::HideOnCollapse()
{
    document.UndoRecorder().NoteVisibilityChange(*this);
    hidden = true;
    document.RemoveItemFromSelection(*this);
}
