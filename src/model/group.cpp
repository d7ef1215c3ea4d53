// The members of a group: its master, attaching and detaching, and its end.
#include "model/group.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/events.h"
#include "model/item_lists.h"
#include "model/node.h"
#include "platform/scope.h"

#include <algorithm>
#include <atomic>
#include <ranges>
#include <unordered_map>
#include <unordered_set>

namespace
{
constexpr long kCornerCount = 4;

uint32_t NewGroupSerialNumber()
{
    static std::atomic<uint32_t> last;
    return ++last;
}

// Each group counts its changes from a base of its own, so that a container that gets a new group, as a load in place
// gives it, never takes the new group's count for the old one's.
uint64_t NewContentsVersion()
{
    constexpr uint64_t kChangesPerGroup = uint64_t{1} << 32;
    static std::atomic<uint64_t> last;
    return last += kChangesPerGroup;
}

// A sink that a visitor calls may start a walk of its own, with another visitor.
struct GroupVisit
{
    const CCollectionVisitor* visitor;
    std::unordered_set<const CGroup*> met;
};
thread_local GroupVisit* currentVisit = nullptr;

std::vector<CChartObject*> OnlyOfType(std::vector<CChartObject*> items, ItemType type)
{
    std::erase_if(items, [&](const CChartObject* item) { return item->GetType() != type; });
    return items;
}

// The nodes below a group's master, each once, depth first: what is attached to them or to their arrows, and what they
// contain. Busy flags play no part, so that it also works for a sink in the middle of a move.
std::vector<ItemRef> CollectHierarchy(const CGroup& top)
{
    std::vector<CChartObject*> waiting;
    const auto push = [&](const CGroup* group) {
        if (group)
            for (const Attachment& attachment : group->GetAttachments() | std::views::reverse)
                waiting.push_back(attachment.item);
    };

    std::vector<ItemRef> nodes;
    std::unordered_set<const CChartObject*> seen{top.GetMainItem()};
    for (push(&top); !waiting.empty();)
    {
        Node& node = static_cast<Node&>(*waiting.back());
        waiting.pop_back();
        if (!seen.insert(&node).second)
            continue;
        nodes.emplace_back(node);
        const ArrowList arrows = node.GetAllLinks();
        for (const CArrow* arrow : arrows | std::views::reverse)
            push(arrow->SubordinateGroup);
        push(node.ContainedItems.get());
        push(node.SubordinateGroup);
    }
    return nodes;
}
}  // namespace

CGroup::CGroup(IDocument& document)
    : document(document), serialNumber(NewGroupSerialNumber()), contentsVersion(NewContentsVersion())
{}

CGroup::CGroup(IDocument& document, CChartObject& owner)
    : document(document), serialNumber(NewGroupSerialNumber()), owner(&owner), master(&owner),
      contentsVersion(NewContentsVersion()), PrevRect(owner.GetBoundingRect())
{}

CGroup::~CGroup() { Clear(); }

void CGroup::Unhook() noexcept
{
    Clear();
    wrapper.Reset();
}

IDispatch* CGroup::GetWrapper()
{
    if (!wrapper)
        wrapper = document.CreateWrapper(*this);
    return wrapper.Get();
}

bool CGroup::SetMainItem(CChartObject* item)
{
    if (master || !item || !(item->IsBoxOrTable() || item->GetType() == ItemType::Arrow) ||
        !item->SetSubordinateGroup(this))
        return false;
    master = item;
    StoreMasterState();
    return true;
}

bool CGroup::CanAttach(const CChartObject& item) const
{
    if (!master || &item == master || item.MasterGroup || !item.IsBoxOrTable() || &item.document != &document)
        return false;
    // Containers that held each other would never finish arranging themselves.
    return !IsContainer() || !master->IsInsideContainer(item);
}

bool CGroup::SuitsMaster(EAttachType type) const
{
    switch (type)
    {
    case atFixedCorner:
    case atProportional: return master->IsBoxOrTable();
    case atArrowPoint:
    case atArrowSegment:
    case atLongestHSegment: return master->GetType() == ItemType::Arrow;
    default: return false;
    }
}

