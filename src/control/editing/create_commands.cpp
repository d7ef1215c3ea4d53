// The commands by which a host adds items and groups. Unlike drawing with the mouse, they raise no request and no
// creation event.
#include "automation/wrappers.h"
#include "control/diagrex.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/dummy_node.h"
#include "model/events.h"
#include "model/group.h"
#include "model/link.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
// In place of a row: the end goes wherever the node puts an end that is dropped on its centre.
constexpr long kRowAtCenter = -2;

// One end of an arrow that is still to be made. Table() casts without a check, so a row other than
// kRowAtCenter may only be set when the node is a CTable; ends at boxes leave the default.
struct NewEnd
{
    Node* node;  // null for a free end
    long row = kRowAtCenter;

    // A free end and a link to the whole table are not put to CanLink and so are not refused.
    bool IsRefused(ArrowEnd end) const { return node && row != kWholeTable && !node->CanLink(end, LinkFlags::Ignore); }
    // The two special values are not rows of the grid, so they are sorted out before HasRow is
    // asked.
    bool HasBadRow() const { return node && row != kRowAtCenter && row != kWholeTable && !Table().Grid().HasRow(row); }
    CTable& Table() const { return static_cast<CTable&>(*node); }

    std::unique_ptr<CLink> CreateLink(CArrow& arrow, ArrowEnd end) const
    {
        // A free end hangs on the document's dummy node. The two ends get different points, so an
        // arrow with both ends free runs from (0, 0) to (100, 100) and still has a length.
        if (!node)
            return arrow.document.GetDummyNode().CreateLink(
                arrow, end == ArrowEnd::Origin ? Point(0, 0) : Point(100, 100), end);
        if (row == kRowAtCenter)
            return node->CreateLink(arrow, node->GetCenter(), end);
        return Table().CreateTableLink(arrow, end, row);
    }
};

// Passes ownership to the document's item lists. The returned reference is to the listed item,
// which a sink may delete once events are raised.
template <class Item>
Item& Enlist(std::unique_ptr<Item> item)
{
    item->created = true;
    ItemLists& items = item->document.Items();
    return static_cast<Item&>(items.RegisterItem(std::move(item)));
}

CArrow& EnlistArrow(IDocument& document, NewEnd origin, NewEnd destination)
{
    auto arrow = std::make_unique<CArrow>(document);
    // Made in a statement of its own to fix the order: as two arguments of SetLinks, the links
    // could be created in either order. The arrow joins the lists only when it has both.
    auto destinationLink = destination.CreateLink(*arrow, ArrowEnd::Destination);
    arrow->SetLinks(origin.CreateLink(*arrow, ArrowEnd::Origin), std::move(destinationLink));
    return Enlist(std::move(arrow));
}

// The wrapper is taken first: if a sink deletes the item, the host gets one that fails cleanly.
template <class Item, class Interface>
HRESULT Announce(CDiagrex& control, Item& item, Interface** result, HRESULT withoutResult = S_FALSE)
{
    // With a null result the item is still created and announced, and the host gets withoutResult.
    // After AnnounceNewItem the item may be gone, so only the wrapper is used from there on.
    auto wrapper = WrapperOf(result ? &item : nullptr);
    control.AnnounceNewItem(item);
    return result ? Return(result, std::move(wrapper)) : withoutResult;
}

// Both checks come before the arrow is made, so a refusal leaves the document as it was. If an end
// is refused and a row is bad too, E_FAIL wins. CreateArrow and CreateAnchoredArrow do not pass
// through here and so do not ask CanLink.
HRESULT CreateCheckedArrow(CDiagrex& control, NewEnd origin, NewEnd destination, IArrowItem** result)
{
    if (origin.IsRefused(ArrowEnd::Origin) || destination.IsRefused(ArrowEnd::Destination))
        return E_FAIL;
    if (origin.HasBadRow() || destination.HasBadRow())
        return E_INVALIDARG;
    return Announce(control, EnlistArrow(control, origin, destination), result);
}

