// An outline as two lists that are read together: each kind consumes a fixed number of points.
//
//               connected form (one closed figure,        element form
//               which starts at the first point)          (separate strokes)
//     line      the end                                   both ends
//     Bezier    two control points, the end               start, two control points, end
//     ellipse   nothing: it is skipped                    two corners
//     arc       two corners, the point to go on to,       two corners
//               and one that is not drawn
//
// In `kinds` an arc is followed by its start angle and its sweep, in degrees and clockwise on the device.
#pragma once

#include "geometry/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum SegmentKind : int16_t
{
    kLineSegment,
    kBezierSegment,
    kEllipseSegment,
    kArcSegment
};

struct SegmentList
{
    std::vector<Point> points;
    std::vector<int16_t> kinds;
};

enum class SegmentForm
{
    Connected,
    Elements
};

struct Segment
{
    SegmentKind kind;
    std::span<const Point> points;
    int start = 0;  // of an arc, with the angle offset added
    int sweep = 0;
};

// Lists come from hosts and files, so the reader skips unknown kinds and ends at the first element whose points or
// angles are missing.
class SegmentReader
{
public:
    SegmentReader(const SegmentList& list, SegmentForm form, int angleOffset = 0);
    std::optional<Segment> Next();

private:
    std::span<const Point> points;
    std::span<const int16_t> kinds;
    SegmentForm form;
    int angleOffset;
};
