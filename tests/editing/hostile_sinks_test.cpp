// A sink may do anything inside any event. The checked build traps on what would be a crash or a leak.
#include "editing/dragged_data.h"
#include "editing/gestures.h"
#include "support/description.h"
#include "support/temporary_file.h"

#include <set>

namespace
{
using Act = void (*)(HostedDiagram&);

// A scripted user action. ProvokeInEveryEvent runs it once undisturbed and demands the outcome
// event at least once, so a gesture that misses its target fails instead of passing for want of
// events.
struct Operation
{
    const char* name;
    EventId outcome;  // when nothing disturbs it
    Act perform;
};

// The points are aimed at the layout that Arrange builds, so the two change together: {60, 60} is
// the middle of the selected box at 20 to 100, {100, 100} its lower right corner, and {240, 240}
// lies in the lone box at 200 to 280.
const Operation kGestures[] = {
    {"draw a box", evBoxCreated,
     [](HostedDiagram& host) {
         host.Drag({400, 300}, {480, 380});
     }},
    {"draw an arrow", evArrowCreated,
     [](HostedDiagram& host) {
         host.Drag({240, 240}, {240, 60});
     }},
    {"move", evSelectionMoved,
     [](HostedDiagram& host) {
         host.Drag({60, 60}, {70, 160});
     }},
    {"resize", evObjectModified,
     [](HostedDiagram& host) {
         host.Drag({100, 100}, {130, 130});
     }},
    {"move several", evSelectionMoved,
     [](HostedDiagram& host) {
         host.Drag({10, 10}, {260, 90}, kControlKey);
         host.Drag({60, 60}, {70, 160});
     }},
    {"split and reconnect", evArrowDestChanged,
     [](HostedDiagram& host) {
         host.Click({150, 60});
         host.Drag({150, 60}, {150, 150});
         host.Drag({200, 60}, {240, 240});
     }},
    {"leave a container", evObjAddToContainer,
     [](HostedDiagram& host) {
         host.Click({444, 80});
         host.Drag({444, 80}, {100, 400});
         host.Drag({100, 400}, {445, 40});
     }},
    {"select and delete", evArrowDeleted,
     [](HostedDiagram& host) {
         host.Click({240, 60}, kControlKey);
         // The outcome is the arrow's deletion: it joins the two boxes selected by now, so it goes
         // with whichever of them Delete takes.
         host.Key(VK_DELETE);
     }},
    {"edit", evBoxTextEdited,
     [](HostedDiagram& host) {
         host.DoubleClick({240, 60});
         host.Click({400, 400});
     }},
};

template <class Action>
void ForEachBox(HostedDiagram& host, Action action)
{
    // The list is asked for once, before the first action, and the action may delete the boxes it
    // names.
    for (const auto& box : Elements(host.diagram, &IDiagrex::get_boxes))
        action(box.Get());
}

void SelectAll(HostedDiagram& host)
{
    ForEachBox(host, [&](IBoxItem* box) { host.diagram->AddToSelection(box); });
}

// Nothing is dropped on a control that a sink has released already.
void Drop(HostedDiagram& host, EDragDropMode mode, Point point, EDragDataType type)
{
    if (!host.diagram)
        return;
    const auto data = MakeCom<DraggedData>();
    if (type == dtChartData)
        data->OfferSelectionOf(host);
    else
    {
        data->OfferText();
        data->OfferPicture();
    }
    host.diagram->put_DragDropMode(mode);
    data->DropOn(host, point);
}

const Operation kTransfers[] = {
    {"drop on a box", evDropAcceptedByBox,
     [](HostedDiagram& host) {
         Drop(host, drRequestAccept, {240, 60}, dtText);
     }},
    {"drop on a cell", evDropAcceptedByTableCell,
     [](HostedDiagram& host) {
         Drop(host, drRequestAccept, {510, 230}, dtText);
     }},
    {"drop for the host", evDropInBoxVB,
     [](HostedDiagram& host) {
         Drop(host, drProgrControlVB, {240, 60}, dtText);
     }},
    {"drop items", evDropAccepted,
     [](HostedDiagram& host) {
         host.Drag({10, 10}, {260, 90}, kControlKey);
         Drop(host, drRequestAccept, {200, 400}, dtChartData);
     }},
    {"cut and paste", evItemsPasted,
     [](HostedDiagram& host) {
         host.Drag({10, 10}, {500, 90}, kControlKey);
         host.Key('X', kControlKey);
         host.Key('V', kControlKey);
     }},
    {"undo and redo", evActionRedone,
     [](HostedDiagram& host) {
         host.Key(VK_DELETE);
         host.Key('Z', kControlKey);
         host.Key('Y', kControlKey);
     }},
    {"undo a selection of several", evSelObjAdded,
     [](HostedDiagram& host) {
         host.Drag({10, 10}, {500, 90}, kControlKey);
         // The drag above raises events too, so the sink may have released the control by now and
         // left diagram null.
         if (host.diagram)
             host.diagram->ClearSelection();
         host.Key('Z', kControlKey);
         host.Key('Y', kControlKey);
     }},
    {"load a selection of several", evSelObjAdded,
     [](HostedDiagram& host) {
         static const TemporaryFile file(L"selection.xml");
         host.Drag({10, 10}, {500, 90}, kControlKey);
         if (host.diagram && SUCCEEDED(host.diagram->SaveToXml(file)) && host.diagram)
             host.diagram->LoadFromXml(file);
     }},
};

// Arrange makes sure of a diagram and Provoke runs one of these at most once per gesture, so none
// of them tests for null. Release is the one that leaves the fixture without a diagram.
const std::pair<const char*, Act> kMischief[] = {
    {"delete", [](HostedDiagram& host) { ForEachBox(host, [&](IBoxItem* box) { host.diagram->DeleteItem(box); }); }},
    {"clear", [](HostedDiagram& host) { host.diagram->ClearAll(); }},
    {"undo", [](HostedDiagram& host) { host.diagram->Undo(); }},
    {"deselect", [](HostedDiagram& host) { host.diagram->ClearSelection(); }},
    {"select", SelectAll},
    {"hide", [](HostedDiagram& host) { ForEachBox(host, [](IBoxItem* box) { box->put_Visible(VARIANT_FALSE); }); }},
    {"cut and paste",
     [](HostedDiagram& host) {
         host.diagram->CutToClipboard();
         host.diagram->PasteFromClipboard();
     }},
    {"reload",
     [](HostedDiagram& host) {
         Bstr saved;  // refused while a load runs
         if (SUCCEEDED(host.diagram->SaveToString(VARIANT_FALSE, saved.Receive())))
             host.diagram->LoadFromString(saved);
     }},
    {"release", [](HostedDiagram& host) { host.ReleaseDiagram(); }},
};

// An event that stands between the same two neighbours as an earlier one comes from the same place.
std::vector<int> DistinctMoments(const EventIds& ids)
{
    // The key is the event with its direct neighbours: two ids at either end of the list, and one
    // if the event is alone.
    std::set<EventIds> seen;
    std::vector<int> moments;
    // For A B A B A the keys are AB, ABA, BAB, ABA and BA; the fourth is known already, so the
    // moments are 0, 1, 2 and 4.
    for (auto id = ids.begin(); id != ids.end(); ++id)
        if (seen.emplace(id == ids.begin() ? id : id - 1, id + 1 == ids.end() ? id + 1 : id + 2).second)
            moments.push_back(static_cast<int>(id - ids.begin()));
    return moments;
}

// Replays a gesture from the same start again and again, with one mischief inside one event of it.
// Positions recorded in the undisturbed run serve as event numbers in the disturbed ones, so
// Arrange has to yield the same diagram and settings on every call.
class HostileSinks : public Gestures
{
protected:
    void Arrange()
    {
        if (!diagram)
            Recreate();
        diagram->ClearAll();
        diagram->put_AlignToGrid(VARIANT_FALSE);
        diagram->put_UndoDepth(50);
        diagram->put_ArrowsSplittable(VARIANT_TRUE);
        diagram->put_InplaceEditAllowed(VARIANT_TRUE);
        diagram->put_ClipboardFlags(fCopyAsBitmap, VARIANT_FALSE);
        diagram->put_ClipboardFlags(fCopyAsEnhancedMetafile, VARIANT_FALSE);
        Table(500, 200, 100, 100);
        const auto container = Box(400, 20, 90, 30), first = Box(20, 20, 80, 80);
        container->put_Style(bsContainer);
        // PutInContainer moves the box away from the origin, which is why the gestures pick it up
        // at {444, 80}.
        Box(0, 0, 60, 60)->PutInContainer(container.Get());
        Box(200, 200, 80, 80);
        Arrow(first, Box(200, 20, 80, 80));
        Select({first.Get()});
        SetFocus(InputWindow());
    }

