// A group ties subordinate boxes and tables to a master item, so that they follow it. An ordinary group is owned by
// ItemLists; a container group holds the items inside a container box, is owned by that box and raises no event.
// An item masters at most one ordinary group and is attached to at most one group. A group ends with Destroy or, in
// silence, with Discard (item_ref.h); without a master it does nothing.
#pragma once

#include "model/chart_object.h"
#include "model/group_walk.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

struct Attachment
{
    CChartObject* item = nullptr;
    EAttachType type = atFixedCorner;
    long data = 0;  // the corner, clockwise from the top left, or the index of the point or segment
    Rect percents;  // of the master's rectangle, for atProportional
};

class CGroup final : public Trackable, public ISaveLoad
{
public:
    explicit CGroup(IDocument& document);
    // A container group.
    CGroup(IDocument& document, CChartObject& owner);
    ~CGroup() override;

    // The automation object, made on first use and owned by the group.
    IDispatch* GetWrapper();
    bool IsContainer() const { return owner != nullptr; }

    // False unless the item is a box, a table or an arrow that masters no group yet.
    bool SetMainItem(CChartObject* item);
    CChartObject* GetMainItem() const { return master; }

    // Attaching never moves the item. False, with nothing changed, when it does not suit the item or the master.
    bool CanAttach(const CChartObject& item) const;
    bool AttachToCorner(CChartObject& item, long corner);
    bool InsertCornerAttachment(CChartObject& item, long corner, size_t position);
    bool AttachProportional(CChartObject& item, BYTE left, BYTE top, BYTE right, BYTE bottom);
    bool AttachToArrowPoint(CChartObject& item, long point);
    bool AttachToArrowSegment(CChartObject& item, long segment);
    bool AttachToLongestHSegment(CChartObject& item);
    bool Detach(CChartObject& item);

    const std::vector<Attachment>& GetAttachments() const { return attachments; }

    // Counts the changes that arranging the attached items depends on: items coming and going, and what the items
    // note of their bounds, drawing order, style and angle. A container measures again only when it has changed.
    // The item that the container is placing at the moment does not count: the container checks where it ends up.
    uint64_t GetContentsVersion() const { return contentsVersion; }
    void NoteContentsChange() { ++contentsVersion; }
    void NoteMoved(const CChartObject& item)
    {
        if (&item != placedItem)
            ++contentsVersion;
    }
    const CChartObject* placedItem = nullptr;

    std::vector<CChartObject*> GetAttachedItems() const;
    std::vector<CChartObject*> GetAttachedBoxes() const;
    std::vector<CChartObject*> GetAttachedTables() const;
    Rect GetAttachedRepaintRect();
    void VisitAttached(CCollectionVisitor& visitor);

    bool IsVisible() const { return master && !master->hidden; }
    void SetVisible(bool visible);

    // Forgets an item that is going, without event or undo record. The loss of the master clears the group.
    void RemoveItem(CChartObject& item) noexcept;
    // Lets the master and the subordinates go.
    void Clear() noexcept;
    // Raises GroupDestroyed, clears the group and deletes it. A container group only lets its items go.
    void Destroy();
    // The same when the master is being deleted: sinks find the group without it.
    void DestroyWithMaster();
    // Deletes everything below the master. It cannot be undone.
    void DeleteSubordinates();

    // Following the master. An update compares it with the state last stored, and stores the new one.
    void StoreMasterState();
    void RefreshMasterState(const CChartObject& item);  // if it is the master; without the angle
    void StartModify(Interaction* interaction);
    // Destroys the group when a master arrow has lost the point or segment of an attachment.
    void UpdateSubordinates(Interaction* interaction, FollowingEnds ends);
    void EndModify();
    void CancelModify(Interaction* interaction);

    // Whether the modification in progress moves the arrow as a whole.
    bool MovesArrow(const CArrow& arrow) const { return movedArrowSet.contains(&arrow); }

    // For a master arrow that has just gained or lost `count` points at `index`.
    enum class Points
    {
        Inserted,
        Removed
    };
    void UpdateArrowAttachmentIndices(Points change, long index, long count);

