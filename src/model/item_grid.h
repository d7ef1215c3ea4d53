// Where the listed items lie: a uniform grid of buckets over their search extents, so that the searches that care
// about a small area (hit tests, repainting, routing) do not walk every item.
//
// An item's search extent covers every point at which any of its hit tests, its button, its rubber band test, its
// distance within the line tolerance or its repaint rectangle can answer (CChartObject::GetSearchExtent). Whoever
// changes what that extent reads tells the grid through ItemLists::NoteExtentChange or NoteAllExtentsChanged; the grid
// then places those items again, or all of them, before its next answer. Answers are candidates: the searches still
// ask each item itself, so a candidate too many costs time, never a wrong result.
#pragma once

#include "geometry/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class CChartObject;

// What the grid keeps on each item it holds.
struct GridSlot
{
    bool listed = false;
    bool pending = false;  // its extent has to be read again
    bool placed = false;   // in the buckets or among those always tested
    bool alwaysTested = false;
    std::optional<Rect> extent;  // as placed
    Rect cells;                  // inclusive column and row numbers; meaningless while alwaysTested
};

class ItemGrid
{
public:
    void Add(CChartObject& item);
    void Remove(CChartObject& item);
    // Forgets the items, which are no longer listed.
    void Clear(std::span<CChartObject* const> zOrder);
    void NoteChange(CChartObject& item);
    void NoteAllChanged();

    // The listed items whose extent may meet the area, edges included, bottom first. `zOrder` is the whole list.
    std::vector<CChartObject*> ItemsMeeting(const Rect& area, std::span<CChartObject* const> zOrder);

private:
    void Refresh(std::span<CChartObject* const> zOrder);
    void Rebuild(std::span<CChartObject* const> zOrder);
    void Place(CChartObject& item, const std::optional<Rect>& extent);
    void Unplace(CChartObject& item);
    Rect CellsOf(const Rect& rect) const;
    std::vector<CChartObject*>& Bucket(long column, long row) { return buckets[size_t(row) * columns + column]; }
    void CheckExtents(std::span<CChartObject* const> zOrder);

    Rect area;  // of the cells; extents beyond it fall into the border cells
    int64_t cellSize = 1;
    long columns = 0, rows = 0;
    std::vector<std::vector<CChartObject*>> buckets;
    std::vector<CChartObject*> alwaysTested;  // unbounded, or too large to be worth placing
    std::vector<CChartObject*> pending;
    bool rebuild = true;
    uint64_t answers = 0;
};
