// ButtonImages and ScriptHelper.
#include "automation/sample_values.h"

namespace
{
class HelperObjects : public DiagramTest
{
protected:
    ComPtr<IButtonImages> images = Get(diagram, &IDiagrex::get_ButtonImages);
    ComPtr<IScriptHelper> helper = Get(diagram, &IDiagrex::get_ScriptHelper);
    BlueBitmapFile file{16};
};

TEST_F(HelperObjects, ButtonPicturesShowAtTheirOwnSizeWithoutModifyingTheDocument)
{
    const auto box = Box(100, 100, 80, 60);
    box->put_Expandable(VARIANT_TRUE);
    Table(300, 100, 100, 66)->put_Scrollable(VARIANT_TRUE);
    diagram->ClearSelection();
    diagram->put_Dirty(VARIANT_FALSE);
    // Split between the box, which ends at x = 180, and the table, which starts at 300, so each
    // button is counted apart.
    const Rect left{0, 0, 280, 480}, right{280, 0, 640, 480};
    Screenshot();

    const auto picture = file.Load(diagram);
    images->put_Expand(picture.Get());
    images->put_Collapse(picture.Get());
    // One picture of 16 by 16 at its own size gives exactly 256 blue pixels. Both states of the
    // button have the picture, so it shows whether the box is expanded or not.
    EXPECT_EQ(Screenshot().Count(file.kColor, left), 16 * 16);
    EXPECT_EQ(Screenshot().Count(file.kColor, right), 0);
    images->put_Scroll(picture.Get());
    EXPECT_GT(Screenshot().Count(file.kColor, right), 0);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
    EXPECT_EQ(images->get_Scroll(nullptr), E_INVALIDARG);
}

TEST_F(HelperObjects, MakesFontsAndConvertsCoordinates)
{
    const auto font = Query<IFont>(MakeFont(diagram, L"Arial", true));
    EXPECT_EQ(Get(font, &IFont::get_Weight), FW_BOLD);
    // A CY counts in ten-thousandths, so 120000 is 12 points. The tolerance of 7500 is 0.75 point,
    // one pixel at 96 DPI.
    EXPECT_NEAR(Get(font, &IFont::get_Size).int64, 120000, 7500) << "within a pixel of 12 points";
    EXPECT_TRUE(Get(font, &IFont::get_Underline) && !Get(font, &IFont::get_Italic));

    diagram->SetDocSize(0, 0, 2000, 2000);
    diagram->put_ZoomFactor(200);
    diagram->ScrollTo(10, 20);
    // Scroll comes off before the zoom doubles: (40 - 10) * 2 = 60 and (70 - 20) * 2 = 100. The
    // way back halves first: 60 / 2 + 10 = 40 and 100 / 2 + 20 = 70.
    EXPECT_EQ(Get(helper, &IScriptHelper::DocToClientX, 40, 70), 60);
    EXPECT_EQ(Get(helper, &IScriptHelper::DocToClientY, 40, 70), 100);
    EXPECT_EQ(Get(helper, &IScriptHelper::ClientToDocX, 60, 100), 40);
    EXPECT_EQ(Get(helper, &IScriptHelper::ClientToDocY, 60, 100), 70);
}

TEST_F(HelperObjects, BothOutliveTheControl)
{
    ReleaseDiagram();
    const auto picture = Get(helper, &IScriptHelper::LoadImageFromUrl, file.Path());
    EXPECT_EQ(images->put_Collapse(picture.Get()), S_OK);
    EXPECT_TRUE(Same(Get(images, &IButtonImages::get_Collapse), picture));
    // Never set, so it comes back null.
    EXPECT_FALSE(Get(images, &IButtonImages::get_Expand));

    // Starts at 1 to show that the failing conversion, which needs the diagram, still writes 0.
    long x = 1;
    EXPECT_HRESULT_FAILED(helper->DocToClientX(5, 5, &x));
    EXPECT_EQ(x, 0);
}
}  // namespace