// For an attachment whose type suits the master.
bool CGroup::IsInRange(const Attachment& attachment) const
{
    const auto isBelow = [&](int64_t count) { return attachment.data >= 0 && attachment.data < count; };
    switch (attachment.type)
    {
    case atFixedCorner: return isBelow(kCornerCount);
    case atArrowPoint: return isBelow(std::ssize(MasterArrow()->Points));
    case atArrowSegment: return isBelow(MasterArrow()->Segments);
    default: return true;
    }
}

const CArrow* CGroup::MasterArrow() const
{
    return master && master->GetType() == ItemType::Arrow ? static_cast<const CArrow*>(master) : nullptr;
}

bool CGroup::Attach(const Attachment& attachment, size_t position)
{
    if (!CanAttach(*attachment.item) || !SuitsMaster(attachment.type) || !IsInRange(attachment) ||
        position > attachments.size())
        return false;

    // What a container does with its items is recorded with the container.
    UndoRecord undo;
    if (!IsContainer() || attachment.type != atFixedCorner)
        undo = document.UndoRecorder().BeginGroupChange(*this);
    attachments.insert(attachments.begin() + position, attachment);
    attachment.item->MasterGroup = this;
    NoteContentsChange();
    undo.Commit();
    return true;
}

bool CGroup::AttachToCorner(CChartObject& item, long corner)
{
    return InsertCornerAttachment(item, corner, attachments.size());
}

bool CGroup::InsertCornerAttachment(CChartObject& item, long corner, size_t position)
{
    return Attach({&item, atFixedCorner, corner, {}}, position);
}

bool CGroup::AttachProportional(CChartObject& item, BYTE left, BYTE top, BYTE right, BYTE bottom)
{
    return Attach({&item, atProportional, 0, {left, top, right, bottom}}, attachments.size());
}

bool CGroup::AttachToArrowPoint(CChartObject& item, long point)
{
    return Attach({&item, atArrowPoint, point, {}}, attachments.size());
}

bool CGroup::AttachToArrowSegment(CChartObject& item, long segment)
{
    return Attach({&item, atArrowSegment, segment, {}}, attachments.size());
}

bool CGroup::AttachToLongestHSegment(CChartObject& item)
{
    return Attach({&item, atLongestHSegment, 0, {}}, attachments.size());
}

bool CGroup::Detach(CChartObject& item)
{
    if (item.MasterGroup != this)
        return false;
    UndoRecord undo;
    if (!IsContainer())
        undo = document.UndoRecorder().BeginGroupChange(*this);
    RemoveItem(item);
    undo.Commit();
    return true;
}

std::vector<CChartObject*> CGroup::GetAttachedItems() const
{
    std::vector<CChartObject*> items(attachments.size());
    std::ranges::transform(attachments, items.begin(), &Attachment::item);
    return items;
}

std::vector<CChartObject*> CGroup::GetAttachedBoxes() const { return OnlyOfType(GetAttachedItems(), ItemType::Box); }
std::vector<CChartObject*> CGroup::GetAttachedTables() const { return OnlyOfType(GetAttachedItems(), ItemType::Table); }

// Measuring goes through every group below, as deep as they nest, from a work list. A measure that begins inside
// another answers what is known already, or else asks for the group and answers nothing for now; the item that asked
// is measured again once all that it asked for is known. A group is busy from the start of its own measure until it
// is known, and each is measured once, so every area is the one that a plain recursion would find.
class CGroup::AreaWalk
{
public:
    Rect Measure(CGroup& top)
    {
        levels.emplace_back(top);
        while (!levels.empty())
            Step();
        return known.at(&top);
    }

    Rect Answer(CGroup& group)
    {
        if (const auto found = known.find(&group); found != known.end())
            return found->second;
        asked.push_back(&group);
        return {};
    }

private:
    struct Level
    {
        explicit Level(CGroup& group) : group(group) {}

        CGroup& group;
        std::unique_ptr<BusyScope> busy;  // none until the measure starts
        std::vector<ItemRef> items;
        size_t next = 0;
        Rect area;
    };

