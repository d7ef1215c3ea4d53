/*
 * Checks two rules of the settings on their own, without a diagram: when a rectangle counts as
 * outside the document, and how values out of range are replaced after loading.
 */
#include "model/settings.h"
#include "support/printers.h"

#include <gtest/gtest.h>

TEST(DocumentRestriction, CountsTouchingAsInsideAndOnlyTwoEdgesOfADocumentThatGrows)
{
    const struct
    {
        ERestrictToDoc restriction;
        bool autoSize;
        Rect rect;
        bool outside;
    } cases[] = {
        {rdNoRestriction, false, {-90, -90, -80, -80}, false}, {rdInsideOnly, false, {0, 0, 1000, 1000}, false},
        {rdInsideOnly, false, {1001, 10, 0, 0}, true},         {rdInsideOnly, true, {0, 0, 5000, 5000}, false},
        {rdInsideOnly, true, {-1, 0, 10, 10}, true},           {rdIntersection, false, {-50, -50, 0, 0}, false},
        {rdIntersection, false, {-50, -50, 10, -1}, true},     {rdIntersection, false, {10, 1001, 20, 1050}, true},
        {rdIntersection, true, {10, 1001, 20, 1050}, false},
    };
    for (const auto& [restriction, autoSize, rect, outside] : cases)
    {
        Settings settings;
        settings.RestrObjsToDoc = restriction;
        settings.AutoSizeDoc = autoSize;
        EXPECT_EQ(settings.IsOutsideDocument(rect), outside) << testing::PrintToString(rect);
    }
}

TEST(LoadedSettings, AreBroughtWithinTheLimitsThatDrawingDependsOn)
{
    Settings settings;
    settings.GridSize = settings.ZoomFactor = settings.ArrowSegments = 0;
    settings.ArrowStyle = asPerpendicular;
    // NAN compares false with everything, so a plain test for too small or too large would let it
    // through.
    settings.SelHandleSize = NAN;
    settings.ShadowColorAlpha = -1;
    settings.EnforceLimits();

    EXPECT_EQ(settings.GridSize, 4);
    EXPECT_EQ(settings.ZoomFactor, 100);
    EXPECT_EQ(settings.ArrowSegments, 2);
    EXPECT_EQ(settings.SelHandleSize, 9);
    EXPECT_EQ(settings.ShadowColorAlpha, 0);
}
