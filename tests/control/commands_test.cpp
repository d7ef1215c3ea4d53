/*
 * Checks the commands and properties of the diagram control itself: error objects, safety options,
 * fonts, finding items, shapes, cursors, tooltips and pictures. Tests named Scripted run a control
 * without a host, and those named Commands run it in one, because they need a window, a container
 * or its font. Several tests first plant a foreign value, such as an error object or a pointer
 * that is not null, so that the check afterwards proves that the control replaced it. Helpers at
 * the top stand in for a container that listens to properties and for a Basic caller that sets
 * them by name.
 */
#include "platform/gdi.h"
#include "support/diagram.h"
#include "support/error_object.h"
#include "support/temporary_file.h"

namespace
{
using Commands = DiagramTest;
using Scripted = DiagramTestIn<Hosting::None>;

// Plays the container's part in property changes. It is asked before a change, where S_FALSE
// refuses it, and told afterwards, which it records in order.
class PropertySink : public ComObject<IPropertyNotifySink>
{
public:
    STDMETHODIMP OnRequestEdit(DISPID) override { return permission; }
    STDMETHODIMP OnChanged(DISPID id) override
    {
        changed.push_back(id);
        return S_OK;
    }

    HRESULT permission = S_OK;
    std::vector<DISPID> changed;
};

using ByteArray = UniqueHandle<SAFEARRAY*, SafeArrayDestroy>;

// Passes the bytes, pairs of x and y, as the one-dimensional byte array that Basic would send.
HRESULT SetPolygon(const ComPtr<IDiagrex>& diagram, const std::vector<BYTE>& bytes)
{
    // The array is destroyed on return, so a polygon that is used later cannot depend on it.
    const ByteArray owner(SafeArrayCreateVector(VT_UI1, 0, bytes.size()));
    // The method takes the address of a SAFEARRAY pointer, which calls for a plain variable
    // besides the owner.
    SAFEARRAY* array = owner;
    std::ranges::copy(bytes, static_cast<BYTE*>(array->pvData));
    return diagram->SetPolyShapeArray(&array);
}

// As Basic sets a property through IDispatch.
HRESULT PutByName(IDispatch& object, const wchar_t* name, long value, EXCEPINFO& shown)
{
    LPOLESTR names = const_cast<wchar_t*>(name);
    // A property put must pass its value as a named argument with this id; without it IDispatch
    // implementations refuse the call.
    DISPID id = DISPID_UNKNOWN, put = DISPID_PROPERTYPUT;
    ThrowIfFailed(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id));
    Variant argument(value);
    // One argument in all, and that one is named.
    DISPPARAMS parameters{&argument, &put, 1, 1};
    return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr, &shown,
                         nullptr);
}

