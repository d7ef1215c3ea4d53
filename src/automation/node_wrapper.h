// The members that the wrappers of boxes and tables share.
#pragma once

#include "automation/collections.h"
#include "automation/item_wrapper.h"
#include "model/node.h"

// Makes the box behind `container` a container, and puts the node into it unless that would close a cycle.
HRESULT PutNodeInContainer(Node& node, IBoxItem* container);
// Does nothing for a node that is in no container.
void RemoveNodeFromContainer(Node& node);

// For the members that take a raw pointer or handle. Throws E_FAIL once the host has called its caller untrusted.
void RequireTrustedCaller(const Node& node);

// Null for null. Throws for a pattern that is not one of ours.
ComPtr<AnchorPattern> AnchorPatternFromHost(IAnchorPattern* pattern);

// Item must derive from Node, because the helpers above take a Node&. The members are final; what
// differs between the kinds, such as setting EnableStyledText or AnchorPattern, is left to the
// derived wrapper. Names from a base that depends on Item are found only through the
// using-declarations or this->, so a newly used helper needs one or the other.
template <class Item>
class NodeWrapper : public GraphItemWrapper<Item>
{
protected:
    using Wrapper<Item>::Call, Wrapper<Item>::Change, Wrapper<Item>::Get, Wrapper<Item>::Put,
        Wrapper<Item>::PutIfChanged;

public:
    using GraphItemWrapper<Item>::GraphItemWrapper;

    // Geometry

    STDMETHODIMP get_left(long* out) final { return GetSide(out, &Rect::left); }
    STDMETHODIMP get_top(long* out) final { return GetSide(out, &Rect::top); }
    STDMETHODIMP get_right(long* out) final { return GetSide(out, &Rect::right); }
    STDMETHODIMP get_bottom(long* out) final { return GetSide(out, &Rect::bottom); }

    // Changes of position and size all end in Place, which refuses an empty rectangle and sends
    // the notice.
    STDMETHODIMP SetRect(long left, long top, long right, long bottom) final
    {
        return Call([&](Item&) { return Place({left, top, right, bottom}); });
    }

    STDMETHODIMP MoveTo(long x, long y) final
    {
        // Only the position is new; the width and height are read from the node, so it keeps its
        // size.
        return Call([&](Item& item) { return Place(RectFromXYWH(x, y, item.GetWidth(), item.GetHeight())); });
    }

    STDMETHODIMP SetSize(long width, long height) final
    {
        return Call([&](Item& item) {
            const Rect bounds = item.GetBoundingRect();
            // Stricter than Place, which only refuses sides that coincide: a width of -5 would get
            // past Place, but is refused here. The top left corner stays where it is.
            return width < 1 || height < 1 ? E_INVALIDARG : Place(RectFromXYWH(bounds.left, bounds.top, width, height));
        });
    }

    STDMETHODIMP get_Constraints(ENodeConstraint constraint, short* out) final
    {
        return Get(out, [&](Item& item) { return Constraint(item, constraint); });
    }

    STDMETHODIMP put_Constraints(ENodeConstraint constraint, short limit) final
    {
        // Constraint returns a reference, so this writes straight into the node's array. The limit
        // is stored as given, the node is not resized to meet it, and no notice is sent.
        return Call([&](Item& item) { Constraint(item, constraint) = limit; });
    }

    // Appearance

    STDMETHODIMP get_FrameColor(OLE_COLOR* out) final { return Get(out, &Item::FrameColor); }
    STDMETHODIMP put_FrameColor(OLE_COLOR color) final { return Put(&Item::FrameColor, color, Notify::Repaint); }
    // Only the getter is shared. The derived wrapper supplies the setter.
    STDMETHODIMP get_EnableStyledText(VARIANT_BOOL* out) final { return Get(out, &Item::EnableStyledText); }

    STDMETHODIMP get_Picture(IPictureDisp** out) final { return Get(out, &Item::Picture); }

    STDMETHODIMP put_Picture(IPictureDisp* picture) final
    {
        return Change(Notify::Repaint, [&](Item& item) { SetPictureMember(item.Picture, picture); });
    }

    STDMETHODIMP LoadPicture(BSTR fileName) final
    {
        return Change(Notify::Repaint, [&](Item& item) { return LoadPictureMember(item.Picture, fileName); });
    }

    STDMETHODIMP LoadPicFromRes(ULONG_PTR module, BSTR name, BSTR type) final
    {
        return Change(Notify::Repaint, [&](Item& item) {
            // Must run before the module handle is used. It throws, so the picture stays as it
            // was.
            RequireTrustedCaller(item);
            return LoadPictureMember(item.Picture, module, name, type);
        });
    }

    // The new size can move the sides on which arrows end, hence the same notice as in Place.
    STDMETHODIMP FitSizeToPicture() final { return Change(Notify::OldAndNewWithLinks, &Item::FitSizeToPicture); }
    STDMETHODIMP get_PicturePos(EPicturePos* out) final { return Get(out, &Item::PicturePos); }
    STDMETHODIMP put_PicturePos(EPicturePos pos) final { return PutIfChanged(&Item::PicturePos, pos, Notify::Repaint); }

    // What the user may do

    STDMETHODIMP get_MnpHandlesMask(long* out) final { return Get(out, &Item::MnpHandlesMask); }
    STDMETHODIMP put_MnpHandlesMask(long mask) final { return Put(&Item::MnpHandlesMask, mask, Notify::Repaint); }
    STDMETHODIMP get_AllowInplaceEdit(VARIANT_BOOL* out) final { return Get(out, &Item::AllowInplaceEdit); }
    STDMETHODIMP put_AllowInplaceEdit(VARIANT_BOOL on) final
    {
        return PutIfChanged(&Item::AllowInplaceEdit, on, Notify::Modified);
    }

