// An arrow's binary record and its form in item streams, and what every load must put right.
#include "links/arrow.h"

#include "model/document.h"
#include "model/link.h"
#include "model/object_id_table.h"
#include "platform/error.h"
#include "storage/stream_archive.h"

namespace
{
constexpr long kFreeEndId = -1;

// What the records of versions 1 to 3, and of version 1, still have room for.
constexpr size_t kDroppedFieldSize = 16;

// A count that disagrees with the points is not backed by any data, so it must not decide how much is allocated.
constexpr long kMaxRebuiltSegments = 64;

// The record keeps a node as a number: its serial number when the record uses serials, otherwise
// its id in the document's table.
long IdOfNode(const CLink& link, const RecordArchive& record)
{
    // While reading, the result only fills the slot that the record then overwrites, so the link
    // is not asked for a node.
    if (record.IsReading() || link.IsFree())
        return kFreeEndId;
    const Node& node = link.GetNode();
    return static_cast<long>(record.UseSerials() ? node.serialNumber : node.document.GetObjectIdTable().GetId(&node));
}

// The bytes are handed back raw, because a link can load them only once its node is known;
// ReattachEnd does that later.
void TransferLinkRecord(RecordArchive& record, CLink& link, std::vector<BYTE>& bytes)
{
    std::vector<BYTE> room;
    if (!record.IsReading())
    {
        room.reserve(CLink::kRecordSize);
        room = link.Save(record.Context(), std::move(room));
    }
    bytes = record.Exchange(std::move(room));
    // A short record stops the transfer here, before any link tries to load from it.
    if (bytes.size() < CLink::kRecordSize)
        throw ComError(E_FAIL);
}

bool SuitsStyle(size_t pointCount, EArrowStyle style)
{
    switch (style)
    {
    // Curves share their joints, so n curves take 3n + 1 points: 4, 7 and 10 suit, 6 does not.
    case asBezier: return pointCount >= 4 && pointCount % 3 == 1;
    case asPerpendicular: return pointCount >= 3;
    case asHRigid:
    case asVRigid: return pointCount == 2;
    default: return pointCount >= 2;
    }
}
}  // namespace

void CArrow::Transfer(RecordArchive& record)
{
    // The same calls read and write, so their order is the layout of the record. Moving one would
    // make records already saved unreadable.
    CChartObject::Transfer(record);
    document.GetObjectIdTable().TransferId(record, *this);

    std::array nodeIds{IdOfNode(GetOriginLink(), record), IdOfNode(GetDestinationLink(), record)};
    // Style and Segments have to come before the points, since AdoptPoints judges and rebuilds the
    // points by them.
    record(FrameColor, Style, Segments, TextColor, Text, nodeIds[0], nodeIds[1]);

    PendingEnds ends;
    if (record.IsReading())
        ends.pointsAreUnfit = !AdoptPoints(record.Exchange(std::vector<Point>()));
    else
        record(Points);
    if (!record.Has(4))
        record.Skip(kDroppedFieldSize);

    record(LabelSize, LabelCenter, Reflexive, PenStyle, ArrowHead, FillColor, PrpHorzFirst, Bool32(Dynamic));
    // Without link records the byte buffers stay empty, which tells ReattachEnd to work out the
    // places from the end points instead.
    if (!record.Has(2))
        record.Skip(kDroppedFieldSize);
    else
        for (ArrowEnd end : kEnds)
            TransferLinkRecord(record, GetLink(end), ends.linkRecords[static_cast<size_t>(end)]);
    TransferLaterFields(record);

    // This comes last because free ends are resolved at once: with two of them the whole loading
    // finishes inside this call and needs all the fields.
    if (record.IsReading())
        AwaitNodes(nodeIds, std::move(ends), record.Context());
}

void CArrow::TransferLaterFields(RecordArchive& record)
{
    // The number is the record version that brought the fields in. Changing it would shift what is
    // read after them from existing records.
    record.Since(2, PrpStartOrientation);
    record.Since(4, ArrowHeadSize, ArrowBase, ArrowBaseSize, IntermArrowHead, IntermHeadSize);
    record.Since(12, AllowMoveStart, AllowMoveEnd);
    record.Since(17, OrgnAnchor, DestAnchor);
    record.Since(18, AutoRoute);
    record.Since(22, Rigid);
    record.Since(24, SnapToNodeBorder);
    record.Since(25, TextStyle);
    record.Since(26, SelStyle);
    record.Since(27, ToolTip);
    record.Since(37, LabelSegment, LabelOffset);
}