// COM keeps one error object per thread. A failure must replace whatever is there with its own,
// and a success must clear it, or a caller would show a message that belongs to some earlier call.
TEST_F(Scripted, AFailureLeavesItsOwnErrorObjectAndASuccessNone)
{
    EXPECT_EQ(Query<ISupportErrorInfo>(diagram)->InterfaceSupportsErrorInfo(IID_IDiagrex), S_OK);
    const auto box = Box(0, 0, 10, 10);
    const auto arrow = Arrow(box, Box(50, 0, 10, 10));
    VARIANT_BOOL intersects = VARIANT_FALSE;
    // Covers wrong values, an item of the wrong kind, unreadable text and null results. A null
    // pointer is mostly answered with E_POINTER, but get_ArrowHeadSize answers E_INVALIDARG.
    const std::pair<std::function<HRESULT()>, HRESULT> failures[] = {
        {[&] { return diagram->put_UndoDepth(-1); }, E_INVALIDARG},
        {[&] { return diagram->put_ArrowHead(EArrowHead(25)); }, E_INVALIDARG},
        {[&] { return diagram->NodesIntersect(box.Get(), arrow.Get(), &intersects); }, E_INVALIDARG},
        {[&] { return diagram->LoadFromString(Bstr(L"no document at all")); }, E_FAIL},
        {[&] { return diagram->GetDocSize(nullptr, nullptr, nullptr, nullptr); }, E_POINTER},
        {[&] { return diagram->CreateBitmap(nullptr); }, E_POINTER},
        {[&] { return diagram->get_BackColor(nullptr); }, E_POINTER},
        {[&] { return diagram->get_ArrowHeadSize(nullptr); }, E_INVALIDARG},
    };
    for (const auto& [call, failure] : failures)
    {
        // A call that set no error object would leave this one behind, and its description would
        // give it away.
        LeaveForeignErrorObject();
        EXPECT_EQ(call(), failure);
        const auto left = TakeErrorObject();
        // Ends the test here, as the lines below dereference the result.
        ASSERT_TRUE(left);
        EXPECT_EQ(left->source, L"Korvane.Diagrexon");
        EXPECT_NE(left->description, kForeignDescription);
        EXPECT_FALSE(left->description.empty());
        EXPECT_EQ(left->iid, IID_IDiagrex);
    }

    LeaveForeignErrorObject();
    EXCEPINFO shown{};
    // Through Invoke the failure is reported as DISP_E_EXCEPTION, and the original code moves to
    // scode.
    EXPECT_EQ(PutByName(*diagram.Get(), L"UndoDepth", -1, shown), DISP_E_EXCEPTION);
    EXPECT_EQ(shown.scode, E_INVALIDARG);
    EXPECT_EQ(View(shown.bstrSource), L"Korvane.Diagrexon");
    EXPECT_NE(View(shown.bstrDescription), kForeignDescription);
    // The strings in an EXCEPINFO belong to the caller, who has to free them.
    for (BSTR text : {shown.bstrSource, shown.bstrDescription, shown.bstrHelpFile})
        SysFreeString(text);

    // The second put of 5 changes nothing, yet it too must clear the error object.
    const std::function<HRESULT()> successes[] = {
        [&] { return diagram->put_UndoDepth(5); },
        [&] { return diagram->put_UndoDepth(5); },
        [&] { return diagram->put_BackColor(0x123456); },
        [&] { return PutByName(*diagram.Get(), L"UndoDepth", 7, shown); },
        [&] {
            OLE_COLOR color;
            return diagram->get_BackColor(&color);
        },
        [&] { return diagram->ClearUndoBuffer(); },
    };
    for (const auto& call : successes)
    {
        LeaveForeignErrorObject();
        EXPECT_EQ(call(), S_OK);
        EXPECT_FALSE(TakeErrorObject());
    }
}

TEST_F(Scripted, SafetyOptionsAreAnsweredByInterfaceAndOnlyEverAdded)
{
    const auto safety = Query<IObjectSafety>(diagram);
    // Gives the result, the supported options and the enabled ones as one value that can be
    // compared at once.
    const auto optionsOf = [&](REFIID iid) {
        DWORD supported = 0, enabled = 0;
        const HRESULT result = safety->GetInterfaceSafetyOptions(iid, &supported, &enabled);
        return std::tuple<HRESULT, int, int>(result, supported, enabled);
    };
    // In the platform headers option 1 concerns untrusted callers and 2 untrusted data. IDispatch
    // starts with the first one off, while IPersistStreamInit has the second on from the start.
    EXPECT_EQ(optionsOf(IID_IDispatch), std::tuple(S_OK, 1, 0));
    EXPECT_EQ(optionsOf(IID_IPersistStreamInit), std::tuple(S_OK, 2, 2));
    // An interface that the control has but gives no options for yields E_FAIL; one that it lacks
    // yields E_NOINTERFACE.
    EXPECT_EQ(optionsOf(IID_IOleObject), std::tuple(E_FAIL, 0, 0));
    EXPECT_EQ(optionsOf(IID_IStream), std::tuple(E_NOINTERFACE, 0, 0));
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 0, 0), E_FAIL);

    safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1);
    // The mask selects option 1 and the value asks to turn it off, but it stays on. It was set
    // through IDispatch and reads as on through IDiagrex as well.
    safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 0);
    EXPECT_EQ(optionsOf(IID_IDiagrex), std::tuple(S_OK, 1, 1));
}

TEST_F(Scripted, AnUntrustedCallerCannotPassPointersOrHandles)
{
    BYTE triangle[] = {0, 0, 100, 0, 0, 100};
    // Each of these calls takes a raw pointer or a handle, which a script could fill with any
    // number.
    const auto results = [&] {
        return std::vector{diagram->SetPolyShape(3, triangle), diagram->SetMouseCursor(mcPan, 0, VARIANT_FALSE),
                           diagram->RegExtrScrollers(0, 0), diagram->LoadPicFromRes(0, Bstr(L"A"), Bstr(L"B"))};
    };
    const auto safety = Query<IObjectSafety>(diagram);
    // The option for data does not restrict these calls; only the one for callers does.
    safety->SetInterfaceSafetyOptions(IID_IPersistStreamInit, 2, 2);
    EXPECT_EQ(results(), std::vector(4, S_OK));

    safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1);
    EXPECT_EQ(results(), std::vector(4, E_FAIL));
    // The same polygon stays within reach of a script by ways that need no raw pointer: a built-in
    // shape by number, or a byte array that carries its own length.
    EXPECT_EQ(diagram->LoadPredefShape(0), S_OK);
    EXPECT_EQ(SetPolygon(diagram, {0, 0, 100, 0, 0, 100}), S_OK);
}

