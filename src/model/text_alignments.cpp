/*
 * Converts between a text style and its pair of alignments, by a list in one direction and by
 * grids in the other. The way back can lose detail: tsBelow gives centre and far, which come back
 * as tsBottom.
 */
#include "model/text_alignments.h"

namespace
{
constexpr long kNear = 0, kCenter = 1, kFar = 2;

constexpr struct
{
    ETextStyle style;
    TextAlignments alignments;
} kTextFormats[] = {
    {tsLeftML, {kNear, kNear}},
    {tsCenterML, {kCenter, kNear}},
    {tsRightML, {kFar, kNear}},
    {tsTop, {kCenter, kNear}},
    {tsLeft, {kNear, kCenter}},
    {tsCenter, {kCenter, kCenter}},
    {tsRight, {kFar, kCenter}},
    {tsBottom, {kCenter, kFar}},
    {tsBelow, {kCenter, kFar}},
    {tsFitPolyTop, {kCenter, kNear}},
    {tsFitPolyCenter, {kCenter, kCenter}},
    {tsFitPolyBottom, {kCenter, kFar}},
};
}  // namespace

TextAlignments AlignmentsOfStyle(ETextStyle style)
{
    for (const auto& format : kTextFormats)
        if (format.style == style)
            return format.alignments;
    return {kCenter, kCenter};
}

ETextStyle StyleOfAlignments(TextAlignments alignments, bool fitToPolygon)
{
    // Indexed by alignment, then by line alignment. Left and right have no far variant, so {0, 2}
    // gives tsLeft.
    constexpr ETextStyle kPlain[3][3] = {
        {tsLeftML, tsLeft, tsLeft}, {tsCenterML, tsCenter, tsBottom}, {tsRightML, tsRight, tsRight}};
    constexpr ETextStyle kFitted[3] = {tsFitPolyTop, tsFitPolyCenter, tsFitPolyBottom};
    // Both numbers index arrays, so each is checked before its use.
    const auto isValid = [](long value) { return value >= kNear && value <= kFar; };

    const auto [alignment, lineAlignment] = alignments;
    if (!isValid(lineAlignment))
        return tsCenter;
    // The fitted styles differ only across the lines, so alignment is ignored here, even an
    // invalid one.
    if (fitToPolygon)
        return kFitted[lineAlignment];
    return isValid(alignment) ? kPlain[alignment][lineAlignment] : tsCenter;
}
