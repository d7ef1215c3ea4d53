// IBoxItem, and through it the members that the other items share.
#include "automation/sample_values.h"
#include "support/description.h"

#include <objsafe.h>

namespace
{
class BoxWrapper : public DiagramTest
{
protected:
    ComPtr<IBoxItem> box = Box(100, 100, 80, 60);
};

// A control whose only member is its Hwnd.
class WindowOwner : public ComObject<IDispatch>
{
public:
    explicit WindowOwner(Variant handle) : handle(std::move(handle)) {}

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override
    {
        return names[0] == std::wstring_view(L"Hwnd") ? Return(id, DISPID_HWND) : DISP_E_UNKNOWNNAME;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        return id == DISPID_HWND ? Return(result, handle) : DISP_E_MEMBERNOTFOUND;
    }

private:
    Variant handle;
};

TEST_F(BoxWrapper, ValuesAreBroughtIntoRange)
{
    box->put_FillColorAlpha(-5);
    box->put_FrameColorAlpha(300);
    box->put_Transparent(256);
    EXPECT_EQ(Get(box, &IBoxItem::get_FillColorAlpha), 0);
    EXPECT_EQ(Get(box, &IBoxItem::get_FrameColorAlpha), 255);
    EXPECT_EQ(Get(box, &IBoxItem::get_Transparent), VARIANT_TRUE);

    box->put_Text(Bstr({L"ab\0cd", 5}));
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"ab");
    box->put_Text(nullptr);
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"");
}

TEST_F(BoxWrapper, RefusedArgumentsChangeNothing)
{
    diagram->put_Dirty(VARIANT_FALSE);
    EXPECT_EQ(box->SetRect(5, 5, 5, 50), E_INVALIDARG);
    EXPECT_EQ(box->SetSize(-10, 10), E_INVALIDARG);
    EXPECT_EQ(box->put_ZIndex(1), E_INVALIDARG);
    EXPECT_EQ(box->put_Constraints(ENodeConstraint(5), 1), E_INVALIDARG);
    EXPECT_EQ(box->put_Constraints(ENodeConstraint(-1), 1), E_INVALIDARG);
    EXPECT_EQ(box->put_ShapeOrientation(45), E_INVALIDARG);
    EXPECT_EQ(box->put_shape(nullptr), E_FAIL);
    EXPECT_EQ(box->SetShape(Bstr(L"no identifier"), 0), S_FALSE);
    EXPECT_EQ(box->LoadPredefShape(51), S_FALSE);
    EXPECT_EQ(box->SetPolyShape(3, nullptr), E_INVALIDARG);
    EXPECT_EQ(box->get_ContainedItems(nullptr), 87);
    EXPECT_EQ(box->get_AxControl(nullptr), E_FAIL);
    EXPECT_EQ(box->get_MasterGroup(nullptr), E_INVALIDARG);
    EXPECT_EQ(Bounds(box), (Rect{100, 100, 180, 160}));
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
}

TEST_F(BoxWrapper, MovingAndResizingLeaveNothingStaleOnTheScreen)
{
    const auto arrow = Arrow(box, Box(400, 300, 40, 40));
    diagram->ClearSelection();
    box->put_PenWidth(15);
    box->put_ShadowOffsetX(30);
    Screenshot();

    box->put_PenWidth(1);
    box->put_ShadowOffsetX(2);
    EXPECT_EQ(StalePixels(*this), Rect());
    box->MoveTo(20, 300);
    box->SetSize(30, 20);
    EXPECT_EQ(Bounds(box), (Rect{20, 300, 50, 320}));
    EXPECT_TRUE(Touches(arrow, box));
    EXPECT_EQ(StalePixels(*this), Rect());
}

TEST_F(BoxWrapper, AFontIsSharedByReferenceAndOtherwiseCopied)
{
    const auto font = MakeFont(diagram, L"Courier New", true);
    box->putref_Font(font.Get());
    EXPECT_EQ(Get(box, &IBoxItem::get_Font), font);

    box->put_Font(font.Get());
    Query<IFont>(font)->put_Bold(FALSE);
    EXPECT_EQ(Get(Query<IFont>(Get(box, &IBoxItem::get_Font)), &IFont::get_Weight), FW_BOLD);

    EXPECT_EQ(box->put_Font(reinterpret_cast<IFontDisp*>(diagram.Get())), S_OK);
    EXPECT_FALSE(Get(box, &IBoxItem::get_Font));
}

