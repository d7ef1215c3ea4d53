/*
 * Walks the two lists of an outline in step and hands out one segment per call. The segments are
 * views into the list, which must outlive them and the reader.
 */
#include "graphics/segment_list.h"

namespace
{
// By kind; 0 for a kind that the form skips.
constexpr size_t kConnectedPoints[] = {1, 3, 0, 4};
constexpr size_t kElementPoints[] = {2, 4, 2, 2};

size_t PointCount(int16_t kind, SegmentForm form)
{
    // Keeps unknown kinds from indexing outside the tables.
    if (kind < kLineSegment || kind > kArcSegment)
        return 0;
    return form == SegmentForm::Connected ? kConnectedPoints[kind] : kElementPoints[kind];
}

template <class T>
std::span<const T> Take(std::span<const T>& list, size_t count)
{
    const std::span<const T> taken = list.first(count);
    list = list.subspan(count);
    return taken;
}
}  // namespace

SegmentReader::SegmentReader(const SegmentList& list, SegmentForm form, int angleOffset)
    : points(list.points), kinds(list.kinds), form(form), angleOffset(angleOffset)
{
    // The starting point of the figure belongs to no segment.
    if (form == SegmentForm::Connected && !points.empty())
        Take(points, 1);
}

std::optional<Segment> SegmentReader::Next()
{
    while (!kinds.empty())
    {
        const int16_t kind = Take(kinds, 1).front();
        const size_t count = PointCount(kind, form);
        if (count == 0)
            continue;
        // Checked before anything is taken, because first() and front() need enough elements.
        if (points.size() < count || (kind == kArcSegment && kinds.size() < 2))
            break;

        Segment segment{static_cast<SegmentKind>(kind), Take(points, count)};
        if (kind == kArcSegment)
        {
            const auto angles = Take(kinds, 2);
            segment.start = Add(angles[0], angleOffset);
            segment.sweep = angles[1];
        }
        return segment;
    }
    // Ends the reading for good: later calls find no kinds and answer nothing too.
    kinds = {};
    return std::nullopt;
}