    void Step()
    {
        Level& level = levels.back();
        if (!level.busy)
            return Start(level);
        if (level.next == level.items.size())
        {
            known.emplace(&level.group, level.area);
            return levels.pop_back();
        }
        const ItemRef& item = level.items[level.next];
        asked.clear();
        const Rect area =
            item && item->MasterGroup == &level.group ? item->GetRepaintRect(Dependants::Include) : Rect();
        if (!asked.empty())
        {
            const std::vector<CGroup*> wanted = std::exchange(asked, {});
            for (CGroup* group : wanted | std::views::reverse)
                levels.emplace_back(*group);
            return;
        }
        if (item && item->MasterGroup == &level.group)
            level.area = UnionAreas(level.area, area);
        ++level.next;
    }

    void Start(Level& level)
    {
        if (level.group.busy || known.contains(&level.group))
            return levels.pop_back();
        level.busy = std::make_unique<BusyScope>(level.group);
        level.items = Snapshot(level.group.GetAttachedItems());
    }

    std::vector<Level> levels;  // the innermost last
    std::vector<CGroup*> asked;
    std::unordered_map<const CGroup*, Rect> known;
};

Rect CGroup::GetAttachedRepaintRect()
{
    if (busy)
        return {};
    if (areaWalk)
        return areaWalk->Answer(*this);
    AreaWalk walk;
    const ScopedValue running(areaWalk, &walk);
    return walk.Measure(*this);
}

void CGroup::VisitAttached(CCollectionVisitor& visitor)
{
    GroupVisit visit{&visitor};
    const ScopedValue outermost(currentVisit,
                                currentVisit && currentVisit->visitor == &visitor ? currentVisit : &visit);
    if (currentVisit->met.insert(this).second)
        WalkSubordinates([&visitor](CChartObject& item) { item.VisitHierarchy(visitor); });
}

void CGroup::SetVisible(bool visible)
{
    if (!master)
        return;
    const Pin pin(*this);
    const auto subordinates = Snapshot(GetAttachedItems());
    master->SetVisible(visible);
    if (master && master->GetType() == ItemType::Arrow)
        static_cast<CArrow*>(master)->InvalidateCrossings();
    for (const ItemRef& item : subordinates)
        if (item)
            item->SetVisible(visible);
}

void CGroup::RemoveItem(CChartObject& item) noexcept
{
    if (&item == master)
        Clear();
    else if (item.MasterGroup == this)
    {
        attachments.erase(std::ranges::find(attachments, &item, &Attachment::item));
        item.MasterGroup = nullptr;
        NoteContentsChange();
    }
}

void CGroup::ReleaseMaster() noexcept
{
    if (master && !IsContainer())
        master->SetSubordinateGroup(nullptr);
    master = nullptr;
}

void CGroup::Clear() noexcept
{
    WithdrawReferences();
    unresolved.reset();
    ReleaseMaster();
    for (const Attachment& attachment : attachments)
        attachment.item->MasterGroup = nullptr;
    attachments.clear();
    NoteContentsChange();
    ForgetMovedArrows();
}

void CGroup::Destroy()
{
    if (IsContainer())
    {
        Clear();
        return AdoptMaster(owner);
    }
    if (std::exchange(destroying, true))
        return;

    const Pin pin(*this);
    document.Events().FireGroupDestroyed(*this);
    Clear();
    if (pin)
        Discard(document.Items().Remove(*this));
}

void CGroup::DestroyWithMaster()
{
    ReleaseMaster();
    Destroy();
}

void CGroup::DeleteSubordinates()
{
    // One for each thread: controls on other threads are no part of this deletion.
    static thread_local bool running = false;
    if (running)
        return;
    const ScopedValue guard(running, true);
    const Pin pin(*this);

    const std::vector<ItemRef> hierarchy = CollectHierarchy(*this);
    document.UndoRecorder().NoteIrreversibleChange();
    for (const ItemRef& item : hierarchy)
        if (item)
            document.DeleteItem(*item, DeleteUndo::None);
}