    // Stored forms. A loaded group is empty until all its references are resolved; see CheckLoadedGroups.
    void Transfer(RecordArchive& record) override;
    void ResolveReferences(long field, CChartObject* item, const RecordContext& context) override;
    enum class StoredSerial
    {
        Ignore,
        Restore
    };
    void SaveToStream(StreamArchive& archive);
    void LoadFromStream(StreamArchive& archive, StoredSerial serial);
    void SaveToXml(const ElementWriter& xml);
    void LoadFromXml(const ElementReader& xml);
    void TransferXml(XmlRecord& xml);  // both of the above
    void DropUnfitAttachments();

    IDocument& document;
    uint32_t serialNumber;
    long Tag = 0;
    bool FollowMasterRotation = false;

private:
    friend class BusyScope;
    class AreaWalk;
    // A walk through the groups under an item meets each group once. Labels on an arrow between two labels lead to the
    // arrow's own labels by two ways, and a walk that took both would double its work with every level of labels.
    static inline thread_local AreaWalk* areaWalk = nullptr;

    // What a record held, while the items that it names are still coming in.
    struct Unresolved
    {
        std::vector<Attachment> attachments;
        size_t arrived = 0;
    };

    void Unhook() noexcept override;
    bool SuitsMaster(EAttachType type) const;
    bool IsInRange(const Attachment& attachment) const;
    bool Attach(const Attachment& attachment, size_t position);
    void ReleaseMaster() noexcept;
    void StoreMasterGeometry();
    void TransferReference(RecordArchive& record, const CChartObject* item, long field);
    void AdoptMaster(CChartObject* item);
    void AdoptLoaded(const Attachment& attachment);
    void TransferAttachmentsXml(XmlRecord& xml);
    static void TransferAttachmentXml(XmlRecord& xml, Attachment& attachment);
    const CArrow* MasterArrow() const;  // null for any other master

    // Does nothing while the group is busy, which ends a cycle of groups. A sink may take subordinates away meanwhile.
    // Each subordinate is a step of the walk, and the group stays busy until the last one is done.
    template <class Step>
    void WalkSubordinates(Step step)
    {
        if (busy)
            return;
        const auto scope = std::make_shared<BusyScope>(*this);
        for (const ItemRef& item : Snapshot(GetAttachedItems()))
            GroupWalk::Run([this, scope, item, step] {
                if (item && item->MasterGroup == this)
                    step(*item);
            });
    }

    // After the steps of WalkSubordinates, once the group is no longer busy.
    void AfterSubordinates(std::function<void()> step)
    {
        GroupWalk::Run([pin = std::make_shared<Pin>(*this), step = std::move(step)] {
            if (*pin)
                step();
        });
    }

    void CollectMovedArrows(Interaction* interaction);
    bool MovesWithGroup(const CArrow& arrow, const Interaction* interaction) const;
    void ForgetMovedArrows() noexcept;
    // What the steps of one update share. The group stays busy until the last subordinate has followed.
    struct SubordinateWalk
    {
        explicit SubordinateWalk(CGroup& group) : pin(group), busy(std::in_place, group) {}

        Pin pin;
        std::optional<BusyScope> busy;
        const Interaction* interaction = nullptr;
        FollowingEnds ends = FollowingEnds::All;
        bool moving = false;
    };
    void FollowAttachment(size_t index, const std::shared_ptr<SubordinateWalk>& walk);
    void Follow(const Attachment& attachment, const Interaction* interaction, FollowingEnds ends);
    Point GetCornerOffset(const Attachment& attachment, const Interaction* interaction) const;
    Point GetArrowOffset(const Attachment& attachment) const;
    Rect GetProportionalRect(const Rect& percents) const;

    CChartObject* const owner = nullptr;
    CChartObject* master = nullptr;
    std::vector<Attachment> attachments;
    ComPtr<IDispatch> wrapper;
    bool busy = false;
    bool destroying = false;
    uint64_t contentsVersion = 0;

    Rect PrevRect;
    float prevRotationAngle = 0;
    std::vector<Point> PrevPoints;
    std::optional<EArrowStyle> prevStyle;  // that PrevPoints were stored under; XML does not tell

    std::vector<WeakRef<CArrow>> movedArrows;
    std::unordered_set<const CArrow*> movedArrowSet;

    std::unique_ptr<Unresolved> unresolved;
};

// The last step of every load: discards the listed groups that got no master, and drops attachments to points and
// segments that their master does not have.
void CheckLoadedGroups(IDocument& document);
void CheckLoadedGroup(CGroup& group);
