// Hosts that call anything with anything, users who click anywhere, and sinks that join in.
#include "abuse/object_pool.h"
#include "platform/scope.h"
#include "support/description.h"

#include <set>

namespace
{
// Holds the limits of 16-bit and 32-bit signed numbers beside small values. The sweep gives them
// to members that do not ask for work; the others get -2 to 40.
constexpr long kBoundaries[] = {0, 1, -1, 2, 5, 18, 256, 4096, 32767, -32768, 1 << 30, LONG_MAX, LONG_MIN};

// Such a member does as much work as it is asked for, and two thousand million rounds are no hang.
bool AsksForWork(const Member& member)
{
    return member.name.ends_with("Iterations") || member.name.ends_with("Rounds") || member.name.ends_with("sCount") ||
           member.name.ends_with("Segments");
}

// The single parameter is where the result goes, so there is no input to vary and the sweep leaves
// such members out.
bool IsPlainGetter(const Member& member) { return member.kind == INVOKE_PROPERTYGET && member.parameters.size() == 1; }

// Methods are few beside the properties, but it is they that change the diagram.
const Member& AnyMember(const ObjectPool::Object& object, Dice& dice)
{
    // Draws up to three times and stops at the first method. If a quarter of the members were
    // methods, one would come up in 37 of 64 cases instead of 16; after three misses a property is
    // used.
    const Member* member = &dice.OneOf(*object.members);
    for (int roll = 0; roll < 2 && member->kind != INVOKE_FUNC; ++roll)
        member = &dice.OneOf(*object.members);
    return *member;
}

class AbuseOfMembers : public DiagramTest
{
protected:
    // What any state must stand.
    void UseTheDiagram(const ObjectPool::Object& lastUsed)
    {
        Trace("use");
        // The diagram cannot usefully be arranged around itself, so this step is left out when the
        // object last used was a diagram.
        if (!Query<IDiagrex>(lastUsed.dispatch))
            diagram->ArrangeDiagram(lastUsed.dispatch.Get());
        // Mouse input and rendering need a control in its site. Without hosting, only the calls
        // below are made.
        if (site->Control())
        {
            Drag({60, 50}, {90, 170});
            Drag({500, 400}, {580, 460});
            Render();
        }
        diagram->CreateArrow(Box(300, 200, 50, 50).Get(), nullptr, nullptr);
        // Whatever has been done to the diagram, what it saves must load again.
        EXPECT_EQ(diagram->LoadFromString(Bstr(Get(diagram, &IDiagrex::SaveToString, VARIANT_TRUE))), S_OK);
    }

    void ActAsAUser(Dice& dice)
    {
        // Zero stands three times among five entries, so 60 percent of the gestures that use
        // modifiers come without one.
        constexpr DWORD kModifiers[] = {0, 0, 0, kControlKey, kShiftKey};
        constexpr UINT kKeys[] = {VK_DELETE, VK_LEFT, VK_DOWN, VK_TAB, VK_ESCAPE, VK_RETURN, 'Z', 'Y', 'X', 'C', 'V'};
        const auto place = [&] { return Point(dice.Between(10, 520), dice.Between(10, 400)); };
        const Point from = place(), to = place();
        const DWORD modifiers = dice.OneOf(kModifiers);
        // Rolls 6 and 7 both reach the default, which makes a click followed by a drag twice as
        // likely as each other gesture.
        const size_t gesture = dice.Below(8);
        Trace("gesture " + std::to_string(gesture) + testing::PrintToString(std::vector{from, to}));
        switch (gesture)
        {
        case 0: return Click(from, modifiers, dice.OneIn(4) ? Button::Right : Button::Left);
        case 1: return DoubleClick(from);
        // Leaves the button down on purpose, so that later calls and keys arrive in the middle of
        // a drag. Gesture 3 or the end of the sequence lets it go.
        case 2: return BeginDrag(from, to, modifiers);
        case 3: return MouseUp(to);
        case 4: return Key(dice.OneOf(kKeys), dice.OneIn(2) ? kControlKey : 0);
        case 5: return Pump();
        default: return Click(from), Drag(from, to, modifiers);
        }
    }

