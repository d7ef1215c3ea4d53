// Where arrows cross, so that one can hop over the other or leave a gap for it. An arrow's crossings are worked out
// when it is drawn and kept on it. Reporting a change takes constant time: the change is only logged, and a record is
// held against the log when it is next wanted.
#pragma once

#include "model/geometry.h"

#include <cstdint>
#include <vector>

class CArrow;
class ItemLists;

// The key of the record among an arrow's runtime data.
inline constexpr long kCrossingsKey = 3;

// A place where a segment's line ends or begins again.
struct CrossingMark
{
    Point point;
    long crossing;  // which of the segment's crossings it belongs to; hops that were merged begin and end on two
};

// The first point of a segment, the beginning and the end of each hop or gap, and the last point. Empty for a segment
// without length.
using SegmentMarks = std::vector<CrossingMark>;

// `crossings` are in the order in which they were found. Stretches shorter than `minLength` are dropped.
SegmentMarks MarkCrossings(Point from, Point to, std::span<const Point> crossings, long radius, float minLength);

class CrossingCache
{
public:
    // One entry for each segment. It is valid until the next call for that arrow.
    const std::vector<SegmentMarks>& GetCrossings(CArrow& arrow);

    // An arrow has entered, left or changed within the rectangle.
    void Invalidate(const Rect& rect);
    void InvalidateAll();

private:
    struct Record;

    bool IsCurrent(const Record& record, const CArrow& arrow) const;
    std::vector<const CArrow*> FindCandidates(const CArrow& arrow);
    void IndexArrows(const ItemLists& items);
    uint64_t ChangeCount() const { return forgottenChanges + changes.size(); }

    std::vector<Rect> changes;  // the latest ones
    uint64_t forgottenChanges = 0;

    // The diagram's arrows with their rectangles side by side, for a fast scan. Every change empties it.
    std::vector<std::pair<Rect, const CArrow*>> index;
};