TEST_F(Scripted, WorksWithoutSiteFontOrWindow)
{
    // A control without a site has no ambient font to take over, so the font is null until one is
    // set.
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Font));
    EXPECT_EQ(Get(diagram, &IDiagrex::get_hwnd), 0u);
    EXPECT_EQ(Get(Query<IVersionInfo>(diagram), &IVersionInfo::get_MinorVersion), 3);

    // Lies far to the right, so that bringing it into view asks for scrolling without a window to
    // scroll.
    const auto box = Box(2000, 10, 40, 40);
    for (auto command : {&IDiagrex::ZoomToFit, &IDiagrex::ZoomIn, &IDiagrex::ShowScrollers, &IDiagrex::HideScrollers,
                         &IDiagrex::Repaint})
        EXPECT_EQ(((*diagram).*command)(), S_OK);
    EXPECT_EQ(diagram->BringIntoView(box.Get()), S_OK);

    // Text can still be measured without a font. Three equal letters must be about three times as
    // wide as one, with 2 units left for rounding.
    Size one, three;
    diagram->MeasureString(Bstr(L"m"), nullptr, &one.cx, &one.cy);
    diagram->MeasureString(Bstr(L"mmm"), nullptr, &three.cx, &three.cy);
    EXPECT_GT(one.cx, 0);
    EXPECT_NEAR(three.cx, 3 * one.cx, 2);
}

TEST_F(Commands, TheDefaultFontIsWatchedUntilItIsReplacedAndMayOutliveTheControl)
{
    const auto font = Get(diagram, &IDiagrex::get_Font);
    // Validating first empties the update region, so what is found afterwards was caused by the
    // change of the font.
    const auto changeRepaints = [&](BOOL bold) {
        ValidateRect(InputWindow(), nullptr);
        Query<IFont>(font)->put_Bold(bold);
        return GetUpdateRect(InputWindow(), nullptr, FALSE);
    };
    EXPECT_TRUE(changeRepaints(TRUE));

    // put_Font stores a copy. The old object is no longer the control's font, so changing it must
    // not repaint any more.
    diagram->put_Font(font.Get());
    EXPECT_FALSE(Same(Get(diagram, &IDiagrex::get_Font), font));
    EXPECT_FALSE(changeRepaints(FALSE));

    // putref_Font takes the object itself and not a copy, so the control now shares it with the
    // test.
    diagram->putref_Font(font.Get());
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_Font), font));
    const auto graphics = Get(diagram, &IDiagrex::get_Graphics);
    // The font and the graphics object are still held here when the control goes. Changing the
    // font must not reach back into the control that watched it.
    ReleaseDiagram();
    EXPECT_EQ(Query<IFont>(font)->put_Italic(TRUE), S_OK);
    EXPECT_EQ(graphics->ShutDown(), S_OK);
}

TEST_F(Commands, TheContainerHearsOfANewFontAndCanRefuseIt)
{
    const auto sink = MakeCom<PropertySink>();
    const Connection connection(diagram.Get(), IID_IPropertyNotifySink, sink.Get());
    // Refused by the container, the change must leave both the font and the document's mark as
    // they were.
    sink->permission = S_FALSE;
    EXPECT_EQ(diagram->putref_Font(nullptr), S_FALSE);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Font));
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));

    sink->permission = S_OK;
    diagram->putref_Font(nullptr);
    diagram->putref_Picture(nullptr);
    // Each change is announced once and in the order made, and the refused attempt is not
    // announced at all.
    EXPECT_EQ(sink->changed, (std::vector<DISPID>{DISPID_FONT, DISPID_PICTURE}));
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Dirty));
}

