// What a wrapper tells the control after the host has changed an item.
#pragma once

#include "geometry/geometry.h"
#include "model/item_ref.h"

#include <optional>

class IDocument;

// All but the first mark the document modified.
enum class Notify
{
    Nothing,
    Modified,
    Repaint,
    RepaintWithLinks,  // a node with its arrows, an arrow with the items attached to it
    OldAndNew,         // also where the item was before the change
    OldAndNewWithLinks,
    RepaintAll
};

// Made before the change and sent after it, even when a sink has deleted the item in between.
class ChangeNotice
{
public:
    ChangeNotice(CChartObject& item, Notify notify);
    // A group has no area of its own.
    ChangeNotice(CGroup& group, Notify notify);

    void Send() const;

private:
    Rect CoveredArea() const;

    IDocument& document;
    ItemRef item;
    Notify notify;
    std::optional<Rect> oldArea;
};

// For a change that is already made.
inline void OnItemChanged(CChartObject& item, Notify notify) { ChangeNotice(item, notify).Send(); }
