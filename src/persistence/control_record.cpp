/*
 * Reads or writes the control block with the same statements: the archive decides whether a field
 * is stored or filled. The order of the calls is therefore the format itself, and moving one makes
 * existing documents unreadable. While loading, items and groups collect in the record's own
 * vectors, and references wait in the object id table. AddLoadedItems hands them over once the
 * last field is read: items first, then drawing order, groups and references, and last the undo
 * depth and the extent. An exception before that leaves them with the record, which destroys them.
 */
#include "persistence/control_record.h"

#include "graphics/selection_marks.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/document.h"
#include "model/group.h"
#include "model/item_factory.h"
#include "model/object_id_table.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/stored_shape.h"
#include "nodes/table.h"
#include "persistence/stored_control.h"

namespace
{
// No record of an item or a group is shorter.
constexpr size_t kLeastRecordSize = 9;

// The drawing order that the stored z-indexes ask for. Those that are taken or out of range fill the gaps, the last one
// first, and what is left of them goes on top.
std::vector<CChartObject*> RepairedZOrder(std::span<const std::unique_ptr<CChartObject>> items, ULONG zOrderCount)
{
    // With a count of 4, boxes A and B both at 0 and C at 3, A and C are placed and B collides. A
    // goes first, B fills the gap before C, and the order is A, B, C. Gaps that no item can fill
    // simply close, so C ends up at 2.
    std::vector<CChartObject*> placed, colliding, order;
    std::unordered_set<long> taken;
    // The first item to claim an index keeps it, so this sequence settles ties between kinds: a
    // box wins over a table, and a table over an arrow. Within a kind the earlier record wins.
    for (const ItemType type : {ItemType::Box, ItemType::Table, ItemType::Arrow, ItemType::DecorationLine})
        for (const auto& item : items)
            if (item->GetType() == type)
            {
                const bool inRange = item->ZIndex >= 0 && static_cast<ULONG>(item->ZIndex) < zOrderCount;
                (inRange && taken.insert(item->ZIndex).second ? placed : colliding).push_back(item.get());
            }

    std::ranges::sort(placed, {}, &CChartObject::ZIndex);
    auto filler = colliding.rbegin();
    for (CChartObject* item : placed)
    {
        // The size of the order so far is the next free position. Collided items go in only while
        // it lies below the index that this item asks for.
        while (std::ssize(order) < item->ZIndex && filler != colliding.rend())
            order.push_back(*filler++);
        order.push_back(item);
    }
    order.insert(order.end(), filler, colliding.rend());
    return order;
}
}  // namespace

// The extent and the undo depth are copies: a save writes them as they were here, and a load
// overwrites them without touching the control until AddLoadedItems.
ControlRecord::ControlRecord(IStoredControl& control)
    : control(control), document(control.Document()), settings(control.StoredSettings()), items(document.Items()),
      extent(control.StoredExtent()), UndoDepth(control.GetUndoDepth())
{}

// Defined here, behind the includes of the item and group headers, because destroying the
// unique_ptr members needs their types complete.
ControlRecord::~ControlRecord() = default;

void ControlRecord::Transfer(RecordArchive& record)
{
    // Ids are valid for one record only, so both directions start with an empty table.
    document.GetObjectIdTable().Clear();
    // Has and Since test this version, so it must be set before any other field. A save passes
    // kFormatVersion and thus takes every branch that a current document has.
    record.SetVersion(record.Exchange(kFormatVersion));
    if (record.Version() < 1 || record.Version() > kFormatVersion)
        throw ComError(E_FAIL);
    // The unit is stored from version 28 on, and even there behind the items. Without this line,
    // older documents would take on whatever unit the settings held before.
    if (record.IsReading())
        settings.MeasureUnit = uPixel;

    TransferHead(record);
    // Both counts stand before the first box record, so the number of arrows has to be fetched
    // before the boxes are transferred.
    const size_t boxCount = record.Count(items.boxes.size(), kLeastRecordSize);
    const size_t arrowCount = record.Count(items.arrows.size(), kLeastRecordSize);
    TransferItems(record, items.boxes, boxCount, ItemType::Box);
    TransferItems(record, items.arrows, arrowCount, ItemType::Arrow);
    TransferFirstSettings(record);
    if (record.Has(2))
        TransferVersion2(record);
    TransferVersions3To15(record);
    TransferVersionsFrom17(record);

    // Nothing may be read after this call: up to here a damaged field costs only the record's own
    // vectors, afterwards the items belong to the diagram.
    if (record.IsReading())
        AddLoadedItems(record.Context());
}