TEST_F(Scripted, FindsTheFirstItemWithATagAndTheActiveItemOfAKind)
{
    const auto first = Box(0, 0, 40, 40), second = Box(100, 0, 40, 40);
    first->put_Tag(5);
    second->put_Tag(5);
    // Both boxes carry tag 5, and the search must still settle on the first one after it was
    // raised above the second.
    first->ZTop();
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::FindBox, 5), first));
    EXPECT_EQ(diagram->FindBox(5, nullptr), S_FALSE);

    // A new table becomes the active item, which the checks below depend on.
    const auto table = Table(0, 100, 100, 100);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ActiveItemType), aiTable);
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveTable), table));

    // Both start with a pointer that is not null and holds no reference, so the calls can
    // overwrite it without a leak, and a null afterwards shows that they did.
    IBoxItem *active = first.Get(), *found = first.Get();
    // The active item is a table, so there is no active box. The answer is a positive HRESULT,
    // which SUCCEEDED takes for success, so a caller has to look at the pointer.
    EXPECT_EQ(diagram->get_ActiveBox(&active), 12);
    EXPECT_EQ(diagram->FindBox(6, &found), S_FALSE);
    EXPECT_FALSE(active || found);

    const auto arrow = Arrow(first, second);
    const auto group = Get(diagram, &IDiagrex::CreateGroup, second.Get());
    // The three items share tag 8, which shows that each search looks only among items of its own
    // kind.
    arrow->put_Tag(8);
    table->put_Tag(8);
    group->put_Tag(8);
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::FindArrow, 8), arrow));
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::FindTable, 8), table));
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::FindGroup, 8), group));
    IArrowItem* noArrow = nullptr;
    ITableItem* noTable = nullptr;
    IGroupItem* noGroup = nullptr;
    EXPECT_EQ(diagram->FindArrow(7, &noArrow), S_FALSE);
    EXPECT_EQ(diagram->FindTable(7, &noTable), S_FALSE);
    EXPECT_EQ(diagram->FindGroup(7, &noGroup), S_FALSE);
}

TEST_F(Scripted, NodesIntersectByTheirOutlines)
{
    const auto one = Box(0, 0, 100, 100), other = Box(90, 90, 100, 100);
    // As rectangles the two share the square from 90 to 100.
    EXPECT_EQ(Get(diagram, &IDiagrex::NodesIntersect, one.Get(), other.Get()), VARIANT_TRUE);
    // The ellipse is a circle of radius 50 around (50, 50). The nearest corner of the other box,
    // (90, 90), is about 56.6 away, so the bounds still overlap but the outlines do not.
    one->put_Style(bsEllipse);
    EXPECT_EQ(Get(diagram, &IDiagrex::NodesIntersect, one.Get(), other.Get()), VARIANT_FALSE);

    VARIANT_BOOL answer;
    HostedDiagram second(Hosting::None);
    // An arrow is not a node, and a node of another diagram cannot be compared with one of this
    // diagram.
    EXPECT_EQ(diagram->NodesIntersect(one.Get(), Arrow(one, other).Get(), &answer), E_INVALIDARG);
    EXPECT_EQ(diagram->NodesIntersect(one.Get(), second.Box(0, 0, 50, 50).Get(), &answer), E_INVALIDARG);
}

TEST_F(Scripted, ShapesAreFoundByNameOrByAnyKindOfNumber)
{
    const auto shapeAt = [&](const VARIANT& key) { return Get(diagram, &IDiagrex::get_Shapes, key); };
    EXPECT_TRUE(Same(shapeAt(Variant(0)), Get(diagram, &IDiagrex::get_DefaultShape)));

    // The third shape is asked for as a short, as a double behind a reference, and by its id. All
    // must lead to the same object.
    const auto third = shapeAt(Variant(short{2}));
    Variant number(2.0), reference;
    reference.vt = VT_VARIANT | VT_BYREF;
    reference.pvarVal = &number;
    ASSERT_TRUE(third);
    EXPECT_TRUE(Same(shapeAt(reference), third));
    EXPECT_TRUE(Same(shapeAt(Variant(Get(third, &IShapeTemplate::get_ShapeId))), third));

    // None of these is a usable number: 65536 would become 0 if it were cut to 16 bits, 1e20 does
    // not fit a long, and the text 2 is looked up as a name and not as an index.
    for (const Variant& key : {Variant(65536), Variant(-1), Variant(L"2"), Variant(1e20)})
    {
        ComPtr<IShapeTemplate> shape;
        EXPECT_EQ(diagram->get_Shapes(key, &shape), S_FALSE);
        EXPECT_FALSE(shape);
    }
    EXPECT_EQ(diagram->put_DefaultShape(nullptr), E_FAIL);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_AnchorPatterns, Bstr(L"LeftInRightOut")));
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_AnchorPatterns, nullptr));
}

