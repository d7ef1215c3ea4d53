// The members that the wrappers of several kinds of item share.
#pragma once

#include "automation/wrapper.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "storage/font_description.h"

// Boxes, tables, arrows and decoration lines.
template <class Item>
class ItemWrapper : public Wrapper<Item>
{
protected:
    using Wrapper<Item>::Answer, Wrapper<Item>::Call, Wrapper<Item>::Change, Wrapper<Item>::Get, Wrapper<Item>::Put,
        Wrapper<Item>::PutIfChanged;

public:
    using Wrapper<Item>::Wrapper;

    STDMETHODIMP get_Tag(long* out) final { return Get(out, &Item::Tag); }
    STDMETHODIMP put_Tag(long tag) final { return Put(&Item::Tag, tag, Notify::Modified); }
    STDMETHODIMP get_ToolTip(BSTR* out) final { return Get(out, &Item::ToolTip); }
    STDMETHODIMP put_ToolTip(BSTR text) final { return Put(&Item::ToolTip, text, Notify::Modified); }
    STDMETHODIMP get_VariantTag(VARIANT* out) final { return Get(out, &Item::VariantTag); }

    // The tag is a VARIANT, which StoreTag copies into the member and whose result the host
    // receives. No change notice is sent from here, unlike for the plain Tag.
    STDMETHODIMP put_VariantTag(VARIANT tag) final
    {
        return Call([&](Item& item) { return StoreTag(item.VariantTag, tag); });
    }

    STDMETHODIMP get_PenStyle(EPenStyle* out) final { return Get(out, &Item::PenStyle); }
    STDMETHODIMP put_PenStyle(EPenStyle style) final { return PutIfChanged(&Item::PenStyle, style, Notify::Repaint); }
    STDMETHODIMP get_PenWidth(long* out) final { return Get(out, &Item::PenWidth); }
    // The pen width changes how much room the item takes up on the screen, which the pen style
    // does not, hence another notice than for PenStyle.
    STDMETHODIMP put_PenWidth(long width) final { return PutIfChanged(&Item::PenWidth, width, Notify::OldAndNew); }

    STDMETHODIMP get_Selected(VARIANT_BOOL* out) final { return Get(out, &Item::IsSelected); }
    STDMETHODIMP get_Locked(VARIANT_BOOL* out) final { return Get(out, &Item::Locked); }
    STDMETHODIMP put_Locked(VARIANT_BOOL on) final { return Put(&Item::SetLocked, on, Notify::Modified); }
    STDMETHODIMP get_Printable(VARIANT_BOOL* out) final { return Get(out, &Item::Printable); }
    STDMETHODIMP put_Printable(VARIANT_BOOL on) final { return PutIfChanged(&Item::Printable, on, Notify::Modified); }
    // The item stores the opposite flag, so the getter negates it: hidden == false reads as
    // visible.
    STDMETHODIMP get_Visible(VARIANT_BOOL* out) final { return Get(out, std::not_fn(&Item::hidden)); }

    STDMETHODIMP put_Visible(VARIANT_BOOL on) final
    {
        return Call([&](Item& item) {
            // Kept to compare with afterwards, because the outcome counts and not the request.
            // Showing an item that is already visible leaves hidden at false both times, and
            // nobody is notified.
            const bool wasHidden = item.hidden;
            item.SetVisible(on);
            if (item.hidden != wasHidden)
                OnShownOrRestacked(item);
        });
    }

    // These four go through Change with a fixed notice, and so do not pass through
    // OnShownOrRestacked as put_ZIndex does.
    STDMETHODIMP ZLevelUp() final { return Change(Notify::Repaint, &Item::ZLevelUp); }
    STDMETHODIMP ZLevelDown() final { return Change(Notify::Repaint, &Item::ZLevelDown); }
    STDMETHODIMP ZBottom() final { return Change(Notify::Repaint, &Item::ZBottom); }
    STDMETHODIMP ZTop() final { return Change(Notify::Repaint, &Item::ZTop); }
    STDMETHODIMP get_ZIndex(long* out) final { return Get(out, &Item::ZIndex); }

