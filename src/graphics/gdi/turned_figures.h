// Arcs and text for a device context that is turned. Not every GDI turns an ellipse, or measures, aligns and clips
// turned text; but all of them turn Bezier curves, and text that is put down by its baseline.
#pragma once

#include "geometry/geometry.h"

#include <string_view>
#include <vector>

namespace Tessel
{
// A Bezier chain that runs clockwise from the ray through `from` to the ray through `to`; once round when they are one.
std::vector<Point> ArcAsBeziers(const Rect& ellipse, Point from, Point to);

// Text as DrawText lays it out, for the DT_ flags that align it and break it into lines.
class TurnedText
{
public:
    static bool Supports(UINT format);

    // The device context must be upright now. The text must outlive the object.
    TurnedText(HDC dc, std::wstring_view text, const Rect& rect, UINT format);

    void Draw(HDC dc) const;

private:
    struct Line
    {
        std::wstring_view text;
        Point start;                // on the baseline
        std::vector<int> advances;  // as measured upright; turned glyphs would each round their own
    };

    Rect rect;
    std::vector<Line> lines;
    bool overflows = false;
};
}  // namespace Tessel
