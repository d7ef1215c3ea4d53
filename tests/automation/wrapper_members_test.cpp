// What holds for every member of every wrapper, checked by walking the type library.
#include "automation/sample_values.h"
#include "support/type_library.h"

#include <map>
#include <set>

namespace
{
using Names = std::set<std::string>;

// One interface to run the whole suite against. The type library supplies its members, so a new
// member is covered without being listed here, as long as the count is raised with it.
struct Kind
{
    const char* name;
    const IID& iid;
    // Pins how many members the walk must find, so that a walk that comes back short cannot let
    // the other tests pass with nothing checked.
    size_t memberCount;
};

// GoogleTest finds this by the argument's namespace, and PrintToStringParamName turns the output
// into the suffix of the test name. The name must therefore consist of letters, digits or
// underscores.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

// Picks the types whose values can be compared as text and made up from a number or a string.
// Interface pointers and arrays are left out. A by-reference type does not match, so ReadAll
// strips VT_BYREF first.
bool IsPlain(VARTYPE type)
{
    return type == VT_I2 || type == VT_I4 || type == VT_UI4 || type == VT_R4 || type == VT_BOOL || type == VT_BSTR ||
           type == VT_VARIANT;
}

// Runs each test once per Kind. Members are called in two ways: by name through IDispatch, with
// converted arguments, or straight through the vtable with nothing in them.
class WrapperMembers : public DiagramTest, public testing::WithParamInterface<Kind>
{
protected:
    // New items stay unselected, so that handles appear only where NewConspicuousObject selects
    // its object.
    WrapperMembers() { diagram->put_SelectAfterCreate(VARIANT_FALSE); }

    // Alone in the diagram but for the nodes that it needs, and above them.
    ComPtr<IDispatch> NewObject()
    {
        // Every call deletes what the previous one made, so only the latest object is still
        // connected to an item.
        diagram->ClearAll();
        const auto from = Box(20, 20, 40, 40);
        const IID& iid = GetParam().iid;
        if (iid == IID_IBoxItem)
            return Box(100, 100, 80, 60);
        if (iid == IID_ITableItem)
            return Table(100, 100, 100, 110);
        if (iid == IID_IArrowItem)
            return Arrow(from, Box(200, 200, 40, 40));
        if (iid == IID_IGroupItem)
            return Get(diagram, &IDiagrex::CreateGroup, from.Get());
        return Get(diagram, &IDiagrex::CreateDecorationLine, 100, 100, 200, 150);
    }

    // With all that reaches beyond its bounds: a long text, a shadow, an arrow and the handles.
    ComPtr<IDispatch> NewConspicuousObject()
    {
        const auto object = NewObject();
        const Bstr text(L"A text that is wider than its item");
        const auto other = Box(320, 30, 40, 40);
        // Query gives null when the object lacks the interface, which makes it the test for the
        // kind of item. Groups and lines match none of the branches and are only selected.
        if (const auto box = Query<IBoxItem>(object))
        {
            box->put_Text(text);
            box->put_TextStyle(tsBelow);
            Arrow(box, other);
        }
        else if (const auto table = Query<ITableItem>(object))
        {
            table->put_Caption(text);
            table->SetText(0, 0, text);
            Relation(table, 1, Table(300, 200, 80, 100), 1);
        }
        else if (const auto arrow = Query<IArrowItem>(object))
        {
            arrow->put_Segments(3);
            arrow->put_Text(text);
            Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowPoint(other.Get(), 1);
        }
        diagram->AddToSelection(object.Get());
        return object;
    }

    // An indexed property is taken at index 0.
    static std::vector<Variant> Indexes(const Member& member) { return {member.parameters.size() - 1, Variant(0)}; }

    // Values of every type are compared as text. A false VT_BOOL reads as 0, which AnotherValue
    // relies on.
    static std::wstring AsText(const Variant& value) { return std::wstring(View(ChangeType(value, VT_BSTR)->bstrVal)); }

    // Reads each property whose result is plain, keyed by its name. The result is the last
    // parameter of a getter, passed by reference; the ones before it are indexes and are taken as
    // 0.
    std::map<std::string, std::wstring> ReadAll(IDispatch* object) const
    {
        std::map<std::string, std::wstring> values;
        for (const Member& member : members)
            if (member.kind == INVOKE_PROPERTYGET && IsPlain(member.parameters.back() & ~VT_BYREF))
            {
                Variant value;
                EXPECT_EQ(CallByName(object, member.name, DISPATCH_PROPERTYGET, Indexes(member), &value), S_OK)
                    << member.name;
                values[member.name] = AsText(value);
            }
        return values;
    }