    STDMETHODIMP put_ZIndex(long index) final
    {
        return Call([&](Item& item) {
            // The item itself judges the index. A refused one answers E_INVALIDARG and sends no
            // notice.
            if (!item.SetZIndex(index))
                return E_INVALIDARG;
            OnShownOrRestacked(item);
            return S_OK;
        });
    }

    // Closes what BeginUndo opened. A host calls the one before its changes and the other after
    // them.
    STDMETHODIMP EndUndoRecord() final { return Call(&Item::EndUndoRecord); }

    // Copies the item with its copy constructor, adds the copy to the same document as an undoable
    // step, and returns the wrapper of the copy.
    STDMETHODIMP Clone(typename InterfacesOf<Item>::Wrapper** out) final
    {
        return Answer(out, [&](Item& item) {
            auto copy = std::make_unique<Item>(item);
            // Must come before the move below, which leaves copy empty. Until then the unique_ptr
            // still owns the new item and frees it if this throws.
            const auto wrapper = WrapperOf(copy.get());
            item.document.AddItemWithUndo(std::move(copy));
            return Return(out, wrapper);
        });
    }

protected:
    // Called by put_Visible after a real change and by put_ZIndex after an accepted index. A
    // derived wrapper overrides it when its kind of item needs more than a repaint.
    virtual void OnShownOrRestacked(Item& item) { OnItemChanged(item, Notify::Repaint); }

    // Any value but 0 counts as true, so both VARIANT_TRUE, which is -1, and a host's plain 1
    // include the dependants.
    static Dependants DependantsIf(VARIANT_BOOL include) { return include ? Dependants::Include : Dependants::Exclude; }
    // Uses Put to call a member function with one argument. Opening a record alters nothing in the
    // diagram, hence Notify::Nothing.
    HRESULT BeginUndo(Dependants links) { return Put(&Item::BeginUndoRecord, links, Notify::Nothing); }

    // For the kinds that have control points. Moving one notifies nobody.
    HRESULT GetCoordinate(long index, long POINT::*coordinate, long* out)
    {
        return Answer(out, [&](Item& item) { *out = ControlPoint(item, index).*coordinate; });
    }

    // The pointer to member picks x or y, so one function serves both setters. The other
    // coordinate of the point stays as it was.
    HRESULT PutCoordinate(long index, long POINT::*coordinate, long value)
    {
        return Call([&](Item& item) {
            ControlPoint(item, index).*coordinate = value;
            // Comes after the write, so that the lists see the item with its new extent. Without
            // it they would go on working with the old one.
            item.document.Items().NoteExtentChange(item);
        });
    }

private:
    // Returns a reference into the item's own points, which lets the setter write in place. It is
    // valid only until the points are changed in number.
    static Point& ControlPoint(Item& item, long index)
    {
        // std::ssize is signed, so a negative index is not turned into a huge one by the
        // comparison. With 4 points, 0 to 3 pass, and 4 or -1 throws E_INVALIDARG.
        Require(index >= 0 && index < std::ssize(item.Points));
        return item.Points[index];
    }
};

// Boxes, tables and arrows: the items that have a text, a fill and a shadow, and take part in groups and layouts.
template <class Item>
class GraphItemWrapper : public ItemWrapper<Item>
{
protected:
    using Wrapper<Item>::Call, Wrapper<Item>::Change, Wrapper<Item>::Get, Wrapper<Item>::Put,
        Wrapper<Item>::PutIfChanged;

public:
    using ItemWrapper<Item>::ItemWrapper;