    // Does the mischief inside the gesture's n-th event.
    void Provoke(Act gesture, Act mischief, int n)
    {
        Arrange();
        events->OnEvery([&](auto&) {
            // The count drops before the mischief runs and goes on below zero, so events that the
            // mischief raises itself do not set it off again.
            if (n-- == 0)
                mischief(*this);
        });
        gesture(*this);
        // The handler refers to n and mischief of this call, so it has to go before they do; the
        // checks that follow must run undisturbed as well.
        events->OnEvery(nullptr);
    }

    void ExpectAWorkingDiagram()
    {
        // A link or an attachment that has come loose at one end does not survive saving.
        witness.diagram->LoadFromString(Bstr(Get(diagram, &IDiagrex::SaveToString, 0)));
        EXPECT_EQ(Describe(witness.diagram), Describe(diagram));

        for (int step = 0; step < 3; ++step)
            diagram->Undo();
        // Paints at once if there is something to paint, so that drawing is put to the test on
        // what the undos left.
        UpdateWindow(InputWindow());
        const long before = BoxCount();
        // A press, a move and a release on empty ground must still draw exactly one box; a drag
        // left over from the disturbed gesture would show here.
        MouseDown({520, 380});
        MouseMove({580, 440});
        MouseUp({580, 440});
        EXPECT_EQ(BoxCount(), before + 1);
    }