    // Chooses a value that differs from the current one and that the setter accepts. A number that
    // reads 0 becomes 1 and any other becomes 0, so 7 gives 0.
    static Variant AnotherValue(const Member& setter, const std::wstring& current)
    {
        const VARTYPE type = setter.parameters.back();
        if (type == VT_BSTR || type == VT_VARIANT)
            return Variant(L"other");
        if (type == VT_BOOL)
            return Variant(current == L"0");
        if (setter.name == "ShapeOrientation")
            return Variant(90);
        // A span that reads 1 would get 0 from the rule below, and the table refuses a span of 0.
        if (setter.name == "Segments" || setter.name.ends_with("Span"))
            return Variant(2);
        return Variant(current == L"0" ? 1 : 0);
    }

    // Calls `visit(object, setter, value)` with a new object for each property that takes a number or a text.
    template <class Visit>
    void ForEachSetter(Visit visit)
    {
        for (const Member& setter : members)
        {
            // An end takes an anchor only from a node that has anchor points.
            const bool needsPattern = setter.name == "OrgnAnchor" || setter.name == "DestAnchor";
            if (setter.kind != INVOKE_PROPERTYPUT || !IsPlain(setter.parameters.back()) || needsPattern)
                continue;
            SCOPED_TRACE(setter.name);
            // A new object for each setter keeps the effects of one from showing up in the checks
            // of the next.
            const auto object = NewObject();
            // The lookup throws when a setter has no readable getter of the same name, so a
            // property that can only be written would end the test here.
            visit(object.Get(), setter, AnotherValue(setter, ReadAll(object.Get()).at(setter.name)));
        }
    }

    // Answers whether the document was marked modified.
    bool Put(IDispatch* object, const Member& setter, const Variant& value)
    {
        // Lets pending messages run first, so that the mark and the update region seen afterwards
        // come from this change and not from an earlier one.
        Pump();
        diagram->put_Dirty(VARIANT_FALSE);
        auto arguments = Indexes(setter);
        // The new value comes after the indexes, as in the setter's own parameter list.
        arguments.push_back(value);
        EXPECT_EQ(CallByName(object, setter.name, DISPATCH_PROPERTYPUT, arguments), S_OK);
        return Get(diagram, &IDiagrex::get_Dirty);
    }