void ControlRecord::TransferHead(RecordArchive& record)
{
    Settings& s = settings;
    record(extent, s.BoxFillColor, s.BoxFrameColor, s.ArrowColor, s.BackColor, s.ShadowColor, s.TextColor);
    record(s.TextStyle, s.BoxStyle, s.ArrowStyle, s.ArrowSegments, Bool32(s.ShowShadows), s.PicturePos);
    record(Bool32(s.AlignToGrid), Bool32(s.ShowGrid), s.GridColor, s.GridSize, Bool32(s.AllowRefLinks));
    record(s.PenStyle, s.PenWidth);

    ObjectIdTable& ids = document.GetObjectIdTable();
    // The id comes long before the item it names, so a load only notes it. The table answers
    // through ResolveReferences at the end, when the items are registered.
    if (record.IsReading())
        ids.AddReference(*this, record.Exchange<ULONG>(0), 0);
    else
        record(ids.GetId(document.GetActiveItem()));

    record(Bool32(s.StaticMode), s.ScrollX, s.ScrollY, s.ZoomFactor, s.Behavior, s.ArrowHead);
}

void ControlRecord::TransferFirstSettings(RecordArchive& record)
{
    // These fields have no version test because version 1 already has them. They stand behind the
    // boxes and arrows, which are therefore created before these values are known.
    Settings& s = settings;
    record(s.ShowToolTips, s.PolyShape, s.ShadowOffsetX, s.ShadowOffsetY, s.DocBounds, s.BoxCustomDraw);
    record(s.RestrObjsToDoc, Bool32(s.DynamicArrows), s.ToolTipStyle);
}

void ControlRecord::TransferVersion2(RecordArchive& record)
{
    Settings& s = settings;
    record(s.AutoScroll);
    // Kept until AddLoadedItems, where it is the upper limit for the stored z-indexes.
    ZOrderCount = record.Exchange(static_cast<ULONG>(items.ZOrder().size()));
    record(s.TableFillColor, s.TableFrameColor, s.TableRowsCount, s.TableColumnsCount, s.TableRowHeight);
    record(s.TableColWidth, s.TableCaptionHeight, s.MultiSelStyle, s.ModificationStart, s.PrpArrowStartOrnt);
    record(s.TableCaption);

    // The table settings above must come first, as new tables start from them.
    TransferItems(record, items.tables, record.Count(items.tables.size(), kLeastRecordSize), ItemType::Table);
    TransferGroups(record);
    // Decoration lines were slotted in between the groups and TableCellBorders. In a version 38
    // document the borders follow the groups directly, so this test cannot move to the later
    // versions below.
    if (record.Has(39))
        TransferItems(record, items.decorations, record.Count(items.decorations.size(), kLeastRecordSize),
                      ItemType::DecorationLine);
    record(s.TableCellBorders);
}

void ControlRecord::TransferVersions3To15(RecordArchive& record)
{
    // Each Since call applies from its version on, and a field that the document is too old for
    // stays as it is. New fields belong under a new version number: adding one to an existing call
    // would shift all that follows in documents already written.
    Settings& s = settings;
    record.Since(3, UndoDepth, s.SelectAfterPaste, s.DragDropMode, s.KbdActive, s.ActiveMnpColor, s.SelMnpColor);
    record.Since(3, s.DisabledMnpColor);

    // This loop also runs while saving, with the current version, and assigns the result to the
    // live settings. UpgradeSelectionStyle must therefore return a current style unchanged.
    if (record.Has(4))
        for (ESelStyle* style : {&s.BoxSelStyle, &s.TableSelStyle})
            *style = UpgradeSelectionStyle(record.Exchange(*style), record.Version());
    record.Since(4, s.ArrowHeadSize, s.ShowDisabledHandles, s.ExpandOnIncoming, s.BoxesExpandable, s.TablesScrollable);
    record.Since(4, s.RecursiveExpand, s.ShadowsStyle, s.ArrowEndsMovable, s.BoxIncmAnchor, s.BoxOutgAnchor);
    record.Since(4, s.ArrowBase, s.ArrowBaseSize, s.IntermArrowHead, s.IntermHeadSize);
    record.Since(5, s.ExtrnDragDrop);
    // ArrowFillColor gets its own field in version 6. For version 5 the box colour, read in the
    // head, takes its place; versions 1 to 4 leave the arrow colour alone.
    if (record.Version() == 5)
        s.ArrowFillColor = s.BoxFillColor;

    record.Since(6, s.DefLibShapeLibrary, s.DefLibShapeIndex, s.SnapStyle, s.SnapDistance, s.BoxFillStyle);
    record.Since(6, s.BoxFillColor2, s.ArrowFillColor);
    record.Since(8, s.FeedbackColor, s.FeedbackPenStyle, s.FeedbackPenWidth, s.LayoutGap, control.ReservedSetting());
    record.Since(8, s.FeedbackOnDragOver);
    record.Since(9, s.MinBounds, s.AutoSizeDoc);
    record.Since(10, s.InplaceEditAllowed, s.ShowFocusFrame, Bool32(s.SelectAfterCreate));
    record.Since(12, s.ExpandBtnPos, s.ArrowsSplittable, s.KbdBehavior, s.FireMouseMove);
    record.Since(15, s.AxControlId, s.AllowMultiSel, s.AllowLinksRepeat, s.GridStyle);
}