    STDMETHODIMP EndInplaceEdit(VARIANT_BOOL accept) final
    {
        // The edit belongs to the document, which is told only whether to keep the text, not which
        // node the host asked.
        return Call([&](Item& item) { item.document.EndInplaceEdit(accept ? EditedText::Accept : EditedText::Drop); });
    }

    STDMETHODIMP get_FeedbackColor(OLE_COLOR* out) final { return Get(out, &Item::FeedbackColor); }
    STDMETHODIMP put_FeedbackColor(OLE_COLOR color) final
    {
        return PutIfChanged(&Item::FeedbackColor, color, Notify::Modified);
    }
    STDMETHODIMP get_FeedbackPenStyle(EPenStyle* out) final { return Get(out, &Item::FeedbackPenStyle); }
    STDMETHODIMP put_FeedbackPenStyle(EPenStyle style) final
    {
        return PutIfChanged(&Item::FeedbackPenStyle, style, Notify::Modified);
    }
    STDMETHODIMP get_FeedbackPenWidth(long* out) final { return Get(out, &Item::FeedbackPenWidth); }
    STDMETHODIMP put_FeedbackPenWidth(long width) final
    {
        return PutIfChanged(&Item::FeedbackPenWidth, width, Notify::Modified);
    }
    STDMETHODIMP get_HyperLink(BSTR* out) final { return Get(out, &Item::HyperLink); }
    STDMETHODIMP put_HyperLink(BSTR address) final { return Put(&Item::HyperLink, address, Notify::Modified); }

    // Arrows

    STDMETHODIMP get_IncomingArrows(IArrows** out) final { return GetArrows(out, ArrowEnd::Destination); }
    STDMETHODIMP get_OutgoingArrows(IArrows** out) final { return GetArrows(out, ArrowEnd::Origin); }
    STDMETHODIMP get_AllowIncomingArrows(VARIANT_BOOL* out) final { return GetAllowed(out, ArrowEnd::Destination); }
    STDMETHODIMP get_AllowOutgoingArrows(VARIANT_BOOL* out) final { return GetAllowed(out, ArrowEnd::Origin); }

    STDMETHODIMP put_AllowIncomingArrows(VARIANT_BOOL on) final
    {
        return PutAllowed(ArrowEnd::Destination, &Item::SetAllowIncomingLinks, on);
    }

    STDMETHODIMP put_AllowOutgoingArrows(VARIANT_BOOL on) final
    {
        return PutAllowed(ArrowEnd::Origin, &Item::SetAllowOutgoingLinks, on);
    }

    // Read through Node, where the pattern is kept. Setting it is left to the derived wrapper.
    STDMETHODIMP get_AnchorPattern(IAnchorPattern** out) final { return Get(out, &Node::AnchorPattern); }
    STDMETHODIMP get_Obstacle(VARIANT_BOOL* out) final { return Get(out, &Item::Obstacle); }
    STDMETHODIMP put_Obstacle(VARIANT_BOOL on) final { return Put(&Item::Obstacle, on, Notify::Modified); }

    // Groups and containers

    STDMETHODIMP get_MasterGroup(IGroupItem** out) final { return this->GetGroup(out, &Item::MasterGroup); }
    // The notice is for the whole view, as it is when a node enters a container.
    STDMETHODIMP RemoveFromContainer() final { return Change(Notify::RepaintAll, RemoveNodeFromContainer); }

    STDMETHODIMP PutInContainer(IBoxItem* container) final
    {
        return Call([&](Item& item) { return PutNodeInContainer(item, container); });
    }

private:
    // Reads the bounding rectangle afresh on each call; the pointer to member picks the side.
    HRESULT GetSide(long* out, long RECT::*side)
    {
        return Get(out, [&](Item& item) { return long{item.GetBoundingRect().*side}; });
    }

    // The one way to a new rectangle from SetRect, MoveTo and SetSize. Arrows attached to the node
    // are affected too, so the notice includes the links.
    HRESULT Place(const Rect& rect)
    {
        // Refuses a rectangle without width or height, such as {10, 20, 10, 80}. One with its
        // sides swapped, such as {80, 20, 10, 60}, passes and is left to the item's SetRect.
        if (rect.left == rect.right || rect.top == rect.bottom)
            return E_INVALIDARG;
        return Change(Notify::OldAndNewWithLinks, [&](Item& item) { item.SetRect(rect); });
    }

    // Shared by getter and setter, so both accept the same range. The reference points into the
    // item itself.
    static short& Constraint(Item& item, ENodeConstraint constraint)
    {
        // A negative value becomes a huge unsigned one, so the single comparison below catches
        // both ends: -1 turns into 4294967295 and is refused.
        const auto index = static_cast<unsigned>(constraint);
        Require(index < item.Constraints.size());
        return item.Constraints[index];
    }

    // The collection is made over the node's own list of arrows, and the node is passed along as
    // its owner.
    HRESULT GetArrows(IArrows** out, ArrowEnd end)
    {
        return Get(out, [&](Item& item) { return ViewCollection(item, item.Arrows(end)); });
    }

    HRESULT GetAllowed(VARIANT_BOOL* out, ArrowEnd end)
    {
        return Get(out, [&](Item& item) { return item.AllowsLinks(end); });
    }

    // The setters are members of Node, which is why the parameter names Node and not Item. The
    // parameter is a bool, so the host's -1 has become true before it is compared below.
    HRESULT PutAllowed(ArrowEnd end, void (Node::*setter)(bool), bool allow)
    {
        // Setting the value that already holds answers S_OK without calling the setter, so the
        // document does not count as modified.
        return Call(
            [&](Item& item) { return item.AllowsLinks(end) == allow ? S_OK : Put(setter, allow, Notify::Modified); });
    }
};