// False when the points do not suit the style. The arrow then gets as many as do, between the same two ends.
bool CArrow::AdoptPoints(std::vector<Point> loaded)
{
    if (SuitsStyle(loaded.size(), Style))
    {
        Points = std::move(loaded);
        // The points win over the count that was stored: a Bezier arrow with 7 points gets 2
        // segments, whatever the record said.
        Segments = CountSegments();
        return true;
    }

    // ResizePoints also raises counts that are too low, so a negative one is harmless here. The
    // inner points get their places only in FinishLoading, through ResetPoints.
    ResizePoints(std::min(Segments, kMaxRebuiltSegments));
    // A single loaded point serves as the start only; the end then comes from secondCorner.
    Points.front() = loaded.empty() ? firstCorner : loaded.front();
    Points.back() = loaded.size() < 2 ? secondCorner : loaded.back();
    return false;
}

void CArrow::AwaitNodes(const std::array<long, 2>& nodeIds, PendingEnds ends, const RecordContext& context)
{
    // What is left from earlier contents goes first, so that no old reference can be resolved into
    // the new ends.
    WithdrawReferences();
    ReleaseLinks();
    SavedShape.reset();
    // This must be set before the loop, as ResolveReferences does nothing without it. The field
    // number is the index into kEnds: 0 for the origin, 1 for the destination.
    pendingEnds = std::make_unique<PendingEnds>(std::move(ends));

    for (long field : {0, 1})
        if (nodeIds[field] == kFreeEndId)
            ResolveReferences(field, nullptr, context);
        else
            document.GetObjectIdTable().AddReference(*this, static_cast<ULONG>(nodeIds[field]), field);
}

void CArrow::ResolveReferences(long field, CChartObject* item, const RecordContext& context)
{
    if (!pendingEnds || (field != 0 && field != 1))
        return;

    // The end is attached before the count drops, since it still needs its bytes from pendingEnds.
    // The last end to arrive, in either order, finishes the loading; pendingEnds is emptied
    // beforehand, so a further call returns at the check above.
    ReattachEnd(kEnds[field], item, context);
    if (--pendingEnds->unresolved == 0)
        FinishLoading(std::exchange(pendingEnds, nullptr)->pointsAreUnfit);
}

// Whatever is not a box or a table leaves the end free.
void CArrow::ReattachEnd(ArrowEnd end, CChartObject* item, const RecordContext& context)
{
    const Point point = EndPoint(end);
    std::unique_ptr<CLink> link = item && item->IsBoxOrTable() ? static_cast<Node*>(item)->CreateLink(*this, point, end)
                                                               : std::make_unique<DummyLink>(*this, end, point);

    if (const auto& bytes = pendingEnds->linkRecords[static_cast<size_t>(end)]; bytes.empty())
        link->SaveRelativePosition();
    else
        link->Load(bytes, context);
    AttachLink(std::move(link));
}

void CArrow::FinishLoading(bool pointsAreUnfit)
{
    // A kind from a file may lie outside the known ones, and it is used as an index into the table
    // of head templates.
    for (EArrowHead* kind : {&ArrowHead, &ArrowBase, &IntermArrowHead})
        *kind = KnownArrowHead(*kind);
    SyncCornerPoints();
    RefreshShape();
    // Laying the points out anew reads both links, so it has to wait until both ends are attached.
    if (pointsAreUnfit)
        ResetPoints(ancKeep);
}

void CArrow::SaveToStream(StreamArchive& archive)
{
    CChartObject::SaveToStream(archive);
    archive.WritePersistObject(Font.Get());
    archive.WriteVariant(VariantTag);
}

void CArrow::LoadFromStream(StreamArchive& archive)
{
    // The reads mirror SaveToStream step by step: base part, font, then tag.
    CChartObject::LoadFromStream(archive);
    Font = archive.ReadFontObject();
    VariantTag = archive.ReadVariant(document.ForeignClasses());
}