// The constants are reserved fields.
void ControlRecord::TransferVersionsFrom17(RecordArchive& record)
{
    Settings& s = settings;
    // The shape comes before the other fields of version 17, so it needs a test of its own instead
    // of a place in the Since call.
    if (record.Has(17))
        TransferDefaultShape(record);
    // The comparison is a temporary that repeats part of ShowAnchors: a save writes it, and a load
    // reads past it without storing it. The constants below work the same way, and their types
    // belong to the format as much as their positions.
    record.Since(17, s.ShapeOrientation, s.ShowAnchors, s.SnapToAnchor, s.ShowAnchors == saAlways, s.IconTextWidth);
    record.Since(18, s.ArrowCrossings, s.CrossRadius, s.RouteArrows, s.TableLinkStyle);
    record.Since(20, s.HostedAxActivation, s.EnableStyledText, BYTE{0});
    record.Since(21, s.AllowUnconnectedArrows, s.ScrollRate, s.BoxFillColorAlpha, s.ArrowFillColorAlpha);
    record.Since(21, s.TableFillColorAlpha, s.ShadowColorAlpha);
    record.Since(22, s.TableStyle);
    record.Since(24, s.ArrowsSnapToNodeBorders, 1L, BYTE{0}, 16L, s.ArrowText, s.BoxText);
    record.Since(25, s.ArrowTextStyle, s.ScrollZoneSize);
    record.Since(26, s.HitTestPriority, s.ArrowSelStyle);
    record.Since(27, s.BoxWindowFrame, s.AllowUnanchoredArrows);
    record.Since(28, s.MeasureUnit, s.SelHandleSize);
    record.Since(29, s.SelectionOnTop);
    record.Since(30, s.ToolTipDelay, s.BoxPicturePos, s.MergeThreshold, s.ControlPadding);
    record.Since(31, s.RoundedArrows, s.RoundedArrowsRadius);
    record.Since(35, s.DisableNoScroll);
    record.Since(41, s.ToolTipAutoPop);
    record.Since(42, s.DrawAxBoxShapes);
    record.Since(43, s.InplaceEditAcceptOnEnter, s.InplaceEditCancelOnEsc);
}

void ControlRecord::TransferDefaultShape(RecordArchive& record)
{
    // Saving writes the id of the current default shape. While loading, that argument is only a
    // placeholder, and the result is the id from the document.
    const std::wstring id = record.Exchange(Unwrap<ShapeTemplate>(settings.DefaultShape.Get())->GetId());
    if (!record.IsReading())
        return;
    settings.EnforceLimits();  // a sink may paint
    settings.DefaultShape = &ShapeOfStoredId(document, id);
}

template <class Item>
void ControlRecord::TransferItems(RecordArchive& record, const std::vector<Item*>& listed, size_t count, ItemType type)
{
    // A save goes by the list and ignores the count, which the caller has already written. A load
    // goes by the count and ignores the list.
    if (!record.IsReading())
    {
        for (Item* item : listed)
            item->Transfer(record);
        return;
    }
    settings.EnforceLimits();  // new items start from the settings read so far
    // The vector owns the item before its record is read, so an exception halfway through a record
    // does not leak it.
    while (count-- > 0)
        loadedItems.emplace_back(CreateItemToLoad(document, type))->Transfer(record);
}

void ControlRecord::TransferGroups(RecordArchive& record)
{
    const size_t count = record.Count(items.Groups().size(), kLeastRecordSize);
    for (size_t index = 0; index < count; ++index)
    {
        if (record.IsReading())
            loadedGroups.emplace_back(std::make_unique<CGroup>(document))->Transfer(record);
        else
            items.Groups()[index]->Transfer(record);
    }
}

void ControlRecord::AddLoadedItems(const RecordContext& context)
{
    settings.EnforceLimits();

    // Version 1 knows no z-indexes: its items lie in the order of their records.
    std::vector<ItemLists::Placement> placements;
    // The order has to be worked out before the next loop moves the items out and leaves null
    // pointers behind. The raw pointers in the placements stay valid, since only the ownership
    // moves.
    if (context.version > 1)
        for (CChartObject* item : RepairedZOrder(loadedItems, ZOrderCount))
            placements.push_back({item, static_cast<long>(placements.size())});

    // Registration hands over ownership, and the loaded lists note each item by kind for whoever
    // runs the record.
    for (auto& item : loadedItems)
        loaded.Add(items.RegisterItem(std::move(item)));
    items.Place(std::move(placements));
    for (auto& group : loadedGroups)
        items.AddGroup(std::move(group));

    // References can point forwards, such as from a box to a table stored later, so they wait
    // until all items and groups are in the diagram.
    document.GetObjectIdTable().ResolveReferences(context);
    CheckLoadedGroups(document);
    control.SetUndoDepth(UndoDepth);
    control.ClearUndoHistory();
    control.StoredExtent() = extent;
}

// Called back for the one reference this class adds, the active item noted in TransferHead, so the
// field number needs no test. The old selection is dropped first, and sinks hear of neither step.
void ControlRecord::ResolveReferences(long, CChartObject* activeItem, const RecordContext&)
{
    SelectionState& selection = document.Selection();
    selection.Forget();
    selection.SetActiveItemSilently(activeItem);
}
