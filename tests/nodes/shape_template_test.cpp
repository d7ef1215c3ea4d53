/*
 * Exercises shape templates through their COM interface, and the boxes that use them. A template
 * collects outline and decoration segments, and CompleteDefinition then closes it under an id and
 * may register it in the list that lookups by id or position read. A box can also use a template
 * that was never completed, which several tests rely on. Results are checked by return codes, by
 * properties and by single pixels of the rendered diagram.
 */
#include "nodes/boxes.h"

namespace
{
class ShapeTemplates : public BoxTest
{
protected:
    static ComPtr<IShapeTemplate> Blank() { return CreateObject<IShapeTemplate>(CLSID_ShapeTemplate); }

    // Left uncompleted so that a test can choose the id, or none. The outline covers the points
    // where x + y is below 100, the upper left half of the box.
    static ComPtr<IShapeTemplate> Triangle()
    {
        auto shape = Blank();
        shape->AddOutlineStraight(0, 0);
        shape->AddOutlineStraight(100, 0);
        shape->AddOutlineStraight(0, 100);
        return shape;
    }

    ComPtr<IShapeTemplate> ShapeAt(short position) { return Get(diagram, &IDiagrex::get_Shapes, Variant(position)); }
};

TEST_F(ShapeTemplates, CompletingRegistersOnceAndTheLatestOfAnIdWins)
{
    EXPECT_EQ(Get(ShapeAt(0), &IShapeTemplate::get_ShapeId), L"Rectangle");
    EXPECT_EQ(Get(ShapeAt(111), &IShapeTemplate::get_ShapeId), L"BpmnStartTimer");
    EXPECT_FALSE(Shape(L"or"));

    const auto shape = Triangle();
    EXPECT_EQ(shape->CompleteDefinition(Bstr(L"Rectangle")), S_OK);
    // A template can be completed only once, even under another id.
    EXPECT_EQ(shape->CompleteDefinition(Bstr(L"Other")), E_FAIL);
    EXPECT_EQ(Triangle()->CompleteDefinition(Bstr(L"")), S_OK);
    EXPECT_EQ(Triangle()->CompleteDefinition(nullptr), S_FALSE);

    EXPECT_EQ(Shape(L"Rectangle"), shape);
    // A reused id does not replace the earlier entry: lookup by id gives the newest template,
    // while position 0 still holds the built-in one.
    EXPECT_NE(ShapeAt(0), shape);
    // Built-in shapes take positions 0 to 111, so the first new one is at 112. Nothing at 113
    // shows that the triangles with an empty and a null id were not added, although the empty id
    // returned S_OK.
    EXPECT_EQ(ShapeAt(112), shape);
    EXPECT_FALSE(ShapeAt(113));
}

TEST_F(ShapeTemplates, OneWithoutAnOutlineCannotBeCompletedAndItsBoxIsAnInvisibleRectangle)
{
    const auto shape = Blank();
    EXPECT_EQ(shape->CompleteDefinition(Bstr(L"Late")), E_FAIL);
    ShapedBox(shape, {100, 100, 200, 200});
    EXPECT_EQ(Render().Count(kFill), 0);
    // Nothing is painted, yet the whole rectangle of the box can be hit, even close to its corner.
    EXPECT_TRUE(Hits({101, 199}));

    // The failed completion above did not close the template, so it still takes an outline and can
    // then be completed.
    shape->AddOutlineArc(0, 0, 100, 100, 0, 360);
    EXPECT_EQ(shape->CompleteDefinition(Bstr(L"Late")), S_OK);
}

TEST_F(ShapeTemplates, ScalesStayPositive)
{
    const auto shape = Blank();
    EXPECT_EQ(shape->put_HorizontalScale(0), E_INVALIDARG);
    EXPECT_EQ(shape->put_VerticalScale(1), S_OK);
    // The rejected zero leaves the default of 100 in place.
    EXPECT_EQ(Get(shape, &IShapeTemplate::get_HorizontalScale), 100);
    EXPECT_EQ(Get(shape, &IShapeTemplate::get_VerticalScale), 1);
}

TEST_F(ShapeTemplates, ScriptsCannotReachGetDefinition)
{
    // DISPPARAMS holds arguments last to first, so the short is the first parameter and 0x1000
    // stands where the output pointer goes. Invoke has to refuse, because a plain number would
    // otherwise be used as an address to write to. The direct call below does reach the method and
    // its own null check.
    Variant arguments[] = {Variant(0x1000L), Variant(short{0})};
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    EXPECT_EQ(Triangle()->Invoke(16, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
              E_ACCESSDENIED);
    EXPECT_EQ(Triangle()->GetDefinition(0, nullptr), E_POINTER);
}

TEST_F(ShapeTemplates, FilledDecorationsTakeTheOutlineCallsWhileTheyAreOpen)
{
    constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
    const auto shape = Blank();
    shape->AddOutlineStraight(0, 0);
    shape->StartFilledDecoration(kRed);
    shape->AddOutlineArc(10, 10, 30, 30, 0, 360);
    // Starting a second decoration ends the first without an EndFilledDecoration call, so the
    // circle stays red and the next segments are blue.
    shape->StartFilledDecoration(kBlue);
    shape->AddOutlineStraight(50, 10);
    shape->AddOutlineBezier(70, 10, 70, 40, 50, 40);
    shape->EndFilledDecoration();
    // With the decoration closed, these points continue the outline begun at (0, 0), which makes
    // it a triangle again.
    shape->AddOutlineStraight(100, 0);
    shape->AddOutlineStraight(0, 100);
    shape->CompleteDefinition(Bstr(L"Spotted"));

    ShapedBox(shape, {100, 100, 200, 200});
    const Pixels pixels = Render();
    EXPECT_EQ(pixels.At({120, 120}), kRed);
    EXPECT_EQ(pixels.At({160, 122}), kBlue);
    // The box is 100 pixels wide, so one template unit is one pixel. Here x + y is 10 + 70 = 80,
    // inside the triangle; at (180, 180) it is 160, outside.
    EXPECT_EQ(pixels.At({110, 170}), kFill);
    EXPECT_EQ(pixels.At({180, 180}), kPaper);
}

TEST_F(ShapeTemplates, ABoxTakesTheStyleAndTheAnchorsOfItsTemplate)
{
    const auto box = ShapedBox(Shape(L"Decision"), {100, 100, 200, 200});
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsShape);
    EXPECT_EQ(Get(Get(box, &IBoxItem::get_AnchorPattern), &IAnchorPattern::get_PatternId), L"Decision2In2Out");
    EXPECT_EQ(Get(box, &IBoxItem::get_IncmAnchor), aaPattern);

    box->put_Style(bsRect);
    // Choosing another style drops the template from the box.
    EXPECT_FALSE(Get(box, &IBoxItem::get_shape));

    // Reading the orientation gives the box neither the default template nor its anchors.
    diagram->put_DefaultShape(Shape(L"Decision").Get());
    diagram->put_ShapeOrientation(90);
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    box->put_AnchorPattern(pattern.Get());
    const auto saved = Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE);
    EXPECT_EQ(Get(box, &IBoxItem::get_ShapeOrientation), 90);
    EXPECT_FALSE(Get(box, &IBoxItem::get_shape));
    EXPECT_EQ(Get(box, &IBoxItem::get_AnchorPattern), pattern);
    // Equal saves before and after the getters show that reading changed nothing that is stored.
    EXPECT_TRUE(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE) == saved);
    box->put_shape(Shape(L"Rectangle").Get());
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsShape);
}

