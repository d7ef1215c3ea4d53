/*
 * Walks the arrows depth first from a root and records what it reaches as items, grouped by level.
 * The walk keeps its own stack: Enter adds an item and pushes a visit, and Build takes the next
 * arrow of the topmost visit until none is left. An item's rectangle holds only its size at first;
 * the layouts move it into place later.
 */
#include "layout/tree/layout_tree.h"

#include "layout/layout_graph.h"
#include "links/arrow.h"
#include "model/node.h"

#include <unordered_set>

namespace _LayoutSystem
{
namespace
{
using NodeSet = std::unordered_set<const Node*>;

// The nodes that make one item of the tree: the node alone, or its whole group, breadth first from the top master.
std::vector<Node*> CollectGroupItems(Node& node, const TreeSettings& settings)
{
    if (!settings.keepGroupLayout || !node.GetRootMaster().IsNode())
        return {&node};

    // The cast relies on the IsNode test above. The list is also the queue of the search, so it is
    // walked by index: push_back may invalidate iterators. The set keeps a node from being added
    // twice, which also ends the loop if subordinates form a cycle.
    std::vector<Node*> members{static_cast<Node*>(&node.GetRootMaster())};
    NodeSet seen{members.front()};
    for (size_t i = 0; i < members.size(); ++i)
        for (Node* subordinate : SubordinatesOf(*members[i]))
            if (seen.insert(subordinate).second)
                members.push_back(subordinate);
    return members;
}

// Needs at least one member, which CollectGroupItems provides in both of its cases.
Rect BoundsOf(const std::vector<Node*>& members)
{
    Rect bounds = members.front()->GetRotatedBoundingRect();
    for (size_t i = 1; i < members.size(); ++i)
        bounds = UnionRects(bounds, members[i]->GetRotatedBoundingRect());
    return bounds;
}

class TreeBuilder
{
public:
    TreeBuilder(LayoutTree& tree, const TreeSettings& settings) : tree(tree), settings(settings) {}

    // Branches that are left out are walked all the same, so that every node has the same parent whichever are wanted.
    void Build(Node& root, Branches branches)
    {
        Enter(root, nullptr, Kept::Yes);
        for (int branch = 0; !visits.empty();)
        {
            // Enter pushes to the same vector and can invalidate this reference, so nothing may
            // use it after that call.
            Visit& visit = visits.back();
            if (visit.nextArrow == visit.childArrows.size())
            {
                visits.pop_back();
                continue;
            }

            CArrow* arrow = visit.childArrows[visit.nextArrow++];
            Node& child = arrow->GetNode(Opposite(settings.ParentEnd()));
            if (arrow->IgnoreLayout || !child.IsBoxOrTable() || child.IgnoreLayout || child.hidden ||
                visited.contains(&child))
                continue;

            // Below the root, a child shares the fate of its parent. Under the root, only children
            // that passed the tests above are counted, so skipped arrows do not upset the
            // alternation: of children 0, 1 and 2, Even keeps 0 and 2, and Odd keeps 1.
            const bool kept = visits.size() > 1 || branches == Branches::All
                                  ? visit.item != kLeftOut
                                  : (branch++ % 2 == 0) == (branches == Branches::Even);
            Enter(child, arrow, kept ? Kept::Yes : Kept::No);
        }
    }

private:
    static constexpr int kLeftOut = -1;

    enum class Kept
    {
        No,
        Yes
    };

    struct Visit
    {
        int item;
        ArrowList childArrows;
        size_t nextArrow = 0;
    };

    void Enter(Node& node, CArrow* arrow, Kept kept)
    {
        const std::vector<Node*> members = CollectGroupItems(node, settings);
        // Marking the whole group keeps its other members from becoming items of their own, and
        // arrows inside the group from being followed.
        visited.insert(members.begin(), members.end());

        // AddItem must run before the push, because it takes the level from the stack's size and
        // the parent from its top.
        Visit visit{kept == Kept::Yes ? AddItem(members, arrow) : kLeftOut};
        for (const Node* member : members)
            for (const Node::LinkedArrow& linked : member->GetLinkedArrows())
                if (linked.end == settings.ParentEnd())
                    visit.childArrows.push_back(linked.arrow.Get());
        visits.push_back(std::move(visit));
    }

    int AddItem(const std::vector<Node*>& members, CArrow* arrow)
    {
        const int index = static_cast<int>(tree.items.size()), level = static_cast<int>(visits.size());
        const Rect bounds = BoundsOf(members);
        tree.items.push_back({members.front(), arrow, bounds - bounds.TopLeft(), level});
        // The parent is never kLeftOut here, since an item is kept below the root only if its
        // parent was.
        if (level > 0)
            tree.items[visits.back().item].children.push_back(index);
        // One new level is enough, as an item lies just one level below a parent that is already
        // in the tree.
        if (level == std::ssize(tree.levels))
            tree.levels.emplace_back();
        tree.levels[level].push_back(index);
        return index;
    }

    LayoutTree& tree;
    const TreeSettings& settings;
    NodeSet visited;
    std::vector<Visit> visits;
};
}  // namespace

LayoutTree::LayoutTree(Node& root, const TreeSettings& settings, Branches branches)
{
    if (!root.IgnoreLayout)
        TreeBuilder(*this, settings).Build(root, branches);
}

void LayoutTree::Offset(Point offset)
{
    for (TreeItem& item : items)
        item.rect += offset;
}

long LayoutTree::ThicknessOf(const std::vector<int>& level, const TreeSettings& settings) const
{
    long thickness = 0;
    for (const int item : level)
        thickness = std::max(thickness, settings.SizeAlongLevels(items[item].rect));
    return thickness;
}

Rect TreeBoundsOf(Node& node, const TreeSettings& settings) { return BoundsOf(CollectGroupItems(node, settings)); }
}  // namespace _LayoutSystem
