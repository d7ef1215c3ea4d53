// A creation or modification in progress, as items see it. The mouse code derives the drag from it; a programmatic
// change makes a plain one.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "model/item_ref.h"
#include "model/item_types.h"

#include <unordered_set>
#include <vector>

class Interaction : public Trackable
{
public:
    Interaction(CChartObject& item, long handle, EAction kind);

    void AddModifiedItem(CChartObject& modified);
    void AddItemRect(CChartObject& changed, Dependants dependants = Dependants::Exclude);
    void AddRect(const Rect& rect);
    const Rect& GetInvalidRect() const { return invalidRect; }

    ItemRef item;
    long handle;
    EAction kind;
    Point startPoint{};
    Point currentPoint{};
    Rect invalidRect{};
    float startRotationAngle = 0;

    // Whether the next re-orientation of a perpendicular arrow's end adds a segment, or removes one.
    bool segmentToggle = true;

    // The items that saved their geometry, in that order.
    std::vector<ItemRef> modifiedItems;

    // For membership tests only: the items may be gone.
    std::unordered_set<const CChartObject*> reenteredItems;  // started again while their own start was running
    std::unordered_set<const CArrow*> touchedArrows;         // some group already moves them as a whole
};
