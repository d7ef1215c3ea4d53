/*
 * Works out what to redraw after a change and marks the document modified. The constructor must
 * run before the change, to record the old area for the kinds that need it; Send runs after it,
 * reports the new extent and invalidates the new area and then the old one.
 */
#include "automation/change_notice.h"

#include "model/document.h"
#include "model/group.h"
#include "model/item_lists.h"

ChangeNotice::ChangeNotice(CChartObject& changing, Notify notify)
    : document(changing.document), item(changing), notify(notify)
{
    if (item && (notify == Notify::OldAndNew || notify == Notify::OldAndNewWithLinks))
        oldArea = CoveredArea();
}

// With no item and no old area, a group's notice can only redraw everything, mark the document
// modified or do nothing.
ChangeNotice::ChangeNotice(CGroup& group, Notify notify) : document(group.document), notify(notify) {}

Rect ChangeNotice::CoveredArea() const
{
    const bool withLinks = notify == Notify::RepaintWithLinks || notify == Notify::OldAndNewWithLinks;
    Rect area = item->GetRepaintRect(withLinks ? Dependants::Include : Dependants::Exclude);
    document.AddShadowExtent(area, *item);
    return area;
}

void ChangeNotice::Send() const
{
    // Comes before the test for Nothing, so that extents stay current even when nothing is
    // redrawn. If the item has been deleted meanwhile, this is skipped and only the recorded old
    // area remains to be invalidated.
    if (item)
        document.Items().NoteExtentChange(*item);
    if (notify == Notify::Nothing)
        return;
    if (notify == Notify::RepaintAll)
    {
        document.Items().NoteAllExtentsChanged();
        document.InvalidateAll();
    }
    else if (notify != Notify::Modified && item)
        document.InvalidateDocRect(CoveredArea());
    // Two separate areas: a box moved from x 0-10 to x 50-60 does not have the gap between them
    // invalidated here.
    if (oldArea)
        document.InvalidateDocRect(*oldArea);
    document.SetModified();
}
