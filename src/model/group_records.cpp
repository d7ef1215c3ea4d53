// The stored forms of a group. They only refer to items, and nothing they say is trusted: what would break the rules of
// attaching is left out.
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/object_id_table.h"
#include "model/xml_record.h"
#include "storage/stream_archive.h"

namespace
{
constexpr long kMasterField = -1;  // the other fields are the indexes of the attachments
constexpr size_t kAttachmentSize = 28;
}  // namespace

// While reading, item is ignored: the stored id is registered under the field number, and
// ResolveReferences later gets the item for it.
void CGroup::TransferReference(RecordArchive& record, const CChartObject* item, long field)
{
    ObjectIdTable& ids = document.GetObjectIdTable();
    if (record.IsReading())
        ids.AddReference(*this, record.Exchange<ULONG>(0), field);
    else if (record.UseSerials())
        record(item ? item->serialNumber : 0u);
    else
        record(ids.GetId(item));
}

void CGroup::Transfer(RecordArchive& record)
{
    if (record.IsReading())
    {
        Clear();
        unresolved = std::make_unique<Unresolved>();
    }

    TransferReference(record, master, kMasterField);
    // While reading, the attachments wait in unresolved, because their items are not known yet and
    // entries without items must not show up in the group.
    std::vector<Attachment>& list = record.IsReading() ? unresolved->attachments : attachments;
    list.resize(record.Count(list.size(), kAttachmentSize));
    for (long field = 0; Attachment & attachment : list)
    {
        // The number counts from 0 in list order and is the index that ResolveReferences uses.
        TransferReference(record, attachment.item, field++);
        record(attachment.type, attachment.data, attachment.percents);
    }
    record(BYTE{0});  // reserved
    record.Since(4, Tag);
    record.Since(8, IsContainer());  // a reader knows it from the owner
    record.Since(28, FollowMasterRotation);
}

void CGroup::ResolveReferences(long field, CChartObject* item, const RecordContext&)
{
    if (!unresolved || field < kMasterField || field >= std::ssize(unresolved->attachments))
        return;
    if (field == kMasterField)
        AdoptMaster(item);
    else
        unresolved->attachments[field].item = item;
    // Counts the master as well: with 2 attachments, the first two arrivals return here and the
    // third goes on. Adopting waits for them all because the tests in AdoptLoaded need the master,
    // so the order of arrival does not matter.
    if (++unresolved->arrived <= unresolved->attachments.size())
        return;

    // Emptying the member first makes any further call return at the top.
    const auto loaded = std::move(unresolved);
    for (const Attachment& attachment : loaded->attachments)
        AdoptLoaded(attachment);
}

void CGroup::AdoptMaster(CChartObject* item)
{
    // The group of a container takes its owner as master, whatever item the record names.
    if (IsContainer())
    {
        master = owner;
        StoreMasterState();
    }
    else
        SetMainItem(item);
}

// The points of a master arrow may not be loaded yet; CheckLoadedGroups looks at their indexes.
void CGroup::AdoptLoaded(const Attachment& attachment)
{
    if (!attachment.item || !CanAttach(*attachment.item) || !SuitsMaster(attachment.type) ||
        (!MasterArrow() && !IsInRange(attachment)))
        return;
    // Both directions of the link have to agree; if push_back throws, the item does not yet point
    // to the group.
    attachments.push_back(attachment);
    attachment.item->MasterGroup = this;
    NoteContentsChange();
}

void CGroup::DropUnfitAttachments()
{
    NoteContentsChange();
    // The predicate runs once per attachment, so the back pointer can be cleared in it, while the
    // entry still holds its item.
    std::erase_if(attachments, [&](const Attachment& attachment) {
        const bool unfit = !IsInRange(attachment);
        if (unfit)
            attachment.item->MasterGroup = nullptr;
        return unfit;
    });
}

void CheckLoadedGroups(IDocument& document)
{
    // A copy, because CheckLoadedGroup can take the group out of the list being walked.
    for (CGroup* group : std::vector(document.Items().Groups()))
        CheckLoadedGroup(*group);
}

void CheckLoadedGroup(CGroup& group)
{
    if (group.GetMainItem())
        group.DropUnfitAttachments();
    else
        Discard(group.document.Items().Remove(group));
}

void CGroup::SaveToStream(StreamArchive& archive)
{
    archive.WriteRecord(*this);
    WriteValue(archive.Stream(), serialNumber);
}

void CGroup::LoadFromStream(StreamArchive& archive, StoredSerial serial)
{
    archive.ReadRecord(*this);
    // Read in any case, or the next read from the stream would start at the leftover number.
    const auto stored = ReadValue<uint32_t>(archive.Stream());
    if (serial == StoredSerial::Restore)
        serialNumber = stored;
}

void CGroup::SaveToXml(const ElementWriter& xml)
{
    XmlRecord record(xml);
    TransferXml(record);
}

void CGroup::LoadFromXml(const ElementReader& xml)
{
    XmlRecord record(xml);
    TransferXml(record);
}

void CGroup::TransferXml(XmlRecord& xml)
{
    // The pin spans the call that serializes the tag through the document's events, after which
    // members are still written.
    const Pin pin(*this);
    if (xml.IsReading())
        Clear();
    // The master comes before the attachments, which AdoptLoaded tests against it.
    if (CChartObject* item = xml.ItemRef(L"MainItem", master); xml.IsReading())
        AdoptMaster(item);
    TransferAttachmentsXml(xml);
    if (const ElementWriter* out = xml.Writer())  // not read
    {
        out->WriteBool(L"Visible", IsVisible());
        out->WriteBool(L"AutoDeleteItems", false);
        out->WriteBool(L"Expandable", false);
    }
    xml.Bool(L"FollowMasterRotation", FollowMasterRotation);
    if (const ElementWriter* out = xml.Writer())
        out->WriteTag(L"Tag", Variant(Tag), [&] { return document.Events().SerializeTag(*this); });
    else
    {
        // A tag that does not convert to a 32-bit integer is read as 0.
        const auto tag = ChangeType(xml.Reader()->ReadVariant(L"Tag"), VT_I4);
        Tag = tag ? tag->lVal : 0;
    }
    if (auto points = xml.PointList(L"PrevPoints", PrevPoints); xml.IsReading())
    {
        PrevPoints = std::move(points);
        // This form holds no style, so GetArrowOffset falls back on the arrow's present one.
        prevStyle.reset();
    }
    xml.Rect(L"PrevRect", PrevRect);
}

void CGroup::TransferAttachmentsXml(XmlRecord& xml)
{
    if (const ElementWriter* out = xml.Writer())
    {
        const ElementWriter list = out->Add(L"Attachments");
        // By value, since the function shared with reading takes a reference that it could change.
        for (Attachment attachment : attachments)
        {
            XmlRecord entry(list.Add(L"Attachment"));
            TransferAttachmentXml(entry, attachment);
        }
        return;
    }
    for (const ElementReader& element : xml.Reader()->Child(L"Attachments").Children(L"Attachment"))
    {
        XmlRecord entry(element);
        Attachment loaded;
        TransferAttachmentXml(entry, loaded);
        AdoptLoaded(loaded);
    }
}

void CGroup::TransferAttachmentXml(XmlRecord& xml, Attachment& attachment)
{
    if (CChartObject* item = xml.ItemRef(L"Item", attachment.item); xml.IsReading())
        attachment.item = item;
    xml.Enum(L"Type", attachment.type);
    xml.Int(L"Data", attachment.data);
    xml.UnscaledRect(L"Percents", attachment.percents);
}
