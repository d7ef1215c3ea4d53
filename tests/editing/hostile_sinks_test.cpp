// A sink may do anything inside any event. The checked build traps on what would be a crash or a leak.
#include "editing/gestures.h"

namespace
{
using Act = void (*)(HostedDiagram&);

const struct
{
    const char* name;
    EventId outcome;  // when nothing disturbs it
    Act perform;
} kGestures[] = {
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
         host.Key(VK_DELETE);
     }},
    {"edit", evBoxTextEdited,
     [](HostedDiagram& host) {
         host.DoubleClick({240, 60});
         host.Click({400, 400});
     }},
};

void DeleteBoxes(HostedDiagram& host)
{
    const auto boxes = Get(host.diagram, &IDiagrex::get_boxes);
    for (long index = Get(boxes, &IBoxes::get_count) - 1; index >= 0; --index)
        host.diagram->DeleteItem(Get(boxes, &IBoxes::get_Item, index).Get());
}

const std::pair<const char*, Act> kMischief[] = {
    {"delete", DeleteBoxes},
    {"clear", [](HostedDiagram& host) { host.diagram->ClearAll(); }},
    {"undo", [](HostedDiagram& host) { host.diagram->Undo(); }},
    {"deselect", [](HostedDiagram& host) { host.diagram->ClearSelection(); }},
    {"release", [](HostedDiagram& host) { host.ReleaseDiagram(); }},
};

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
        const auto container = Box(400, 20, 90, 30), first = Box(20, 20, 80, 80);
        container->put_Style(bsContainer);
        Box(0, 0, 60, 60)->PutInContainer(container.Get());
        Box(200, 200, 80, 80);
        Arrow(first, Box(200, 20, 80, 80));
        Select({first.Get()});
    }

    // Does the mischief inside the gesture's n-th event. False when there are not that many.
    bool Provoke(Act gesture, Act mischief, int n)
    {
        Arrange();
        events->OnEvery([&](auto&) {
            if (n-- == 0)
                mischief(*this);
        });
        gesture(*this);
        events->OnEvery(nullptr);
        return n < 0;
    }

    void ExpectAWorkingDiagram()
    {
        for (int step = 0; step < 3; ++step)
            diagram->Undo();
        Screenshot();
        const long before = BoxCount();
        Drag({520, 380}, {580, 440});
        EXPECT_EQ(BoxCount(), before + 1);
    }
};
}  // namespace

TEST_F(HostileSinks, CannotBreakAGesture)
{
    for (const auto& [gestureName, outcome, gesture] : kGestures)
    {
        Arrange();
        gesture(*this);
        ASSERT_GT(events->Count(outcome), 0) << gestureName;

        for (const auto& [mischiefName, mischief] : kMischief)
            for (int n = 0; Provoke(gesture, mischief, n); ++n)
            {
                SCOPED_TRACE(testing::Message() << gestureName << ", " << mischiefName << " in event " << n);
                if (diagram)
                    ExpectAWorkingDiagram();
            }
    }
}
