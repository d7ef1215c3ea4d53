/*
 * Turns a diagram into the older XML format. The constructor takes lists of boxes, tables, arrows
 * and groups from the control, and WriteDocumentElement writes them in a fixed order. Brushes and
 * anchor patterns come first, because writing them fills brushIds and anchorPatternIds, where
 * settings and items later look up the numbers they refer to. Numbers in itemIds are handed out as
 * the items are written. Settings and items share WriteObjectProperties, which works through a
 * list of names and tries the special elements before the plain properties.
 */
#include "legacyxml/legacy_writer.h"

#include "legacyxml/property_lists.h"
#include "legacyxml/renames.h"
#include "model/document.h"
#include "model/events.h"
#include "model/item_types.h"
#include "platform/com_object.h"

#include <map>

namespace
{
// The map orders by its keys, so indexes 7, 2 and 5 come out as 2, 5 and 7. Indexes have to be
// distinct: of two equal ones the map keeps the later item.
std::vector<LateBound> SortedByZIndex(const std::vector<LateBound>& items)
{
    std::map<long, LateBound> byZIndex;
    for (const LateBound& item : items)
        byZIndex[item.GetLong(L"ZIndex")] = item;
    std::vector<LateBound> sorted;
    for (const auto& [index, item] : byZIndex)
        sorted.push_back(item);
    return sorted;
}

void WriteMeasureUnit(const TargetElement& parent, long unit)
{
    switch (unit)
    {
    case uPixel: return parent.AddText(L"MeasureUnit", L"Pixel");
    case uPoint: return parent.AddText(L"MeasureUnit", L"Point");
    case uDocument: return parent.AddText(L"MeasureUnit", L"Document");
    }
}
}  // namespace

// Keyed by the IUnknown pointer, which COM guarantees to be the same for an object whichever
// interface it was reached through. The entry holds the identity too, so that the address cannot
// pass to another object while it is a key. A second call for an object replaces its number.
void LegacyWriter::Numbering::Set(IDispatch* object, long number)
{
    if (const auto identity = Query<IUnknown>(object))
        numbers[identity.Get()] = {identity, number};
}

// Set stores no null identity, so a null one finds nothing and gives kNoId.
long LegacyWriter::Numbering::Find(IDispatch* object) const
{
    const auto found = numbers.find(Query<IUnknown>(object).Get());
    return found == numbers.end() ? kNoId : found->second.second;
}

// The next number is the count of entries so far: with three objects known, a new one gets 3. An
// object without an identity is not stored and gives kNoId.
long LegacyWriter::Numbering::FindOrAdd(IDispatch* object)
{
    if (Find(object) == kNoId)
        Set(object, static_cast<long>(numbers.size()));
    return Find(object);
}

// Entries that do not bind to the item's interface are left out, so the result can be shorter than
// the collection's Count.
template <class Collection, class Item>
LegacyWriter::Objects LegacyWriter::Collect(std::wstring_view collectionName)
{
    const LateBound collection = types.Bind<Collection>(control.Get(collectionName));
    Objects elements;
    for (long index = 0, count = collection.GetLong(L"Count"); index < count; ++index)
        if (const LateBound element = types.Bind<Item>(collection.Get(L"Item", index)))
            elements.push_back(element);
    return elements;
}

// Members are initialized in the order of their declaration, so types and control have to be
// declared before the lists, which Collect reads through both. Groups keep the collection's order.
LegacyWriter::LegacyWriter(IDiagrex& diagram)
    : control(types.Bind<IDiagrex>(&diagram)), ownDocument(Unwrap<IDocument>(&diagram)),
      boxes(SortedByZIndex(Collect<IBoxes, IBoxItem>(L"Boxes"))),
      tables(SortedByZIndex(Collect<ITables, ITableItem>(L"Tables"))),
      arrows(SortedByZIndex(Collect<IArrows, IArrowItem>(L"Arrows"))), groups(Collect<IGroups, IGroupItem>(L"Groups"))
{}

void LegacyWriter::WriteDocumentElement(XmlOutput& xml)
{
    // Both parts keep the z-order. The member boxes stays whole, as WriteBrushes numbers brushes
    // for plain boxes and containers together.
    Objects plainBoxes, containers;
    for (const LateBound& box : boxes)
        (box.GetLong(L"Style") == bsContainer ? containers : plainBoxes).push_back(box);

    xml.AppendProcessingInstruction(L"xml", LR"(version="1.0" standalone="yes")");
    xml.AppendComment(L"Diagrexa diagram");
    const auto root = TargetElement(xml.AppendRoot(L"Diagram")).With(L"Version", kLastLegacyVersion);
    WriteBrushes(root);
    WriteAnchorPatterns(root);
    WriteSettingsSections(root.Add(L"Environment"));
    WriteList(root, L"Boxes", plainBoxes, &LegacyWriter::WriteBox);
    root.AddList(L"ControlHosts", 0);
    WriteList(root, L"Tables", tables, &LegacyWriter::WriteTable);
    WriteList(root, L"Containers", containers, &LegacyWriter::WriteContainer);
    // Arrow ends and group members are looked up with Find, which adds no number, so the nodes
    // have to be written before the arrows, and the arrows before the groups.
    WriteList(root, L"Arrows", arrows, &LegacyWriter::WriteArrow);
    WriteList(root, L"Groups", groups, &LegacyWriter::WriteGroup);
}

// The count is stated before the entries are written, so each writer has to add exactly one child
// to the list.
void LegacyWriter::WriteList(const TargetElement& root, std::wstring_view name, const Objects& entries,
                             EntryWriter writeEntry)
{
    const TargetElement list = root.AddList(name, static_cast<long>(entries.size()));
    for (const LateBound& entry : entries)
        (this->*writeEntry)(list, entry);
}

