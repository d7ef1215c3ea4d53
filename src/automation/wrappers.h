// The ways from an item to its automation object, and back from an object that a host passed in.
#pragma once

#include "diagrex_idl.h"
#include "platform/com_ptr.h"

class CArrow;
class CBox;
class CChartObject;
class CGroup;
class CTable;
class DecorationLine;
class IDocument;

// The interfaces under which hosts know each kind of item.
template <class ItemInterface, class CollectionInterface>
struct InterfacePair
{
    using Wrapper = ItemInterface;
    using Collection = CollectionInterface;
};

template <class Item>
struct InterfacesOf;
template <>
struct InterfacesOf<CBox> : InterfacePair<IBoxItem, IBoxes>
{};
template <>
struct InterfacesOf<CTable> : InterfacePair<ITableItem, ITables>
{};
template <>
struct InterfacesOf<CArrow> : InterfacePair<IArrowItem, IArrows>
{};
template <>
struct InterfacesOf<DecorationLine> : InterfacePair<IDecorationLine, IDecorations>
{};
template <>
struct InterfacesOf<CGroup> : InterfacePair<IGroupItem, IGroups>
{};

// The item's own wrapper, the same object every time; null for null, for the selection and for the dummy node.
ComPtr<IDispatch> GetItemDispatch(CChartObject* item);

// The same under its own interface: Return(out, WrapperOf(box)).
template <class Item>
ComPtr<typename InterfacesOf<Item>::Wrapper> WrapperOf(Item* item)
{
    return static_cast<typename InterfacesOf<Item>::Wrapper*>(item ? item->GetWrapper() : nullptr);
}

// A further wrapper, which works like the item's own.
ComPtr<IDispatch> MakeWrapper(CChartObject& item);
ComPtr<IDispatch> MakeWrapper(CGroup& group);

// The box, table or arrow of this diagram behind a wrapper. Null for anything else: a decoration line, a group, an item
// of another control, one that is deleted, and one that is still being drawn.
CChartObject* ChartObjectFromDispatch(IDocument& document, IUnknown* object);

// The same for one kind: Node, CBox, CTable or CArrow.
template <class Item>
Item* ItemFromDispatch(IDocument& document, IUnknown* object)
{
    return dynamic_cast<Item*>(ChartObjectFromDispatch(document, object));
}

// A group of this diagram, container groups included; else null.
CGroup* GroupFromDispatch(IDocument& document, IUnknown* object);