// Null stays null. An object that is not such a node of this diagram is an error.
template <class Item>
Item* OptionalNode(IDocument& document, IUnknown* object)
{
    // The lookup gives null for a wrong object, so the object itself must be tested to tell that
    // from an end left out on purpose.
    Item* node = ItemFromDispatch<Item>(document, object);
    if (object && !node)
        throw ComError(E_INVALIDARG);
    return node;
}

// Called before any other work, so that every early return or failure leaves the host a null
// pointer and not an uninitialised one.
template <class Interface>
void ClearResult(Interface** result)
{
    if (result)
        *result = nullptr;
}
}  // namespace

STDMETHODIMP CDiagrex::CreateBox(long docX, long docY, long docWidth, long docHeight, IBoxItem** result)
{
    ClearResult(result);
    return Command([&] {
        auto box = std::make_unique<CBox>(*this);
        box->SetBounds(docX, docY, docWidth, docHeight);
        if (box->Style != bsRect)
        {
            box->SetPolyShape(settings.PolyShape);
            box->SetLibShape(settings.DefLibShapeLibrary, settings.DefLibShapeIndex);
        }
        // Comes after the bounds and the shape have been set, so that it sees both.
        box->UpdateShapeGeometry();
        box->CaptionWidth = docWidth;
        box->CaptionHeight = docHeight;
        return Announce(*this, Enlist(std::move(box)), result);
    });
}

STDMETHODIMP CDiagrex::CreateTable(long docX, long docY, long docWidth, long docHeight, ITableItem** result)
{
    ClearResult(result);
    return Command([&] {
        auto table = std::make_unique<CTable>(*this);
        table->SetBounds(docX, docY, docWidth, docHeight);
        return Announce(*this, Enlist(std::move(table)), result);
    });
}

STDMETHODIMP CDiagrex::CreateDecorationLine(long fromX, long fromY, long toX, long toY, IDecorationLine** result)
{
    ClearResult(result);
    return Command([&] {
        auto line = std::make_unique<DecorationLine>(*this);
        line->SetLine({fromX, fromY}, {toX, toY});
        return Announce(*this, Enlist(std::move(line)), result, E_POINTER);
    });
}

STDMETHODIMP CDiagrex::CreateArrow(IBoxItem* fromBox, IBoxItem* toBox, IArrowItem** result)
{
    ClearResult(result);
    return Command([&] {
        // A null box is accepted and gives a free end at that side.
        const NewEnd origin{OptionalNode<CBox>(*this, fromBox)}, destination{OptionalNode<CBox>(*this, toBox)};
        return Announce(*this, EnlistArrow(*this, origin, destination), result);
    });
}

STDMETHODIMP CDiagrex::CreateAnchoredArrow(IBoxItem* fromBox, long fromAnchor, IBoxItem* toBox, long toAnchor,
                                           IArrowItem** result)
{
    ClearResult(result);
    return Command([&] {
        const NewEnd origin{OptionalNode<CBox>(*this, fromBox)}, destination{OptionalNode<CBox>(*this, toBox)};
        // Unlike CreateArrow, this needs two real boxes, as an anchor index means nothing at a
        // free end.
        if (!origin.node || !destination.node)
            return E_INVALIDARG;
        CArrow& arrow = EnlistArrow(*this, origin, destination);
        // The anchors are set and the line straightened before Announce, so its events and the
        // undo record find the finished arrow.
        arrow.SetOrgnAnchor(fromAnchor);
        arrow.SetDestAnchor(toAnchor);
        arrow.StraightenTo(arrow.Points.back());
        return Announce(*this, arrow, result);
    });
}

STDMETHODIMP CDiagrex::CreateRelation(ITableItem* fromTable, long fromRow, ITableItem* toTable, long toRow,
                                      IArrowItem** result)
{
    ClearResult(result);
    return Command([&] {
        // A null table gives a free end and its row is ignored. A row of -2 equals kRowAtCenter
        // and links to the table's centre.
        return CreateCheckedArrow(*this, {OptionalNode<CTable>(*this, fromTable), fromRow},
                                  {OptionalNode<CTable>(*this, toTable), toRow}, result);
    });
}

