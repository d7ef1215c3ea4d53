#include "model/item_grid.h"

#include "model/chart_object.h"

#include <algorithm>
#include <cmath>

namespace
{
// An item that spans more cells than this is cheaper to test than to enter everywhere.
constexpr int64_t kMostCellsOfAnItem = 64;
// An area that covers more than a share of one in this many cells is answered by a scan of the drawing order.
constexpr int64_t kMostCoveredShare = 8;
// Placing again more items than this, and more than a quarter of them, is left to a rebuild.
constexpr size_t kLeastPendingForRebuild = 64;

std::optional<Rect> ReadExtent(const CChartObject& item)
{
    const std::optional<Rect> extent = item.GetSearchExtent();
    return extent ? std::optional(extent->Normalized()) : std::nullopt;
}

// Both normalized; unlike RectsIntersect, touching edges and rectangles without area count.
bool Meet(const Rect& a, const Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

int64_t Span(long low, long high) { return int64_t{high} - low + 1; }

// Twice the median of the items' longer sides, so that a typical item lies in up to four cells, made larger where
// that would give far more cells than items.
int64_t ChooseCellSize(const Rect& area, std::vector<int64_t>& sides)
{
    int64_t size = 1;
    if (!sides.empty())
    {
        const auto middle = sides.begin() + std::ssize(sides) / 2;
        std::ranges::nth_element(sides, middle);
        size = std::max<int64_t>(*middle * 2, 1);
    }
    const double mostCells = 4.0 * static_cast<double>(std::max<size_t>(sides.size(), 16));
    while (std::ceil(Span(area.left, area.right) / double(size)) *
               std::ceil(Span(area.top, area.bottom) / double(size)) >
           mostCells)
        size *= 2;
    return size;
}
}  // namespace

void ItemGrid::Add(CChartObject& item)
{
    item.gridSlot = {.listed = true};
    NoteChange(item);
}

void ItemGrid::Remove(CChartObject& item)
{
    GridSlot& slot = item.gridSlot;
    if (!slot.listed)
        return;
    if (slot.pending && !rebuild)
        std::erase(pending, &item);
    if (slot.placed && !rebuild)
        Unplace(item);
    slot = {};
}

void ItemGrid::Clear(std::span<CChartObject* const> zOrder)
{
    for (CChartObject* item : zOrder)
        item->gridSlot = {};
    NoteAllChanged();
}

void ItemGrid::NoteChange(CChartObject& item)
{
    GridSlot& slot = item.gridSlot;
    if (!slot.listed || slot.pending || rebuild)
        return;
    slot.pending = true;
    pending.push_back(&item);
}

void ItemGrid::NoteAllChanged()
{
    rebuild = true;
    pending.clear();
    buckets.clear();
    alwaysTested.clear();
}

std::vector<CChartObject*> ItemGrid::ItemsMeeting(const Rect& rect, std::span<CChartObject* const> zOrder)
{
    Refresh(zOrder);
    CheckExtents(zOrder);

    const Rect wanted = rect.Normalized();
    std::vector<CChartObject*> found;
    const auto take = [&](CChartObject* item) {
        if (!item->gridSlot.extent || Meet(*item->gridSlot.extent, wanted))
            found.push_back(item);
    };
    // Over much of the grid, the extents side by side are quicker to scan than the buckets are to gather and sort.
    const Rect cells = CellsOf(wanted);
    if (Span(cells.left, cells.right) * Span(cells.top, cells.bottom) * kMostCoveredShare > int64_t{columns} * rows)
    {
        std::ranges::for_each(zOrder, take);
        return found;
    }
    for (long row = cells.top; row <= cells.bottom; ++row)
        for (long column = cells.left; column <= cells.right; ++column)
            std::ranges::for_each(Bucket(column, row), take);
    std::ranges::for_each(alwaysTested, take);

    std::ranges::sort(found, {}, &CChartObject::ZIndex);
    const auto [last, end] = std::ranges::unique(found);
    found.erase(last, end);
    return found;
}

void ItemGrid::Refresh(std::span<CChartObject* const> zOrder)
{
    if (!rebuild && pending.size() > std::max(kLeastPendingForRebuild, zOrder.size() / 4))
        NoteAllChanged();
    if (rebuild)
        return Rebuild(zOrder);

    for (CChartObject* item : std::exchange(pending, {}))
    {
        item->gridSlot.pending = false;
        if (item->gridSlot.placed)
            Unplace(*item);
        Place(*item, ReadExtent(*item));
    }
}

void ItemGrid::Rebuild(std::span<CChartObject* const> zOrder)
{
    std::vector<std::optional<Rect>> extents;
    extents.reserve(zOrder.size());
    std::vector<int64_t> sides;
    sides.reserve(zOrder.size());
    std::optional<Rect> covered;
    for (const CChartObject* item : zOrder)
    {
        const std::optional<Rect>& extent = extents.emplace_back(ReadExtent(*item));
        if (!extent)
            continue;
        sides.push_back(std::max(Span(extent->left, extent->right), Span(extent->top, extent->bottom)));
        covered = covered ? UnionRects(*covered, *extent) : *extent;
    }

    area = covered.value_or(Rect());
    cellSize = ChooseCellSize(area, sides);
    columns = static_cast<long>((Span(area.left, area.right) + cellSize - 1) / cellSize);
    rows = static_cast<long>((Span(area.top, area.bottom) + cellSize - 1) / cellSize);
    buckets.assign(size_t(columns) * rows, {});
    alwaysTested.clear();
    pending.clear();
    rebuild = false;

    for (size_t index = 0; index < zOrder.size(); ++index)
    {
        zOrder[index]->gridSlot = {.listed = true};
        Place(*zOrder[index], extents[index]);
    }
}

void ItemGrid::Place(CChartObject& item, const std::optional<Rect>& extent)
{
    GridSlot& slot = item.gridSlot;
    slot.placed = true;
    slot.extent = extent;
    slot.cells = extent ? CellsOf(*extent) : Rect();
    slot.alwaysTested = !extent || Span(slot.cells.left, slot.cells.right) * Span(slot.cells.top, slot.cells.bottom) >
                                       kMostCellsOfAnItem;
    if (slot.alwaysTested)
        return alwaysTested.push_back(&item);
    for (long row = slot.cells.top; row <= slot.cells.bottom; ++row)
        for (long column = slot.cells.left; column <= slot.cells.right; ++column)
            Bucket(column, row).push_back(&item);
}

void ItemGrid::Unplace(CChartObject& item)
{
    GridSlot& slot = item.gridSlot;
    const auto takeOut = [&](std::vector<CChartObject*>& list) {
        const auto found = std::ranges::find(list, &item);
        *found = list.back();
        list.pop_back();
    };
    slot.placed = false;
    if (slot.alwaysTested)
        return takeOut(alwaysTested);
    for (long row = slot.cells.top; row <= slot.cells.bottom; ++row)
        for (long column = slot.cells.left; column <= slot.cells.right; ++column)
            takeOut(Bucket(column, row));
}

Rect ItemGrid::CellsOf(const Rect& rect) const
{
    const auto cell = [&](long value, long start, long count) {
        const int64_t offset = int64_t{value} - start;
        return offset < 0 ? 0L : static_cast<long>(std::min<int64_t>(offset / cellSize, count - 1));
    };
    return {cell(rect.left, area.left, columns), cell(rect.top, area.top, rows), cell(rect.right, area.left, columns),
            cell(rect.bottom, area.top, rows)};
}

// The checked build reads every extent again and stops where an item changed without telling the grid: for a small
// diagram at every answer, for a larger one at every sixteenth, and for a large one as often as keeps searches linear.
void ItemGrid::CheckExtents([[maybe_unused]] std::span<CChartObject* const> zOrder)
{
#ifdef DIAGREX_CHECKED
    constexpr size_t kAlwaysChecked = 64, kOftenChecked = 4096;
    ++answers;
    const bool due = zOrder.size() <= kAlwaysChecked ||
                     (zOrder.size() <= kOftenChecked ? answers % 16 == 0 : (answers & (answers - 1)) == 0);
    if (!due)
        return;
    for (const CChartObject* item : zOrder)
        if (!item->gridSlot.placed || item->gridSlot.extent != ReadExtent(*item))
            __builtin_trap();
#endif
}