TEST_F(ShapeTemplates, UndoKeepsATemplateThatIsNotRegisteredAndTheStoredAnchors)
{
    // Never completed, so no lookup by id could bring it back: undo has to restore this very
    // object.
    const auto shape = Triangle();
    const auto box = ShapedBox(shape, {100, 100, 200, 200});
    box->put_AnchorPattern(CreateObject<IAnchorPattern>(CLSID_AnchorPattern).Get());
    box->put_IncmAnchor(aaTopCenter);
    ReloadInPlace(box, [&] { box->MoveTo(0, 0); });
    EXPECT_EQ(Get(box, &IBoxItem::get_shape), shape);
    EXPECT_TRUE(Get(box, &IBoxItem::get_AnchorPattern));
    EXPECT_EQ(Get(box, &IBoxItem::get_IncmAnchor), aaTopCenter);
    // The point is inside the triangle only if the box is back at (100, 100); at (0, 0) the box
    // would end before it.
    EXPECT_TRUE(Hits({110, 110}));
}

TEST_F(ShapeTemplates, ACloneKeepsTheShapeItsTurnsAndThePicture)
{
    const auto box = ShapedBox(Shape(L"Arrow3"), {100, 100, 200, 160});
    box->put_ShapeOrientation(90);
    box->put_RotationAngle(20);
    box->put_Text(Bstr(L"Text"));
    box->put_Expandable(VARIANT_TRUE);
    box->put_Picture(PlainPicture({4, 4}, kShade).Get());
    const Pixels original = Render();

    const auto clone = Get(box, &IBoxItem::Clone);
    EXPECT_TRUE(Same(Get(clone, &IBoxItem::get_Picture), Get(box, &IBoxItem::get_Picture)));
    // With the original gone and no selection marks, the picture can only come from the clone,
    // which has to match it pixel for pixel.
    diagram->DeleteItem(box.Get());
    diagram->ClearSelection();
    EXPECT_EQ(Render().DifferenceFrom(original), Rect());
    EXPECT_FALSE(Get(Get(Box(0, 0, 10, 10), &IBoxItem::Clone), &IBoxItem::get_shape));
}
}  // namespace