TEST_F(Scripted, NewPolygonBoxesTakeTheLastUsablePolygon)
{
    // Six bytes make three corners, and the odd seventh does not make the call fail. The calls
    // after it do not succeed, so this triangle is still the one that new boxes get.
    EXPECT_EQ(SetPolygon(diagram, {0, 0, 100, 0, 0, 100, 77}), S_OK);
    EXPECT_EQ(diagram->LoadPredefShape(51), S_FALSE);
    EXPECT_EQ(diagram->SetPolyShape(3, nullptr), E_INVALIDARG);
    EXPECT_EQ(diagram->SetPolyShapeArray(nullptr), E_INVALIDARG);
    // These bytes make 32768 points, one more than a signed 16-bit count can hold.
    EXPECT_EQ(SetPolygon(diagram, std::vector<BYTE>(2 * 32768)), E_INVALIDARG);

    diagram->put_BoxStyle(bsPolygon);
    Box(0, 0, 100, 100);
    // The triangle covers the upper left half of the box, up to the line x + y = 100. The point
    // (5, 5) is inside, while (70, 70) adds up to 140 and lies outside it although within the
    // bounds.
    EXPECT_TRUE(Get(diagram, &IDiagrex::GetBoxAt, 5, 5));
    EXPECT_FALSE(Get(diagram, &IDiagrex::GetBoxAt, 70, 70));
}