STDMETHODIMP CDiagrex::CreateLink(ITableItem* linkedTable, long linkedRow, IBoxItem* linkedBox,
                                  VARIANT_BOOL fromTableToBox, IArrowItem** result)
{
    ClearResult(result);
    return Command([&] {
        // Here kRowAtCenter is a row like any other that the table does not have.
        const NewEnd table{OptionalNode<CTable>(*this, linkedTable),
                           linkedRow == kRowAtCenter ? kRowAtCenter - 1 : linkedRow};
        const NewEnd box{OptionalNode<CBox>(*this, linkedBox)};
        // Null would pass as a free end in the checks that follow, so it is turned down here.
        if (!table.node || !box.node)
            return E_INVALIDARG;
        return fromTableToBox ? CreateCheckedArrow(*this, table, box, result)
                              : CreateCheckedArrow(*this, box, table, result);
    });
}

// The steps shared by the commands that create single items. Sinks run in the middle and may
// delete the item, so alive is tested again after them.
void CDiagrex::AnnounceNewItem(CChartObject& item)
{
    const Pin alive(item);
    InvalidateDocRect(item.GetRepaintRect(Dependants::Exclude));
    if (settings.SelectAfterCreate)
    {
        if (GetMultiSelection())
            mouse.CancelModification();
        // If the item has gone by now, null is passed and no item becomes active.
        selection.SetActiveItem(alive ? &item : nullptr);
        Events().SelectionChanged();
    }
    // Arrows do not enlarge the document, even when they reach beyond it.
    if (alive && settings.AutoSizeDoc && item.GetType() != ItemType::Arrow)
        ExtendDocToItem(item);
    SetModified();
    Events().DocModified();

    if (auto* box = dynamic_cast<CBox*>(&item); alive && box && box->Style == bsAxControl)
        box->SetAxControlId(settings.AxControlId);
    // Recorded last, so that the undo record takes the item as the steps above left it. An item
    // that a sink deleted gets no record.
    if (alive)
        RecordCreation(item);
}

// Adds an item without selecting it or extending the document. The ItemRef shows whether a
// DocModified sink deleted it before it could be recorded.
void CDiagrex::AddItemWithUndo(std::unique_ptr<CChartObject> newItem)
{
    const ItemRef item = Enlist(std::move(newItem));
    InvalidateDocRect(item->GetRepaintRect(Dependants::Exclude));
    SetModified();
    Events().DocModified();
    if (item)
        RecordCreation(*item);
}

void CDiagrex::RecordCreation(CChartObject& item)
{
    UndoRecord record = undoHistory.BeginCreate();
    record.AddItem(item);
    record.Commit();
}

STDMETHODIMP CDiagrex::CreateGroup(IDispatch* masterItem, IGroupItem** result)
{
    ClearResult(result);
    return Command([&] {
        auto newGroup = std::make_unique<CGroup>(*this);
        // A master that is not accepted ends the command here; the group was never listed and is
        // freed with its pointer.
        if (!newGroup->SetMainItem(ChartObjectFromDispatch(masterItem)))
            return S_FALSE;

        // Listed before any event, so that a sink which deletes the master takes the group along.
        const GroupRef group = items.AddGroup(std::move(newGroup));
        // Taken before DocModified, whose sinks may delete the group; group is then empty and
        // nothing is recorded.
        auto wrapper = WrapperOf(result ? group.Get() : nullptr);
        Events().DocModified();
        if (group)
            undoHistory.BeginGroupCreate(*group).Commit();
        // S_FALSE here means that the group exists but the host asked for no result, whereas above
        // it means that none was made.
        return result ? Return(result, std::move(wrapper)) : S_FALSE;
    });
}
