/*
 * Sizes a box to its text or its picture. Text in a polygonal outline is fitted by trial, stepping
 * the rectangle until the words fit; other text takes its measured bounds, and a picture its pixel
 * size converted to document units. Each way ends in FinishFitting, which brings shape geometry,
 * links and subordinates into line with the new bounds.
 */
#include "nodes/box.h"

#include "geometry/units.h"
#include "graphics/fonts.h"
#include "model/document.h"
#include "model/group.h"
#include "model/settings.h"
#include "nodes/shape_instance.h"

namespace
{
constexpr float kStepPixels = 5;

// Some outlines never hold a text, however large they grow.
constexpr int kMaxGrowthSteps = 400;

// The longer side takes the larger steps.
PointF FittingStep(const Rect& rect, EUnit unit)
{
    const float step = kStepPixels * UnitsPerPixel(unit);
    if (rect.IsEmpty())
        return {step, step};
    // A box of 200 by 100 has wide 2 and tall 0.5, so it steps by 4 in x for every 1 in y.
    const float wide = static_cast<float>(rect.Width()) / rect.Height();
    const float tall = static_cast<float>(rect.Height()) / rect.Width();
    return tall > wide ? PointF{step, step * tall * tall} : PointF{step * wide * wide, step};
}

// Grows to the first size that fits, or shrinks to the last. A text may fit a size and not a larger one, so every step
// is tried in turn.
template <class Fits>
Rect StepToFit(const Rect& start, PointF step, Fits fits)
{
    // Counted from the start each time, so truncation doesn't add up: a step of 2.6 gives 2, 5, 7
    // and not 2, 4, 6.
    const auto after = [&](int steps) { return start.Inflated(Truncate(step.x * steps), Truncate(step.y * steps)); };
    if (fits(start))
    {
        int steps = 0;
        while (!after(steps - 1).IsEmpty() && fits(after(steps - 1)))
            --steps;
        return after(steps);
    }
    for (int steps = 1; steps <= kMaxGrowthSteps; ++steps)
        if (fits(after(steps)))
            return after(steps);
    // No size within the limit fitted, so the box keeps the one it had.
    return start;
}
}  // namespace

Rect CBox::GetPolygonalTextBounds(VerticalAlignment alignment)
{
    const Settings& settings = GetSettings();
    const auto font = EffectiveFont(Font.Get(), settings.Font.Get());
    // Measured once; each trial only lays the same words out again.
    const MeasuredText words = document.CreateMeasuringCanvas()->MeasureWords({Text, EnableStyledText}, font.Get());
    const auto fits = [&](const Rect& rect) {
        const auto polygon =
            Style == bsPolygon ? GetPolygonPoints(rect) : GetShapeInstance().FittedTo(rect).GetTextPolygon({}, 0);
        return TextLayout().Fit(words, polygon, alignment);
    };
    return StepToFit(GetBoundingRect(), FittingStep(GetBoundingRect(), settings.MeasureUnit), fits);
}

void CBox::FitSizeToText()
{
    if (CarriesWindow() || Text.empty())
        return;

    const Pin pin(*this);
    if (const auto alignment = PolygonAlignmentOf(TextStyle); alignment && HasPolygonalOutline() && !HasTextBelow())
        SetRect(GetPolygonalTextBounds(*alignment));
    else
    {
        bounds = document.GetItemTextBounds(*this, Text, TextStyle);
        NoteBoundsChange();
    }
    FinishFitting();
}

void CBox::FitSizeToPicture()
{
    const Size pixels = PicturePixelSize(GetPicture());
    if (CarriesWindow() || pixels == Size())
        return;

    Size size = ConvertSizeToDoc(pixels);
    // The box must be large enough for the picture area inside it to match the picture: 80 units
    // at a share of 50 percent need 160. A share of zero can't be divided by and is passed over.
    if (const PercentRect* share = GetShapePictureRect(); share && share->width > 0 && share->height > 0)
        size = {Truncate(100 / share->width * size.cx), Truncate(100 / share->height * size.cy)};
    bounds = RectFromXYWH(bounds.left, bounds.top, size.cx, size.cy);
    NoteBoundsChange();
    FinishFitting();
}

const PercentRect* CBox::GetShapePictureRect() const
{
    const ShapeTemplate* const shape = Style == bsShape ? GetShapeTemplate() : nullptr;
    // Points into the shape template, so the result is good only while that stays unchanged.
    return shape && shape->GetPictureRect() ? &*shape->GetPictureRect() : nullptr;
}

void CBox::FinishFitting()
{
    const HeldBusy scope(*this);
    // Shape geometry comes first, because a shape's outline intersections are computed from its
    // instance.
    UpdateShapeGeometry();
    UpdateLinkEnds(GetOpenUndoAction(), GroupArrows::Update);
    if (SubordinateGroup)
        SubordinateGroup->UpdateSubordinates(nullptr, FollowingEnds::All);
}