void LegacyWriter::WriteSettingsSections(const TargetElement& environment)
{
    WriteObjectProperties(environment.Add(L"Appearance"), kAppearanceSettings, control);
    WriteObjectProperties(environment.Add(L"Behaviour"), kBehaviourSettings, control);
    WriteObjectProperties(environment.Add(L"Defaults"), kDefaultSettings, control);
    WriteDefaultPensAndBrushes(environment.Add(L"DefaultsGDI"));
    WriteObjectProperties(environment.Add(L"Grid"), kGridSettings, control);
    WriteObjectProperties(environment.Add(L"Layout"), kLayoutSettings, control);
    const TargetElement miscellaneous = environment.Add(L"Miscellaneous");
    WriteObjectProperties(miscellaneous, kMiscellaneousSettings, control);
    WriteTag(miscellaneous, control);
}

// The numbers rise from 0 in the order of kDefaultBrushes, just as in WriteBrushes: the third
// brush has Id 2 in both places.
void LegacyWriter::WriteDefaultPensAndBrushes(const TargetElement& defaults)
{
    for (long id = 0; const BrushProperties& brush : kDefaultBrushes)
        defaults.AddReference(brush.element, id++);
    for (const PenProperties& pen : kDefaultPens)
        WritePen(defaults, control, pen);
}

void LegacyWriter::WriteTag(const TargetElement& parent, const LateBound& owner)
{
    if (!ownDocument)
        return;
    if (const std::wstring text = ownDocument->Events().SerializeTag(*owner.Dispatch()); !text.empty())
        parent.AddText(L"Tag", text);
}

void LegacyWriter::WriteObjectProperties(const TargetElement& parent, std::span<const std::wstring_view> names,
                                         const LateBound& owner)
{
    // The order of the names is the order of the elements. A name for which the owner has no
    // property is passed over.
    for (const std::wstring_view name : names)
        if (!WriteSpecialElement(parent, name, owner))
            if (const DispMember* property = owner.FindProperty(name))
                WriteProperty(parent, name, property->kind, owner);
}

// False for a name that is a plain property.
bool LegacyWriter::WriteSpecialElement(const TargetElement& parent, std::wstring_view name, const LateBound& owner)
{
    if (name == L"DocExtents")
        parent.AddSides(name, owner.Get(L"DocLeft"), owner.Get(L"DocTop"), owner.Get(L"DocRight"),
                        owner.Get(L"DocBottom"));
    else if (name == L"BoundingRect")
        parent.AddSides(name, owner.Get(L"Left"), owner.Get(L"Top"), owner.Get(L"Right"), owner.Get(L"Bottom"));
    else if (name == L"AntiAlias")
    {
        const bool smooth = types.Bind<IGraphics>(owner.Get(L"Graphics")).GetLong(L"AntiAliasing");
        parent.AddText(name, smooth ? L"AntiAlias" : L"Default");
    }
    else if (name == L"MeasureUnit")
        WriteMeasureUnit(parent, owner.GetLong(name));
    else if (name == L"TextFormat")
    {
        // For a box this one name gives two elements, PolyTextLayout and then TextFormat.
        const long style = owner.GetLong(L"TextStyle");
        if (owner.Is<IBoxItem>())
            parent.AddBool(L"PolyTextLayout", style >= tsFitPolyTop);
        WriteTextFormat(parent, name, style);
    }
    else if (name == L"CaptionStyle")
        WriteTextFormat(parent, L"CaptionFormat", owner.GetLong(name));
    else if (name == L"ShapeOrientation")
        parent.AddInteger(OlderElementName(name, NameScope::Item), PeekShapeOrientation(owner, control));
    else
        return false;
    return true;
}

void LegacyWriter::WriteProperty(const TargetElement& parent, std::wstring_view name, DispValueKind kind,
                                 const LateBound& owner)
{
    const auto element = OlderElementName(name, owner.Is<IDiagrex>() ? NameScope::Settings : NameScope::Item);
    // RowAnchorPattern is read with an argument: kWholeTable takes the place of a row number.
    const Variant value = name == L"RowAnchorPattern" ? owner.Get(name, kWholeTable) : owner.Get(name);
    switch (kind)
    {
    case DispValueKind::None: return;
    case DispValueKind::Variant: return parent.AddText(element, VariantToText(value, ByteEncoding::Base64));
    case DispValueKind::Integer:
    case DispValueKind::Unsigned:
    case DispValueKind::Enumeration: return parent.AddInteger(element, value);
    case DispValueKind::Float: return parent.AddText(element, FloatToString(DoubleOf(value)));
    case DispValueKind::String: return parent.AddText(element, StringOf(value));
    case DispValueKind::Boolean: return parent.AddBool(element, value);
    case DispValueKind::Color: return parent.AddColor(element, value);
    case DispValueKind::Pointer: break;
    }

    // Object-valued properties get this far. One without an object adds no element, and neither
    // does one that is not a font, a picture or an anchor pattern.
    const ComPtr<IDispatch> object = ObjectOf(value);
    if (!object)
        return;
    if (name == L"Font")
        WriteFont(parent.Add(element), Query<IFont>(object));
    else if (name == L"Picture")
        parent.AddText(element, PictureToText(object.Get(), ByteEncoding::Base64));
    else if (name.ends_with(L"AnchorPattern"))
        parent.AddReference(element, anchorPatternIds.Find(object.Get()));
}
