// The tallest rectangle goes first, each into the smallest free rectangle that takes it. Free rectangles overlap.
#include "layout/packing.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace
{
constexpr long kMargin = kComponentSpacing / 2;

int64_t AreaOf(const Rect& rect) { return int64_t{rect.Width()} * rect.Height(); }

bool Takes(const Rect& room, Size size) { return room.Width() >= size.cx && room.Height() >= size.cy; }

// Room for a square of average rectangles along one axis.
long BinSide(const std::vector<Size>& sizes, LONG SIZE::*side)
{
    long largest = 0;
    int64_t sum = 0;
    for (const Size& size : sizes)
    {
        largest = std::max(largest, size.*side);
        sum += int64_t{size.*side} + kComponentSpacing;
    }
    const int64_t average = sum / std::ssize(sizes);
    const float perSide = std::ceil(std::sqrt(static_cast<float>(sizes.size())));
    return std::max(largest, Truncate(perSide * static_cast<float>(average + kComponentSpacing) + kComponentSpacing));
}

class Bin
{
public:
    // Nothing that is to be placed is narrower or lower than `least`. Free rectangles that are would never be chosen,
    // so dropping them changes no place and keeps the list short.
    Bin(Size size, Size least)
        : bounds(RectFromXYWH(kComponentSpacing, kComponentSpacing, size.cx, size.cy)),
          rightHalf(RectFromXYWH(Add(bounds.left, size.cx / 2), bounds.top, size.cx / 2, size.cy)), least(least),
          lowest(bounds.top)
    {
        Offer(bounds);
    }

    // What finds no room goes below all others.
    Point Place(Size size)
    {
        const auto chosen = std::ranges::find_if(free, [&](const Rect& room) { return Takes(room, size); });
        const Point corner = chosen == free.end() ? Point(bounds.left, lowest) : CornerIn(*chosen, size);
        const Rect placed = RectFromXYWH(corner.x, corner.y, size.cx, size.cy);

        // The strips of the chosen rectangle come before all others of their area.
        if (chosen != free.end())
            std::rotate(free.begin(), chosen, chosen + 1);
        CutOut(placed);
        lowest = std::max(lowest, placed.bottom);
        return corner;
    }

private:
    // A wide rectangle keeps to the right in a room that lies mostly in the right half.
    Point CornerIn(const Rect& room, Size size) const
    {
        const bool keepsRight = size.cx > size.cy && room.Width() < rightHalf.Width() &&
                                room.Width() / 2 < IntersectRects(room, rightHalf).Width();
        return {keepsRight ? room.right - size.cx : room.left, room.top};
    }

    void CutOut(const Rect& placed)
    {
        const auto cut = std::ranges::stable_partition(free, [&](const Rect& r) { return !RectsIntersect(r, placed); });
        const std::vector<Rect> rooms(cut.begin(), cut.end());
        free.erase(cut.begin(), cut.end());

        const size_t whole = free.size();
        for (const Rect& room : rooms)
        {
            const Rect taken = IntersectRects(room, placed);
            Offer({taken.right, room.top, room.right, room.bottom});
            Offer({room.left, taken.bottom, room.right, room.bottom});
            Offer({room.left, room.top, taken.left, room.bottom});
            Offer({room.left, room.top, room.right, taken.top});
            listed.erase(KeyOf(room));
        }
        std::ranges::stable_sort(free.begin() + whole, free.end(), {}, AreaOf);
        std::ranges::inplace_merge(free, free.begin() + whole, {}, AreaOf);
    }

    void Offer(const Rect& room)
    {
        if (Takes(room, least) && listed.insert(KeyOf(room)).second)
            free.push_back(room);
    }

    using Key = std::array<long, 4>;
    static Key KeyOf(const Rect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

    const Rect bounds;
    const Rect rightHalf;
    const Size least;
    long lowest;
    std::vector<Rect> free;  // by area, and then by age
    std::set<Key> listed;
};
}  // namespace

std::vector<Point> PackComponents(const std::vector<Size>& sizes)
{
    if (sizes.empty())
        return {};

    std::vector<Size> grown;
    Size least(INT32_MAX, INT32_MAX);
    for (const Size& size : sizes)
    {
        grown.emplace_back(Add(size.cx, kMargin), Add(size.cy, kMargin));
        least = {std::min(least.cx, grown.back().cx), std::min(least.cy, grown.back().cy)};
    }

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return std::pair(grown[i].cy, grown[i].cx); });

    Bin bin({BinSide(grown, &SIZE::cx), Scale(BinSide(grown, &SIZE::cy), 2)}, least);
    std::vector<Point> corners(sizes.size());
    for (const size_t i : order)
        corners[i] = bin.Place(grown[i]) + Point(kMargin, kMargin);
    return corners;
}