TEST_F(Scripted, TheDefaultLibraryShapeTakesOnlyAGuid)
{
    Bstr library;
    long index;
    // Text that is not a GUID is refused, even when it looks like a ProgID, and the index given
    // with it is dropped too, so -1 is read below.
    for (const wchar_t* text : {L"", L"nonsense", L"Korvane.Diagrexon"})
        EXPECT_EQ(diagram->SetDefLibShape(Bstr(text), 3), S_FALSE);
    diagram->GetDefLibShape(library.Receive(), &index);
    EXPECT_EQ(library.Text(), L"{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(index, -1);

    diagram->SetDefLibShape(Bstr(L"{0a1b2c3d-0000-4000-8000-00000000000f}"), 3);
    diagram->GetDefLibShape(library.Receive(), &index);
    // The GUID is kept as a number and written out anew, which turns its letters into capitals.
    EXPECT_EQ(library.Text(), L"{0A1B2C3D-0000-4000-8000-00000000000F}");
    // A library can be the default without being loaded, so counting its shapes or unloading it
    // finds nothing.
    EXPECT_EQ(diagram->GetShapeCount(library, &index), S_FALSE);
    EXPECT_EQ(diagram->UnloadShapeLib(library), S_FALSE);
}

TEST_F(Commands, TheCurrentCursorOverridesTheOthers)
{
    // The cursor is chosen when the mouse moves, so each check needs a move of its own.
    const auto cursorAt = [&](Point point) {
        MouseMove(point);
        return GetCursor();
    };
    const HCURSOR own = cursorAt({10, 10}), wait = LoadCursorW(nullptr, IDC_WAIT);
    EXPECT_TRUE(own);
    // A handle given for mcCurrent wins over the cursor that the control would choose, and a
    // handle of 0 gives the choice back.
    diagram->SetMouseCursor(mcCurrent, reinterpret_cast<ULONG_PTR>(wait), VARIANT_FALSE);
    EXPECT_EQ(cursorAt({20, 20}), wait);
    diagram->SetMouseCursor(mcCurrent, 0, VARIANT_FALSE);
    EXPECT_EQ(cursorAt({30, 30}), own);

    for (int role : {13, -1})
        EXPECT_EQ(diagram->SetMouseCursor(EMouseCursor(role), 0, VARIANT_TRUE), E_INVALIDARG);
}

// Asks for tooltip texts as the tooltip window does, without waiting for a delay to pass.
class ToolTips : public Scripted
{
protected:
    // Tooltips are top-level windows, so they are searched from the desktop and told apart by
    // their owner. Each round continues after the last window found; when none is left, the result
    // is null.
    HWND ToolTipWindow() const
    {
        HWND found = nullptr;
        while ((found = FindWindowExW(nullptr, found, TOOLTIPS_CLASSW, nullptr)))
            if (GetWindow(found, GW_OWNER) == ContainerWindow())
                break;
        return found;
    }

    // Request is the wide or the ANSI notification structure, and the type of its text decides
    // which string is returned.
    template <class Request>
    auto TextAt(Point point, UINT code)
    {
        // The move decides which item the text is for, so it has to come before the request.
        MouseMove(point);
        Request request{.hdr = {ToolTipWindow(), 0, code}};
        SendMessageW(InputWindow(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
        // The answer may come as a pointer or in the structure's own buffer, which stays empty
        // when there is no text.
        return std::basic_string(request.lpszText ? request.lpszText : request.szText);
    }

    std::wstring TextAt(Point point) { return TextAt<NMTTDISPINFOW>(point, TTN_GETDISPINFOW); }
};

TEST_F(ToolTips, WaitForAWindowFollowTheirSettingsAndGoWithTheControl)
{
    // Set before there is a window, so the control must remember the settings and apply them once
    // the tooltip is created.
    diagram->put_ShowToolTips(VARIANT_TRUE);
    diagram->put_ToolTipAutoPop(1234);
    diagram->put_Dirty(VARIANT_FALSE);
    Embed(diagram.Get());
    MouseMove({5, 5});
    ASSERT_TRUE(ToolTipWindow());
    // Creating the window and its tooltip is not a change to the document.
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));

    diagram->put_ToolTipStyle(TTS_NOPREFIX);
    EXPECT_TRUE(GetWindowLongW(ToolTipWindow(), GWL_STYLE) & TTS_NOPREFIX);
    // The delay set before embedding must still hold after the change of style.
    EXPECT_EQ(SendMessageW(ToolTipWindow(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1234);
    diagram->put_ToolTipDelay(77);
    EXPECT_EQ(SendMessageW(ToolTipWindow(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 77);
    EXPECT_EQ(SendMessageW(ToolTipWindow(), TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 1234);

    ReleaseDiagram();
    EXPECT_FALSE(ToolTipWindow());
}

TEST_F(ToolTips, ShowTheTextOfTheItemOrCellUnderTheMouse)
{
    Embed(diagram.Get());
    diagram->put_ShowToolTips(VARIANT_TRUE);
    const auto box = Box(10, 10, 50, 50);
    box->put_ToolTip(Bstr(L"Box"));
    const auto table = Table(100, 100, 100, 110);
    table->put_ToolTip(Bstr(L"Table"));
    table->put_CellToolTip(1, 0, Bstr(L"Cell"));

    // The point (150, 110) is in the caption, which ends at y = 122, so the table's own text
    // applies. The point (175, 130) is in column 1, row 0, whose text goes before that of the
    // table.
    EXPECT_EQ(TextAt({150, 110}), L"Table");
    EXPECT_EQ(TextAt({175, 130}), L"Cell");
    EXPECT_EQ(TextAt({300, 300}), L"");
    EXPECT_EQ(TextAt<NMTTDISPINFOA>({30, 30}, TTN_GETDISPINFOA), "Box");
    box->put_Visible(VARIANT_FALSE);
    // A hidden box no longer answers. The mouse goes to a slightly different point, so that this
    // is a real move.
    EXPECT_EQ(TextAt({31, 31}), L"");
}

TEST_F(ToolTips, OfAWindowlessControlGetTheirTextThroughTheContainersWindow)
{
    Recreate(Hosting::Windowless);
    diagram->put_ShowToolTips(VARIANT_TRUE);
    Box(10, 10, 50, 50)->put_ToolTip(Bstr(L"Box"));
    EXPECT_EQ(TextAt({30, 30}), L"Box");

    // Names the container's window as the sender and not the control's tooltip, so the control
    // must leave the request unanswered.
    NMTTDISPINFOW foreign{.hdr = {ContainerWindow(), 0, TTN_GETDISPINFOW}};
    SendMessageW(ContainerWindow(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&foreign));
    EXPECT_EQ(foreign.lpszText, nullptr) << "the container's other tooltips are its own business";
}

TEST_F(Scripted, APictureThatCannotBeLoadedClearsTheBackground)
{
    const TemporaryFile file(L"background.png");
    // Writes a real picture first, so that there is a background that the failed load below can
    // clear.
    Pixels({4, 4}, [](HDC) {}).SavePng(BSTR{file});
    EXPECT_EQ(diagram->LoadPicture(file), S_OK);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Picture));
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Dirty));

    file.Write("no picture");
    // The call reports success although the file holds no picture, so only the empty property
    // tells that loading failed.
    EXPECT_EQ(diagram->LoadPicture(file), S_OK);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Picture));
}
}  // namespace