    void RunRandomSequence(Dice& dice)
    {
        ObjectPool pool(*this, other);
        const auto number = [&] { return dice.OneIn(2) ? dice.Between(-1, 9) : dice.Between(0, 400); };
        const auto callAnything = [&] {
            // The first object of the pool is favoured: it is taken one time in three and can also
            // come up in the other draws.
            const ObjectPool::Object object = dice.OneIn(3) ? pool.objects.front() : pool.AnyObject(dice);
            const Member& member = AnyMember(object, dice);
            pool.Call(object, member, dice, [&] { return AsksForWork(member) ? dice.Between(0, 6) : number(); });
        };
        const std::function<void()> hostActs[] = {
            callAnything,
            [&] { Trace("undo"), diagram->Undo(); },
            [&] { Trace("redo"), diagram->Redo(); },
            [&] { Trace("delete"), diagram->DeleteItem(dice.OneOf(pool.objects).dispatch.Get()); },
        };
        // Seven times in eight this is a plain call. The eighth picks evenly among four acts, so
        // undo, redo and delete get 1 in 32 each.
        const auto actAsTheHost = [&] { dice.OneIn(8) ? dice.OneOf(hostActs)() : callAnything(); };

        int depth = 0;
        events->OnEvery([&](const Event& event) {
            // Calls made by the sink can raise further events, which come back here before the
            // outer one returns. The depth is already raised when it is tested, so the first two
            // levels may act and the third and deeper ones only return.
            const ScopedValue nested(depth, depth + 1);
            if (depth > 2 || !dice.OneIn(6))
                return;
            Trace("in " + testing::PrintToString(event.id));
            dice.OneIn(2) ? dice.OneOf(hostActs)() : callAnything();
        });
        for (int step = 0; step < 150; ++step)
            dice.OneIn(5) ? ActAsAUser(dice) : actAsTheHost();
        // The sink refers to locals of this function, so it has to be removed before they go. The
        // button is then released in case a drag is still open.
        events->OnEvery(nullptr);
        MouseUp({0, 0});
        UseTheDiagram(pool.objects.front());
    }

    // Presses on a box, its inside or its expand button.
    void ActOnABox(Dice& dice)
    {
        const auto boxes = Elements(diagram, &IDiagrex::get_boxes);
        if (boxes.empty())
            return ActAsAUser(dice);
        const Rect bounds = Bounds(dice.OneOf(boxes));
        // For a box from (100, 100) to (160, 140) these are the centre (130, 120), the point (165,
        // 104) just outside the right edge, where the expand button is, and a random point within
        // the bounds.
        const Point places[] = {bounds.Center(),
                                {bounds.right + 5, bounds.top + 4},
                                {dice.Between(bounds.left, bounds.right), dice.Between(bounds.top, bounds.bottom)}};
        const Point at = dice.OneOf(places), to(dice.Between(0, 520), dice.Between(0, 400));
        const size_t gesture = dice.Below(5);
        Trace("on a box " + std::to_string(gesture) + testing::PrintToString(std::vector{at, to}));
        switch (gesture)
        {
        case 0: return Click(at, 0, Button::Right);
        case 1: return Click(at, dice.OneIn(4) ? kControlKey : 0);
        case 2: return Drag(at, to);
        case 3: return DoubleClick(at);
        default: return Key(VK_DELETE);
        }
    }