// A glyph of 48,000 points takes the painter seconds and gigabytes. What the host holds is left as it is.
TEST_F(BoxWrapper, FontsAreKeptWithinTheLargestSizeFromHostsAndDocuments)
{
    constexpr int64_t kLargest = 1638 * 10000LL, kHuge = 48000 * 10000LL;
    const auto sizeOf = [](const ComPtr<IFontDisp>& font) { return Get(Query<IFont>(font), &IFont::get_Size).int64; };
    const auto font = MakeFont(diagram, L"Arial");
    Query<IFont>(font)->put_Size({.int64 = kHuge});
    for (const auto set : {&IBoxItem::putref_Font, &IBoxItem::put_Font})
    {
        (box.Get()->*set)(font.Get());
        EXPECT_EQ(sizeOf(Get(box, &IBoxItem::get_Font)), kLargest);
    }
    diagram->putref_Font(font.Get());
    EXPECT_EQ(sizeOf(Get(diagram, &IDiagrex::get_Font)), kLargest);
    EXPECT_GT(sizeOf(font), kLargest * 20) << "an OLE font rounds its size to pixels";

    // The font that a box holds may grow later, and a document may have been made elsewhere.
    Query<IFont>(Get(box, &IBoxItem::get_Font))->put_Size({.int64 = kHuge});
    Bstr document;
    ASSERT_EQ(diagram->SaveToString(VARIANT_FALSE, document.Receive()), S_OK);
    ASSERT_EQ(diagram->LoadFromString(document), S_OK);
    EXPECT_EQ(sizeOf(Get(Elements(diagram, &IDiagrex::get_boxes).at(0), &IBoxItem::get_Font)), kLargest);
}

TEST_F(BoxWrapper, APictureThatFailsToLoadLeavesNone)
{
    const BlueBitmapFile file(32);
    ASSERT_EQ(box->LoadPicture(file.Path()), S_OK);
    box->FitSizeToPicture();
    diagram->ClearSelection();
    EXPECT_EQ(Bounds(box).Extent(), Size(32, 32));
    EXPECT_EQ(Render().At(Bounds(box).Center()), file.kColor);

    const auto picture = Get(box, &IBoxItem::get_Picture);
    EXPECT_EQ(box->LoadPicture(Bstr(L"C:\\missing.bmp")), S_FALSE);
    EXPECT_FALSE(Get(box, &IBoxItem::get_Picture));
    box->put_Picture(picture.Get());
    EXPECT_TRUE(Same(Get(box, &IBoxItem::get_Picture), picture));
    EXPECT_EQ(box->LoadPicFromRes(0, Bstr(L"MISSING"), Bstr(L"PICTURE")), S_FALSE);
    EXPECT_FALSE(Get(box, &IBoxItem::get_Picture));
}

TEST_F(BoxWrapper, ATagNeverPointsIntoItsCaller)
{
    long number = 7;
    VARIANT value{};
    value.vt = VT_BYREF | VT_I4;
    value.plVal = &number;
    box->put_VariantTag(value);
    number = 8;

    memset(&value, 0xCC, sizeof value);
    ASSERT_EQ(box->get_VariantTag(&value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 7);

    value.vt = 0x0FFF;
    EXPECT_EQ(box->put_VariantTag(value), DISP_E_BADVARTYPE);
    EXPECT_EQ(Get(box, &IBoxItem::get_VariantTag).vt, VT_ERROR);
}

TEST_F(BoxWrapper, TheUndoBracketMakesOneStepOfTheLastRecordBegun)
{
    diagram->put_UndoDepth(10);
    EXPECT_EQ(box->EndUndoRecord(), S_OK);
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));

    box->BeginUndoRecord(VARIANT_TRUE);
    box->put_Text(Bstr(L"kept"));
    box->BeginUndoRecord(VARIANT_TRUE);
    box->put_Text(Bstr(L"undone"));
    box->MoveTo(0, 0);
    box->EndUndoRecord();
    diagram->Undo();
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"kept");
    EXPECT_EQ(Bounds(box).TopLeft(), Point(100, 100));
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));
}

TEST_F(BoxWrapper, ACloneIsAddedAsOneUndoStep)
{
    box->put_Text(Bstr(L"twin"));
    diagram->put_UndoDepth(10);
    events->Clear();
    const auto clone = Get(box, &IBoxItem::Clone);
    EXPECT_EQ(events->Take(), (EventIds{evDocModified, evUndoActionRecorded}));
    EXPECT_EQ(Get(clone, &IBoxItem::get_Text), L"twin");
    EXPECT_EQ(Get(clone, &IBoxItem::get_ZIndex), 1);
    EXPECT_EQ(Bounds(clone), Bounds(box));

    diagram->Undo();
    EXPECT_HRESULT_FAILED(clone->Repaint());
}

TEST_F(BoxWrapper, PolygonsComeFromBytesArraysAndResources)
{
    const auto hits = [&](long x, long y) { return Get(diagram, &IDiagrex::GetBoxAt, x, y) == box; };
    const auto setArray = [&](VARTYPE type, ULONG count, std::vector<BYTE> bytes = {}) {
        SAFEARRAY* array = SafeArrayCreateVector(type, 5, count);
        std::ranges::copy(bytes, static_cast<BYTE*>(array->pvData));
        const HRESULT result = box->SetPolyShapeArray(&array);
        EXPECT_EQ(SafeArrayDestroy(array), S_OK) << "it was left locked";
        return result;
    };
    EXPECT_EQ(box->LoadPredefShape(50), S_OK);
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsPolygon);

    BYTE upperLeft[] = {0, 0, 100, 0, 0, 100};
    box->SetPolyShape(3, upperLeft);
    EXPECT_TRUE(hits(110, 110) && !hits(170, 150));
    EXPECT_EQ(setArray(VT_UI1, 6, {100, 100, 100, 0, 0, 100}), S_OK);
    EXPECT_EQ(setArray(VT_I2, 6), E_INVALIDARG);
    EXPECT_EQ(setArray(VT_UI1, 65536), E_INVALIDARG);
    EXPECT_TRUE(!hits(110, 110) && hits(170, 150));
}

