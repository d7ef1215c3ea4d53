/*
 * Drives shape library DLLs through a diagram and judges them by rendered pixels, hit tests and
 * arrow ends. Load returns the library's CLSID as a string, or an empty string on failure, and
 * that string is the key for boxes, queries and unloading. So a library is loaded before a box is
 * given one of its shapes.
 */
#include "nodes/boxes.h"

namespace
{
constexpr Rect kBounds(100, 100, 300, 200);
constexpr wchar_t kDiamonds[] = L"{D1A30D50-0001-0002-0304-05060708090A}";

class ShapeLibraries : public BoxTest
{
protected:
    std::wstring Load(const wchar_t* file) { return Get(diagram, &IDiagrex::LoadShapeLib, Bstr(file)); }

    ComPtr<IBoxItem> LibraryBox(const std::wstring& library, long shape)
    {
        auto box = StyledBox(bsLibShape, kBounds);
        box->SetShape(Bstr(library), shape);
        return box;
    }
};

TEST_F(ShapeLibraries, ALibraryIsLoadedOnceAndFreedWithItsControl)
{
    EXPECT_EQ(Load(L"missing.dll"), L"");
    EXPECT_EQ(Load(L"version.dll"), L"");
    EXPECT_EQ(Load(L"diamonds.dll"), kDiamonds);
    EXPECT_EQ(Load(L"diamonds.dll"), kDiamonds);
    EXPECT_EQ(Load(L"DIAMONDS.DLL"), L"");
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ShapeLibCount), 1);
    EXPECT_EQ(Get(diagram, &IDiagrex::GetShapeLibName, Bstr(kDiamonds)), L"Diamonds");
    EXPECT_EQ(Get(diagram, &IDiagrex::GetShapeCount, Bstr(kDiamonds)), 2);

    ReleaseDiagram();
    // The handle is found only while the module is loaded, so a reference left over from the
    // repeated load would show here.
    EXPECT_FALSE(GetModuleHandleW(L"diamonds.dll"));
}

TEST_F(ShapeLibraries, TheLibraryDrawsAndAnswersForItsBoxUntilItIsUnloaded)
{
    const auto box = LibraryBox(Load(L"diamonds.dll"), 0);
    // The diamond covers half of the 200 by 100 box, 200 * 100 / 2 = 10000 pixels, less what its
    // outline takes.
    EXPECT_NEAR(Render().Count(kFill), 10000, 400);
    EXPECT_EQ(LeakedGdiObjects([&] { Render(); }), 0);
    EXPECT_FALSE(Hits({110, 110}));
    EXPECT_TRUE(Hits({200, 110}));
    EXPECT_EQ(Points(Arrow(box, Box(600, 400, 20, 20))).front(), Point(200, 100));

    box->put_Picture(PlainPicture({8, 8}, kShade).Get());
    EXPECT_NEAR(Render().Count(kShade), 10000, 500);

    EXPECT_EQ(diagram->UnloadShapeLib(Bstr(kDiamonds)), S_OK);
    EXPECT_EQ(diagram->UnloadShapeLib(Bstr(kDiamonds)), S_FALSE);
    // This corner lies outside the diamond, so a hit means the box answers as a rectangle again.
    EXPECT_TRUE(Hits({110, 110}));
}

// Built in C to the documented signatures, which take points by value.
TEST_F(ShapeLibraries, ALibraryThatTakesPointsByValueGetsThePointsItIsAsked)
{
    const auto box = LibraryBox(Load(L"ellipses.dll"), 0);
    // In half axes from the centre (200, 150) this is (-0.9, -0.8), and 0.81 + 0.64 = 1.45 is
    // outside the ellipse.
    EXPECT_FALSE(Hits({110, 110}));
    EXPECT_TRUE(Hits({200, 110}));
    EXPECT_TRUE(Hits({295, 150}));
    EXPECT_EQ(Points(Arrow(box, Box(600, 130, 40, 40))).front(), Point(300, 150));
}

TEST_F(ShapeLibraries, APictureOfALibraryCastsItsOwnShadow)
{
    diagram->put_ShowShadows(VARIANT_TRUE);
    LibraryBox(Load(L"diamonds.dll"), 1)->put_ShadowOffsetY(150);
    const Pixels pixels = Render();
    // The red block fills x from 100 to 200. Its shadow has the same size and lies 150 lower, from
    // 250 to 350.
    EXPECT_TRUE(IsNear(pixels.BoundsOf(RGB(255, 0, 0)), {102, 102, 199, 198}, 2));
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kShade), {103, 250, 203, 350}, 2));
}

TEST_F(ShapeLibraries, ALibraryWithoutTheOtherExportsLeavesAPlaceholder)
{
    const std::wstring bare = Load(L"bare.dll");
    long count = 0;
    EXPECT_EQ(diagram->GetShapeCount(Bstr(bare), &count), S_FALSE);
    LibraryBox(bare, 0);
    EXPECT_LT(Render().Count(kPaper), 640 * 480);
    EXPECT_TRUE(Hits({110, 110}));

    UseEngine(geGdiPlus);
    EXPECT_EQ(Render().Count(kPaper), 640 * 480);
}
}  // namespace