    // Through the vtable, with every number 0 and every pointer null.
    static HRESULT CallWithNothing(IDispatch* object, const Member& member)
    {
        using Slot = HRESULT (*)(IDispatch*, void*, void*, void*, void*, void*, void*, void*, void*);
        // On x64 a VARIANT is too large for a register and is passed by address. Its slot must
        // therefore point to an empty one, as a null there would be a broken call and not an empty
        // argument.
        VARIANT empty{};
        // Eight slots serve every signature, since on x64 a callee ignores arguments that it does
        // not take. A member with more than eight parameters would need a longer list here and in
        // Slot.
        void* a[8]{};
        for (size_t index = 0; index < member.parameters.size(); ++index)
            if (member.parameters[index] == VT_VARIANT)
                a[index] = &empty;
        // A COM object starts with the pointer to its vtable, so the member is fetched by its slot
        // number and gets the object as its first argument.
        return (*reinterpret_cast<Slot**>(object))[member.slot](object, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    }

    const std::vector<Member> members = MembersOf(GetParam().iid);
};

// Takes a snapshot of all readable properties before and after each setter. The two may differ
// only in the property itself and in those known to follow it.
TEST_P(WrapperMembers, EachPropertyKeepsItsValueAndLeavesTheOthersAlone)
{
    // Properties of an arrow that are worked out from its points, and so change when its style,
    // segments or routing do.
    const Names geometry = {"CtrlPtX", "CtrlPtY", "CtrlPtCount", "Length", "Segments", "PrpHorzFirst"};
    // Maps a property to those that may change along with it. Their new values are accepted as
    // they are, so each entry here gives up a check.
    const std::map<std::string, Names> followers = {{"Text", {"PlainText"}}, {"Style", geometry},
                                                    {"Segments", geometry},  {"AutoRoute", geometry},
                                                    {"CtrlPtX", {"Length"}}, {"CtrlPtY", {"Length"}}};

    ForEachSetter([&](IDispatch* object, const Member& setter, const Variant& value) {
        if (setter.name.ends_with("sCount"))
            return;  // the cells that the others are read from would go
        auto expected = ReadAll(object);
        Put(object, setter, value);
        const auto actual = ReadAll(object);
        // Followers take over whatever was read afterwards. The inner test skips those that the
        // interface under test does not have.
        if (followers.contains(setter.name))
            for (const std::string& follower : followers.at(setter.name))
                if (expected.contains(follower))
                    expected[follower] = actual.at(follower);
        // Must come after the followers, because Segments is in its own list of followers. Set
        // last, its expected value is the one that was put, not the one that was read.
        expected[setter.name] = AsText(value);
        for (const auto& [name, text] : expected)
            EXPECT_EQ(actual.at(name), text) << name;
    });
}

// Sorts the setters by three questions: whether a change marks the document, whether it repaints,
// and whether putting the same value again counts as a change. A setter that is in none of the
// lists marks and repaints every time.
TEST_P(WrapperMembers, EachSetterMarksAndRepaintsWhatItShould)
{
    // Neither mark the document nor repaint.
    const Names silent = {"VariantTag", "CellVariantTag", "IgnoreLayout", "Constraints",
                          "CtrlPtX",    "CtrlPtY",        "PrpHorzFirst", "PrpStartOrientation"};
    // Mark the document, but change nothing that is drawn.
    const Names invisible = {"Tag",
                             "UserData",
                             "UserString",
                             "ToolTip",
                             "CellToolTip",
                             "Locked",
                             "Printable",
                             "AllowInplaceEdit",
                             "FeedbackColor",
                             "FeedbackPenStyle",
                             "FeedbackPenWidth",
                             "Obstacle",
                             "HyperLink",
                             "AllowIncomingArrows",
                             "AllowOutgoingArrows",
                             "IncmAnchor",
                             "OutgAnchor",
                             "LayoutGap",
                             "LayoutStyle",
                             "AllowContainment",
                             "AutoResizeContainer",
                             "ControlActivation",
                             "AxControlId",
                             "Dynamic",
                             "Rigid",
                             "SnapToNodeBorder",
                             "AllowMoveStart",
                             "AllowMoveEnd",
                             "LinkStyle",
                             "FollowMasterRotation"};
    // Compare with the current value first and do nothing when it is equal.
    const Names skipEqualValue = {"Printable",
                                  "PenStyle",
                                  "PenWidth",
                                  "PicturePos",
                                  "SelStyle",
                                  "AllowInplaceEdit",
                                  "FeedbackColor",
                                  "FeedbackPenStyle",
                                  "FeedbackPenWidth",
                                  "AllowIncomingArrows",
                                  "AllowOutgoingArrows",
                                  "TextAntiAliasing",
                                  "FillStyle",
                                  "FillColor2",
                                  "WindowFrame",
                                  "RotateContents",
                                  "RotateText",
                                  "Expandable",
                                  "IncmAnchor",
                                  "OutgAnchor",
                                  "LayoutGap",
                                  "LayoutStyle",
                                  "AllowContainment",
                                  "AutoResizeContainer",
                                  "ControlActivation",
                                  "ArrowHead",
                                  "ArrowBase",
                                  "IntermArrowHead",
                                  "AllowMoveStart",
                                  "AllowMoveEnd",
                                  "Segments",
                                  "CellBorders",
                                  "LinkStyle",
                                  "OffsetHeaderRows",
                                  "Scrollable",
                                  "CurrScrollRow",
                                  "ColumnsCount",
                                  "RowsCount",
                                  "HeaderRow",
                                  "RowExpanded",
                                  "CellPicturePos",
                                  "CellRowSpan",
                                  "CellColumnSpan",
                                  "FollowMasterRotation"};
    const IID& iid = GetParam().iid;

    ForEachSetter([&](IDispatch* object, const Member& setter, const Variant& value) {
        const std::string& name = setter.name;
        const bool notifies = !silent.contains(name) && !(iid == IID_IBoxItem && name == "EnableStyledText");
        EXPECT_EQ(Put(object, setter, value), notifies);
        // With a null rectangle GetUpdateRect only tells whether anything is waiting to be
        // painted. It leaves the update region as it is, and the next Put pumps it away.
        EXPECT_EQ(GetUpdateRect(InputWindow(), nullptr, FALSE) != FALSE, notifies && !invisible.contains(name));

        // PenWidth, for example, marks the document the first time and not the second, while Tag
        // marks it both times. Visible compares first in all items but groups, and so do the style
        // properties of arrows.
        const bool skips = skipEqualValue.contains(name) || (name == "Visible" && iid != IID_IGroupItem) ||
                           (iid == IID_IArrowItem && name.ends_with("Style"));
        if (name != "RotationAngle" && name != "AxControlId")  // the box decides for these
        {
            EXPECT_EQ(Put(object, setter, value), notifies && !skips) << "for the same value";
        }
    });
}

// Compares the screen after each change with what it should show. An item that invalidates too
// little, such as its bounds without its shadow or handles, leaves pixels behind.
TEST_P(WrapperMembers, NoChangeLeavesAnythingStaleOnTheScreen)
{
    for (const Member& member : members)
    {
        // Methods are walked as well as setters. One without parameters passes the test for plain
        // types, as all_of is true for an empty list.
        if (member.kind == INVOKE_PROPERTYGET || !std::ranges::all_of(member.parameters, IsPlain) ||
            member.name.starts_with("CtrlPt"))  // these wait for Update
            continue;
        const auto object = NewConspicuousObject();
        Screenshot();
        // The second call acts on the object as the first one left it, so growing and shrinking
        // are both seen. Only the last argument gets the value, and indexes stay 0.
        for (const long value : {30, 0})
        {
            std::vector arguments(member.parameters.size(), Variant(0));
            if (!arguments.empty())
                arguments.back() = Variant(value);
            // The result is ignored, since a member may refuse the value. What counts is that the
            // screen is right either way.
            CallByName(object.Get(), member.name, member.kind, arguments);
            EXPECT_EQ(StalePixels(*this), Rect()) << member.name << ' ' << value;
        }
    }
}

TEST_P(WrapperMembers, NullPointersCrashNothing)
{
    // Stops the test at once if the walk found a different number of members than expected.
    ASSERT_EQ(members.size(), GetParam().memberCount);
    for (const Member& member : members)
    {
        // A new object each time, as a member called with nothing may still change or delete the
        // item.
        const HRESULT result = CallWithNothing(NewObject().Get(), member);
        // A last parameter by reference is normally where the result goes, so success with a null
        // there would hide a lost result. In SetPolyShape the pointer is input.
        if (!member.parameters.empty() && (member.parameters.back() & VT_BYREF) && member.name != "SetPolyShape")
        {
            EXPECT_NE(result, S_OK) << member.name;
        }
    }
}

TEST_P(WrapperMembers, EveryMemberFailsOnceTheItemOrTheControlIsGone)
{
    // The second call clears the diagram, which deletes the item behind the first object but
    // leaves its wrapper alive. The order matters: swapped, the two checks would test the wrong
    // objects.
    const auto deleted = NewObject();
    const auto orphaned = NewObject();
    for (const Member& member : members)
        EXPECT_EQ(CallWithNothing(deleted.Get(), member), CO_E_OBJNOTCONNECTED) << member.name;
    // The second item is still in the diagram up to here, so its wrapper loses the control and not
    // just the item.
    ReleaseDiagram();
    for (const Member& member : members)
        EXPECT_EQ(CallWithNothing(orphaned.Get(), member), CO_E_OBJNOTCONNECTED) << member.name;
}

// The empty prefix keeps the test names short, as in
// EachPropertyKeepsItsValueAndLeavesTheOthersAlone/Box. When a member is added to an interface,
// its count here must change too.
INSTANTIATE_TEST_SUITE_P(, WrapperMembers,
                         testing::Values(Kind{"Box", IID_IBoxItem, 167}, Kind{"Arrow", IID_IArrowItem, 118},
                                         Kind{"Table", IID_ITableItem, 174}, Kind{"Group", IID_IGroupItem, 19},
                                         Kind{"Line", IID_IDecorationLine, 33}),
                         testing::PrintToStringParamName());
}  // namespace