TEST_F(BoxWrapper, KeepsItsShapesAndItsAnchorPattern)
{
    const std::wstring library = L"{0A1B2C3D-0000-4000-8000-00000000ABCD}";
    box->SetShape(Bstr(library), 4);
    Bstr stored;
    EXPECT_EQ(Get(box, &IBoxItem::GetShape, stored.Receive()), 4);
    EXPECT_EQ(stored.Text(), library);

    const auto shape = Get(diagram, &IDiagrex::get_Shapes, Variant(3));
    box->put_shape(shape.Get());
    EXPECT_EQ(Get(box, &IBoxItem::get_shape), shape);

    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    box->put_AnchorPattern(pattern.Get());
    EXPECT_EQ(Get(box, &IBoxItem::get_AnchorPattern), pattern);
    box->put_IncmAnchor(EArrowAnchor{});
    box->put_AnchorPattern(nullptr);
    EXPECT_EQ(Get(box, &IBoxItem::get_IncmAnchor), aaPattern);
}

TEST_F(BoxWrapper, ContainersRefuseCyclesAndStrangers)
{
    const auto middle = Box(0, 0, 50, 50), inner = Box(0, 0, 20, 20);
    middle->PutInContainer(box.Get());
    inner->PutInContainer(middle.Get());
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsContainer);
    EXPECT_EQ(Get(inner, &IBoxItem::get_MasterGroup), Get(middle, &IBoxItem::get_ContainedItems));

    for (const auto& cyclic : {box, middle, inner})
        EXPECT_EQ(cyclic->PutInContainer(inner.Get()), S_OK);
    EXPECT_EQ(Get(inner, &IBoxItem::get_Style), bsRect);
    EXPECT_EQ(inner->PutInContainer(HostedDiagram(Hosting::None).Box(0, 0, 9, 9).Get()), E_INVALIDARG);
    EXPECT_EQ(inner->PutInContainer(reinterpret_cast<IBoxItem*>(Table(0, 0, 9, 9).Get())), E_INVALIDARG);

    inner->RemoveFromContainer();
    EXPECT_FALSE(Get(inner, &IBoxItem::get_MasterGroup));
    const Event& left = events->Last(evObjRemoveFromContainer);
    EXPECT_TRUE(Same(left.Object(1), inner) && Same(left.Object(2), middle));
}

TEST_F(BoxWrapper, BindsTheWindowThatAControlNames)
{
    const HWND window =
        CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, ContainerWindow(), nullptr, nullptr, nullptr);
    const auto bind = [&](Variant handle) {
        return box->BindToControl(Variant(static_cast<IDispatch*>(MakeCom<WindowOwner>(handle).Get())), 0);
    };
    box->put_Style(bsWindow);
    EXPECT_EQ(box->BindToControl(Variant(static_cast<IDispatch*>(nullptr)), 0), S_FALSE);
    EXPECT_EQ(box->BindToControl(Variant(5), 0), S_FALSE);
    EXPECT_EQ(box->BindToControl(Variant(static_cast<IDispatch*>(box.Get())), 0), S_FALSE);
    EXPECT_EQ(bind(Variant(L"no number")), S_FALSE);
    EXPECT_EQ(bind(Variant(0)), S_FALSE);

    EXPECT_EQ(bind(Variant(static_cast<double>(HandleToLong(window)))), S_OK);
    Rect placed;
    GetWindowRect(window, &placed);
    EXPECT_TRUE(PointInRect(ToScreen({140, 130}), placed));
    box->MoveTo(300, 200);
    GetWindowRect(window, &placed);
    EXPECT_TRUE(PointInRect(ToScreen({340, 230}), placed));

    box->Unbind();
    box->MoveTo(100, 100);
    Rect left;
    GetWindowRect(window, &left);
    EXPECT_EQ(left, placed);
}

TEST_F(BoxWrapper, AnUntrustedCallerPassesNoPointersOrHandles)
{
    const auto table = Table(0, 0, 90, 90);
    Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                             INTERFACESAFE_FOR_UNTRUSTED_CALLER);
    BYTE points[6]{};
    EXPECT_EQ(box->SetPolyShape(3, points), E_FAIL);
    EXPECT_EQ(box->LoadPicFromRes(0, Bstr(L"A"), Bstr(L"B")), E_FAIL);
    EXPECT_EQ(box->BindToControl(Variant(), reinterpret_cast<ULONG_PTR>(ContainerWindow())), E_FAIL);
    EXPECT_EQ(table->LoadPicInCellFromRes(0, Bstr(L"A"), Bstr(L"B"), 0, 0), E_FAIL);
    EXPECT_EQ(box->LoadPredefShape(0), S_OK);
}
}  // namespace