    STDMETHODIMP get_UserData(long* out) final { return Get(out, &Item::UserData); }
    STDMETHODIMP put_UserData(long data) final { return Put(&Item::UserData, data, Notify::Modified); }
    STDMETHODIMP get_UserString(BSTR* out) final { return Get(out, &Item::UserString); }
    STDMETHODIMP put_UserString(BSTR text) final { return Put(&Item::UserString, text, Notify::Modified); }
    STDMETHODIMP get_IgnoreLayout(VARIANT_BOOL* out) final { return Get(out, &Item::IgnoreLayout); }
    // Alone among these setters in sending Notify::Nothing.
    STDMETHODIMP put_IgnoreLayout(VARIANT_BOOL on) final { return Put(&Item::IgnoreLayout, on, Notify::Nothing); }

    STDMETHODIMP get_FillColor(OLE_COLOR* out) final { return Get(out, &Item::FillColor); }
    STDMETHODIMP put_FillColor(OLE_COLOR color) final { return Put(&Item::FillColor, color, Notify::Repaint); }
    STDMETHODIMP get_FillColorAlpha(short* out) final { return Get(out, &Item::FillColorAlpha); }
    // The value goes through ClampAlpha and is not refused, so a host may read back another number
    // than it set.
    STDMETHODIMP put_FillColorAlpha(short alpha) final
    {
        return Put(&Item::FillColorAlpha, ClampAlpha(alpha), Notify::Repaint);
    }
    STDMETHODIMP get_ShadowOffsetX(long* out) final { return Get(out, &Item::ShadowOffsetX); }
    // The offsets decide where the shadow falls, and so which area the item covers; the colour
    // setters above only ask for a repaint.
    STDMETHODIMP put_ShadowOffsetX(long x) final { return Put(&Item::ShadowOffsetX, x, Notify::OldAndNew); }
    STDMETHODIMP get_ShadowOffsetY(long* out) final { return Get(out, &Item::ShadowOffsetY); }
    STDMETHODIMP put_ShadowOffsetY(long y) final { return Put(&Item::ShadowOffsetY, y, Notify::OldAndNew); }
    STDMETHODIMP get_CustomDraw(ECustomDraw* out) final { return Get(out, &Item::CustomDraw); }
    STDMETHODIMP put_CustomDraw(ECustomDraw mode) final { return Put(&Item::CustomDraw, mode, Notify::Repaint); }
    STDMETHODIMP get_SelStyle(ESelStyle* out) final { return Get(out, &Item::SelStyle); }
    STDMETHODIMP put_SelStyle(ESelStyle style) final { return PutIfChanged(&Item::SelStyle, style, Notify::Repaint); }

    STDMETHODIMP get_Font(IFontDisp** out) final { return Get(out, &Item::Font); }
    // Gives the item a font of its own, so that later changes to the host's font object do not
    // reach it. The temporary that holds the clone lives until putref_Font has returned.
    STDMETHODIMP put_Font(IFontDisp* font) final { return putref_Font(CloneFont(font).Get()); }

    // Takes the host's font without cloning it first, as is usual for a property set by reference;
    // WithinLargestSize decides what is stored.
    STDMETHODIMP putref_Font(IFontDisp* font) final
    {
        return Change(Notify::OldAndNew, [&](Item& item) { item.Font = WithinLargestSize(font); });
    }

    STDMETHODIMP BoundingRect(long* left, long* top, long* right, long* bottom) final
    {
        return Call([&](Item& item) {
            // All four are tested before any is written, so a failing call changes none of them.
            if (!left || !top || !right || !bottom)
                return E_POINTER;
            const Rect bounds = item.GetBoundingRect();
            *left = bounds.left;
            *top = bounds.top;
            *right = bounds.right;
            *bottom = bounds.bottom;
            return S_OK;
        });
    }

    STDMETHODIMP get_SubordinateGroup(IGroupItem** out) final { return GetGroup(out, &Item::SubordinateGroup); }

protected:
    // The pointer to member names the group: SubordinateGroup here, MasterGroup for the nodes. It
    // belongs to CChartObject, so one function does for each kind of item.
    HRESULT GetGroup(IGroupItem** out, CGroup* CChartObject::*group)
    {
        return Get(
            out, [&](Item& item) { return WrapperOf(item.*group); }, E_INVALIDARG);
    }
};