    void ProvokeInEveryEvent(std::span<const Operation> operations)
    {
        for (const auto& [name, outcome, perform] : operations)
        {
            Arrange();
            perform(*this);
            // A failure returns from this function, so the remaining operations are not run.
            ASSERT_GT(events->Count(outcome), 0) << name;

            const std::vector<int> moments = DistinctMoments(events->Take());
            for (const auto& [mischiefName, mischief] : kMischief)
                for (const int n : moments)
                {
                    SCOPED_TRACE(testing::Message() << name << ", " << mischiefName << " in event " << n);
                    Provoke(perform, mischief, n);
                    // After a release there is nothing to check, and the next Arrange recreates
                    // the control.
                    if (diagram)
                        ExpectAWorkingDiagram();
                }
        }
    }

    HostedDiagram witness{Hosting::None};
};
}  // namespace

TEST_F(HostileSinks, CannotBreakAGesture) { ProvokeInEveryEvent(kGestures); }

TEST_F(HostileSinks, CannotBreakADropAPasteOrAnUndo) { ProvokeInEveryEvent(kTransfers); }

// Deleting a box has its container line up the others. Moving the inner container reports the move of its item, and
// the sink's deletions reach from there to the outer container while it is still placing the inner one.
TEST_F(HostileSinks, CannotEndAContainerUnderItsOwnArrangement)
{
    const auto outer = Box(100, 100, 60, 20), first = Box(300, 300, 40, 30), inner = Box(300, 300, 60, 20);
    first->PutInContainer(outer.Get());
    inner->PutInContainer(outer.Get());
    Box(400, 300, 40, 30)->PutInContainer(inner.Get());
    events->OnEvery([&](const Event& event) {
        // Deleting raises events as well, so this handler is entered again from within its own
        // loop.
        for (const Variant& argument : event.arguments)
            if (argument.vt == VT_DISPATCH && argument.pdispVal)
                diagram->DeleteItem(argument.pdispVal);
    });
    // The container has placed the box, so the click asks for its present bounds instead of using
    // {300, 300}.
    Click(Bounds(first).Center(), 0, Button::Right);
    events->OnEvery(nullptr);
    EXPECT_EQ(BoxCount(), 0);
}