    // Containers inside containers, tied by arrows and groups, under a sink that deletes what every event names, or
    // clears the diagram, or loads it again.
    void RunRandomInputOverContainers(Dice& dice)
    {
        diagram->put_UndoDepth(20);
        diagram->put_BoxesExpandable(VARIANT_TRUE);
        std::vector<ComPtr<IBoxItem>> boxes;
        for (int index = 0; index < 8; ++index)
            boxes.push_back(
                Box(dice.Between(0, 460), dice.Between(0, 360), dice.Between(20, 80), dice.Between(20, 60)));
        // Box 0 takes 2, 3 and 4; box 1 takes 5, 6 and 7; box 4, itself inside 0, then takes 7,
        // which has already been put into 1. The limit of 8 stops the last run after that one box.
        for (const auto& [container, first] : {std::pair{0, 2}, {1, 5}, {4, 7}})
            for (int index = first; index < std::min(first + 3, 8); ++index)
                boxes[index]->PutInContainer(boxes[container].Get());
        for (int arrow = 0; arrow < 6; ++arrow)
        {
            const auto& from = dice.OneOf(boxes);
            // Both ends are drawn freely, so an arrow may lead from a box to itself.
            Arrow(from, dice.OneOf(boxes));
        }
        for (int group = 0; group < 3; ++group)
        {
            const auto& master = dice.OneOf(boxes);
            if (const auto made = Get(diagram, &IDiagrex::CreateGroup, master.Get()))
                made->AttachToCorner(dice.OneOf(boxes).Get(), 0);
        }

        // Saved before the sink is set, so the mischief that loads it brings back the full
        // arrangement however much has been deleted.
        const Bstr document(Get(diagram, &IDiagrex::SaveToString, 0));
        const std::function<void(const Event&)> mischief[] = {
            [&](const Event& event) {
                for (const Variant& argument : event.arguments)
                    if (argument.vt == VT_DISPATCH && argument.pdispVal)
                        diagram->DeleteItem(argument.pdispVal);
            },
            [&](const Event&) {
                if (dice.OneIn(4))
                    diagram->ClearAll();
            },
            [&](const Event&) {
                if (dice.OneIn(4))
                    diagram->LoadFromString(document);
            },
        };
        // One kind of mischief is kept for the whole round, so a failing seed points to a single
        // sort of interference.
        const auto& sink = dice.OneOf(mischief);
        int depth = 0;
        events->OnEvery([&](const Event& event) {
            const ScopedValue nested(depth, depth + 1);
            // Deleting, clearing and loading can raise events of their own. The sink answers up to
            // three levels deep, which tests nesting and still lets it end.
            if (depth <= 3)
                sink(event);
        });
        // One step in eight is an undo or a redo, evenly split; the rest go to a box, or to any
        // place once no box is left.
        for (int step = 0; step < 40; ++step)
            dice.OneIn(8) ? void(dice.OneIn(2) ? diagram->Undo() : diagram->Redo()) : ActOnABox(dice);
        events->OnEvery(nullptr);
        MouseUp({0, 0});
    }

    void ExpectNothingLeft()
    {
        ReleaseDiagram();
        other.ReleaseDiagram();
        // Recorded events hold their arguments, which can be references to items. They must be
        // dropped after both diagrams are released, or CanUnload would still find live objects.
        events->Clear();
        other.events->Clear();
        ASSERT_EQ(CanUnload(), S_OK);
    }

    const ScratchFolder scratch;
    HostedDiagram other{Hosting::None};
};
}  // namespace

TEST_F(AbuseOfMembers, EveryMemberStandsBoundaryValuesAndStrangeObjects)
{
    const size_t objectCount = ObjectPool(*this, other).objects.size();
    ForEachSeed(1, [&](Dice& dice) {
        // Members are remembered by address, so objects that share a member list are recognised as
        // the same type. The first gets the full sweep and later ones about one member in six.
        std::set<const Member*> swept;
        for (size_t index = 0; index < objectCount; ++index)
            for (const Member& member : *ObjectPool(other, other).objects[index].members)
            {
                // Of the further boxes and arrows, each seed takes a sample.
                if (IsPlainGetter(member) || (!swept.insert(&member).second && !dice.OneIn(6)))
                    continue;
                // Both diagrams are renewed for each member, so that index picks the same sort of
                // object each time and damage from one member does not reach the next.
                Recreate(dice.OneIn(3) ? Hosting::Windowed : Hosting::None);
                other.diagram->ClearAll();
                ObjectPool pool(*this, other);
                Trace("object " + std::to_string(index));
                // Four calls with fresh arguments on the same object, so a later call also meets
                // the state that an earlier one left.
                for (int call = 0; call < 4; ++call)
                    pool.Call(pool.objects[index], member, dice,
                              [&] { return AsksForWork(member) ? dice.Between(-2, 40) : dice.OneOf(kBoundaries); });
                UseTheDiagram(pool.objects[index]);
                events->Clear();
            }
    });
}

TEST_F(AbuseOfMembers, RandomSequencesOfCallsAndInputWithSinksThatInterfere)
{
    ForEachSeed(20, [&](Dice& dice) {
        Recreate(dice.OneIn(4) ? Hosting::Windowless : Hosting::Windowed);
        other.Recreate(Hosting::None);
        RunRandomSequence(dice);
        ExpectNothingLeft();
    });
}

TEST_F(AbuseOfMembers, RandomInputOverContainersWithSinksThatDeleteClearOrLoad)
{
    const auto round = [&](Dice& dice) {
        Recreate();
        RunRandomInputOverContainers(dice);
        ExpectNothingLeft();
    };
    // This seed once had a sink end a container while the container was placing its items.
    Dice found(47);
    // Runs outside ForEachSeed, so it happens on every run, whatever first seed or scale the
    // environment asks for.
    round(found);
    ForEachSeed(10, round);
}
