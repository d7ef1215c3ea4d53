/*
 * Exposes a CGroup to Automation hosts, so that they can attach items to a master item, list the
 * attachments, and detach or delete them. Simple properties go straight through the Get, Put and
 * Change helpers of Wrapper, while the attaching members and Detach share Try, which first turns
 * the host's IDispatch into an item of the group's own document. S_FALSE tells the host that there
 * was no main item to return or that an operation did not take place; bad arguments get an error
 * code. The class is local to the file, so other code reaches it through MakeWrapper.
 */
#include "automation/collections.h"
#include "automation/wrapper.h"
#include "model/group.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
// The static_cast is not checked at run time, so Item must be the real class of each pointer in
// the list: CBox for the attached boxes, CTable for the attached tables.
template <class Item>
CollectionPtr<Item> CollectionOf(const std::vector<CChartObject*>& attached)
{
    std::vector<Item*> items;
    for (CChartObject* item : attached)
        items.push_back(static_cast<Item*>(item));
    return OwnedCollection(items);
}

class CGroupItem final : public Wrapper<CGroup>
{
public:
    using Wrapper::Wrapper;

    STDMETHODIMP GetCGroup(ULONG_PTR* out) override { return GetAddress(out); }
    STDMETHODIMP get_Tag(long* out) override { return Get(out, &CGroup::Tag); }
    STDMETHODIMP put_Tag(long tag) override { return Put(&CGroup::Tag, tag, Notify::Modified); }
    STDMETHODIMP get_Visible(VARIANT_BOOL* out) override { return Get(out, &CGroup::IsVisible); }
    STDMETHODIMP put_Visible(VARIANT_BOOL on) override { return Put(&CGroup::SetVisible, on, Notify::RepaintAll); }
    STDMETHODIMP get_FollowMasterRotation(VARIANT_BOOL* out) override
    {
        return Get(out, &CGroup::FollowMasterRotation);
    }
    STDMETHODIMP put_FollowMasterRotation(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CGroup::FollowMasterRotation, on, Notify::Modified);
    }

    STDMETHODIMP get_MainObject(IDispatch** out) override
    {
        // A group without a main item is not an error: the host gets S_FALSE and no object.
        const auto master = [&](CGroup& group) {
            return group.GetMainItem() ? Return(out, GetItemDispatch(group.GetMainItem())) : S_FALSE;
        };
        return Answer(out, master, E_INVALIDARG);
    }

    // Attaching

    STDMETHODIMP AttachToCorner(IDispatch* object, long corner) override
    {
        return Try(&CGroup::AttachToCorner, object, corner);
    }
    STDMETHODIMP AttachToArrowPoint(IDispatch* object, long point) override
    {
        return Try(&CGroup::AttachToArrowPoint, object, point);
    }
    STDMETHODIMP AttachToArrowSegment(IDispatch* object, long segment) override
    {
        return Try(&CGroup::AttachToArrowSegment, object, segment);
    }
    STDMETHODIMP AttachToLongestHSegment(IDispatch* object) override
    {
        return Try(&CGroup::AttachToLongestHSegment, object);
    }

    STDMETHODIMP AttachProportional(IDispatch* object, BYTE left, BYTE top, BYTE right, BYTE bottom) override
    {
        return Try(&CGroup::AttachProportional, object, left, top, right, bottom);
    }

    STDMETHODIMP Detach(IDispatch* object) override { return Try(&CGroup::Detach, object); }
    STDMETHODIMP DeleteSubordinates() override { return Change(Notify::RepaintAll, &CGroup::DeleteSubordinates); }

    // The attached items

    STDMETHODIMP get_AttachedBoxes(IBoxes** out) override
    {
        return Get(out, [](CGroup& group) { return CollectionOf<CBox>(group.GetAttachedBoxes()); });
    }

    STDMETHODIMP get_AttachedTables(ITables** out) override
    {
        return Get(out, [](CGroup& group) { return CollectionOf<CTable>(group.GetAttachedTables()); });
    }

    STDMETHODIMP get_AttachmentCount(long* out) override
    {
        // The host's type is long, while size() is unsigned. The valid indexes of
        // GetAttachmentInfo run from 0 to this count less one.
        return Get(out, [](CGroup& group) { return static_cast<long>(group.GetAttachments().size()); });
    }

    STDMETHODIMP GetAttachmentInfo(long index, EAttachType* type, long* data, long* left, long* top, long* right,
                                   long* bottom, IDispatch** object) override
    {
        return Call([&](CGroup& group) {
            // The index is tested before the pointers, so a bad index answers E_INVALIDARG even
            // when a pointer is null as well. With 3 attachments, 0 to 2 pass, and -1 and 3 are
            // refused.
            if (index < 0 || index >= std::ssize(group.GetAttachments()))
                return E_INVALIDARG;
            // Tested before the first write, so a refused call leaves the host's variables as they
            // were. None of the seven is optional.
            if (!type || !data || !left || !top || !right || !bottom || !object)
                return E_POINTER;
            const Attachment& attachment = group.GetAttachments()[index];
            *type = attachment.type;
            *data = attachment.data;
            *left = attachment.percents.left;
            *top = attachment.percents.top;
            *right = attachment.percents.right;
            *bottom = attachment.percents.bottom;
            return Return(object, GetItemDispatch(attachment.item));
        });
    }

private:
    // S_FALSE when the object is no item of this diagram, and when the group refuses it.
    template <class Operation, class... Arguments>
    HRESULT Try(Operation operation, IDispatch* object, Arguments... arguments)
    {
        return Call([&](CGroup& group) {
            CChartObject* const item = ChartObjectFromDispatch(group.document, object);
            // The operation takes a reference, so it must not run without an item; the && sees to
            // that. Its own refusal gives the same S_FALSE.
            return item && (group.*operation)(*item, arguments...) ? S_OK : S_FALSE;
        });
    }
};
}  // namespace

ComPtr<IDispatch> MakeWrapper(CGroup& group) { return MakeCom<CGroupItem>(group); }
