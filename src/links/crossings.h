// Where arrows cross, so that one can hop over the other or leave a gap for it. An arrow's crossings are worked out
// when it is drawn and kept on it. Reporting a change takes constant time: the change is only logged, and a record is
// held against the log when it is next wanted.
#pragma once

#include "geometry/geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CArrow;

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

class CrossingCache
{
public:
    // One entry for each segment. It is valid until the next call for that arrow.
    const std::vector<SegmentMarks>& GetCrossings(CArrow& arrow);

    // An arrow has entered, left or changed within the rectangle.
    void Invalidate(const Rect& rect) noexcept;
    void InvalidateAll() noexcept;

private:
    struct Record;

    // After this many changes it is cheaper to work a record out again than to check it.
    static constexpr size_t kMaxLoggedChanges = 256;

    bool IsCurrent(const Record& record, const CArrow& arrow) const;
    std::unique_ptr<Record> Build(const CArrow& arrow);
    std::vector<const CArrow*> FindCandidates(const CArrow& arrow);

    std::array<Rect, kMaxLoggedChanges> changes;  // a ring that holds those from firstLogged up to changeCount
    uint64_t firstLogged = 0;
    uint64_t changeCount = 0;

    // The diagram's arrows with their rectangles side by side, for a fast scan. Every change empties it.
    std::vector<std::pair<Rect, const CArrow*>> index;
};
